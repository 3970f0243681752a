#pragma once
// Apoio dos testes das janelas de entrada: projeto temporário com o módulo de dados e as
// caixas de mensagem lidas e respondidas pelo teste.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

#include "app/Umensagens.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/projeto.h"

namespace apoio_entrada {

// Grava as mensagens mostradas e responde com a próxima resposta da fila (padrão: Ok/Sim).
struct Caixas {
    QVector<mensagens::Pedido> mostradas;
    QVector<mensagens::Resposta> respostas;
    mensagens::Servico anterior;

    Caixas()
    {
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            if (!respostas.isEmpty())
                return respostas.takeFirst();
            return p.botoes == mensagens::Botoes::SimNao ? mensagens::Resposta::Sim : mensagens::Resposta::Ok;
        });
    }
    ~Caixas() { mensagens::TrocarServico(anterior); }
    QStringList Textos() const
    {
        QStringList r;
        for (const auto& p : mostradas)
            r << p.texto;
        return r;
    }
};

// Projeto novo e vazio numa pasta temporária, com 'dm' apontando para ele.
class ProjetoTemporario : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        PrepararInstalacao();
        CriarProjetoVazio(pasta.path());
        modulo = std::make_unique<Tdm>();
        dm = modulo.get();
        dm->DefinirLocal(Local());
    }
    void TearDown() override
    {
        QApplication::processEvents();
        dm->tbDados.Close();
        dm->tbNbr.Close();
        dm = nullptr;
        modulo.reset();
    }
    QString Local() const { return QDir::toNativeSeparators(pasta.path()) + QDir::separator(); }

    // Grava pontos na tabela de coordenadas (fechada depois).
    void Pontos(const QStringList& chaves)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        for (const QString& c : chaves) {
            t.Append();
            t.SetString(QStringLiteral("Ponto"), c);
            t.SetString(QStringLiteral("Descrição"), QStringLiteral("ponto ") + c);
            t.Post();
        }
        t.Close();
    }

    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    Caixas caixas;
};

} // namespace apoio_entrada
