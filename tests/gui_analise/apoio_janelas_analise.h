/*
 * Gives window tests a throwaway project, a data module pointed at it and a message service that
 * records each request instead of showing it. SetUp builds these in order, tests load points
 * through Gravar and read mostradas, and TearDown puts the message service, the options and dm
 * back. A derived fixture that owns a window must build it after this SetUp and destroy it before
 * this TearDown, because dm points into modulo.
 */
#pragma once
// Janelas de análise sobre um projeto temporário: módulo de dados apontado para ele, pontos
// gravados pela própria tabela, mensagens anotadas e opções de volta ao padrão no fim.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

#include "analysis/apoio_analise.h"
#include "app/Umensagens.h"
#include "comum/leitura_janela.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"
#include "options/opcoes.h"
#include "report/resultados.h"

namespace apoio_janelas_analise {

class JanelaAnalise : public ::testing::Test, protected apoio::LeituraJanela {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        projeto = dir.filePath(QStringLiteral("proj"));
        QDir().mkpath(projeto);
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(projeto, EsquemaNbr());
        modulo = std::make_unique<Tdm>();
        modulo->DefinirLocal(projeto + QLatin1Char('/'));
        dm = modulo.get();
        Opcoes = TOpcoes{};
        Opcoes.TesteNormalidade = 1; // sem o R nos testes de janela
        ZerarResultados();
        // The lambda holds this, so TearDown has to reinstall anterior before the fixture dies;
        // answering Ok keeps a question from blocking the test.
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            return mensagens::Resposta::Ok;
        });
    }
    void TearDown() override
    {
        mensagens::TrocarServico(anterior);
        Opcoes = TOpcoes{};
        // GoogleTest runs TearDown even when the ASSERT in SetUp fails, and modulo is then still
        // null.
        if (modulo) {
            modulo->tbDados.Close();
            modulo->tbNbr.Close();
        }
        dm = nullptr;
    }

    // Appends without clearing, so a second call adds to the points already there.
    void Gravar(const QVector<apoio_analise::Ponto>& pontos)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        {
            // The inner block ends the batch before t.Close() runs.
            Tabela::Lote lote(t);
            for (const apoio_analise::Ponto& p : pontos) {
                t.Append();
                t.SetString(QStringLiteral("Ponto"), p.chave);
                t.SetFloat(QStringLiteral("E_Imagem"), p.ei);
                t.SetFloat(QStringLiteral("N_Imagem"), p.ni);
                t.SetFloat(QStringLiteral("H_Imagem"), p.hi);
                t.SetFloat(QStringLiteral("E_Campo"), p.ec);
                t.SetFloat(QStringLiteral("N_Campo"), p.nc);
                t.SetFloat(QStringLiteral("H_Campo"), p.hc);
                if (p.exclusao)
                    t.SetBoolean(QStringLiteral("Exclusão"), true);
                if (p.excAlt)
                    t.SetBoolean(QStringLiteral("Exc_alt"), true);
                t.Post();
            }
        }
        t.Close();
    }

    QTemporaryDir dir;
    QString projeto;
    std::unique_ptr<Tdm> modulo;
    QVector<mensagens::Pedido> mostradas;
    mensagens::Servico anterior;
};

} // namespace apoio_janelas_analise
