#pragma once
// Apoio dos testes da janela principal: a partida de verdade (sem a espera da abertura),
// as caixas de mensagem e os documentos abertos lidos pelo teste.
#include <QApplication>
#include <QFile>
#include <QUrl>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

#include "app/Uprincipal.h"
#include "app/Udocumentos.h"
#include "app/Umensagens.h"
#include "app/Upreferencias.h"
#include "app/Upartida.h"
#include "data/Tdm.h"

namespace apoio_app {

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
};

class Principal : public testing::Test {
protected:
    void SetUp() override
    {
        anteriorAbridor = documentos::TrocarAbridor([this](const QUrl& u) {
            abertos.append(u);
            return true;
        });
        // Sem preferências de um teste anterior (projetos recentes, pastas dos diálogos).
        QFile::remove(preferencias::CaminhoDoArquivo());
        sessao = IniciarTarvik({0});
        ASSERT_TRUE(sessao);
        form = sessao->Principal();
        // Cada teste começa com o projeto padrão vazio (a pasta de instalação é a mesma).
        for (Tabela* t : {&dm->tbDados, &dm->tbNbr}) {
            t->Open();
            t->ApagarTodos();
            t->Close();
        }
        form->escolherArquivo = [this](const TForm1::PedidoArquivo& p) {
            pedidos.append(p);
            return escolha;
        };
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        sessao.reset();
        QApplication::processEvents();
        documentos::TrocarAbridor(anteriorAbridor);
    }
    // Executa o comando do item, pelo seu manipulador (também para item desabilitado).
    void Comando(const QString& item)
    {
        const QByteArray slot = (item + QStringLiteral("Click")).toLatin1();
        ASSERT_TRUE(QMetaObject::invokeMethod(form, slot.constData())) << slot.constData();
    }

    Caixas caixas;
    std::unique_ptr<SessaoTarvik> sessao;
    TForm1* form = nullptr;
    QVector<QUrl> abertos;
    documentos::Abridor anteriorAbridor;
    QVector<TForm1::PedidoArquivo> pedidos;
    QString escolha; // arquivo "escolhido" nos diálogos de projeto; vazio = cancelar
};

} // namespace apoio_app
