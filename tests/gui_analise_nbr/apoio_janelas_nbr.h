/*
 * Gives window tests a clean set of global state: SetUp creates an empty project in a temporary
 * folder, points dm at it, resets options and results, and swaps the message service for one that
 * records each request and answers Ok, so no dialog blocks a test. A derived test fills the tables
 * with GravarNbr or GravarPontos, drives its window and reads mostradas. TearDown puts the service
 * and options back and clears dm, so a derived class must destroy its window before calling it.
 */
#pragma once
// Janelas da NBR 13.133 e do INCRA sobre um projeto temporário: módulo de dados apontado para
// ele, registros gravados pela própria tabela, mensagens anotadas e opções de volta ao padrão.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

#include "app/Umensagens.h"
#include "comum/leitura_janela.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "options/opcoes.h"
#include "report/resultados.h"

namespace apoio_janelas_nbr {

// Zero-padded to two digits (1 gives P01, 10 gives P10), so text order matches numeric order up to
// 99.
inline QString Chave(int i) { return QStringLiteral("P%1").arg(i, 2, 10, QChar('0')); }

class Janela : public ::testing::Test, protected apoio::LeituraJanela {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString pasta = dir.filePath(QStringLiteral("proj")) + QLatin1Char('/');
        CriarProjetoVazio(pasta);
        modulo = std::make_unique<Tdm>();
        modulo->DefinirLocal(pasta);
        dm = modulo.get();
        Opcoes = TOpcoes{};
        Opcoes.TesteNormalidade = 1; // Jarque-Bera: as janelas da NBR rodam sem o R
        ZerarResultados();
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            return mensagens::Resposta::Ok;
        });
    }
    void TearDown() override
    {
        mensagens::TrocarServico(anterior);
        Opcoes = TOpcoes{};
        // modulo is null when SetUp stopped at the folder check, since TearDown still runs after
        // that failure.
        if (modulo) {
            modulo->tbDados.Close();
            modulo->tbNbr.Close();
        }
        dm = nullptr;
    }

    // Distâncias (planta = terreno + d) e alturas (planta = terreno + h) em tbNbr.
    void GravarNbr(const QVector<double>& d, const QVector<double>& h)
    {
        Tabela& t = dm->tbNbr;
        t.Open();
        {
            // The inner block ends the life of lote before the table is closed.
            Tabela::Lote lote(t);
            for (int i = 0; i < d.size(); ++i) {
                t.Append();
                t.SetString(QStringLiteral("ID"), Chave(i + 1));
                t.SetString(QStringLiteral("Descrição"), QStringLiteral("controle %1").arg(i + 1));
                t.SetFloat(QStringLiteral("D_terreno"), 100.0 + i);
                t.SetFloat(QStringLiteral("D_planta"), 100.0 + i + d[i]);
                t.SetFloat(QStringLiteral("H_terreno"), 800.0 + i);
                // h may be shorter than d: the missing heights get a discrepancy of 0, so a test
                // of distances can pass an empty list.
                t.SetFloat(QStringLiteral("H_planta"), 800.0 + i + (i < h.size() ? h[i] : 0.0));
                t.Post();
            }
        }
        t.Close();
    }

    // Pontos com discrepâncias (dE, dN) em tbDados.
    void GravarPontos(const QVector<QPair<double, double>>& d)
    {
        Tabela& t = dm->tbDados;
        t.Open();
        {
            Tabela::Lote lote(t);
            for (int i = 0; i < d.size(); ++i) {
                t.Append();
                t.SetString(QStringLiteral("Ponto"), Chave(i + 1));
                t.SetFloat(QStringLiteral("E_Campo"), 250000.0 + 30 * i);
                t.SetFloat(QStringLiteral("N_Campo"), 7200000.0 + 20 * i);
                t.SetFloat(QStringLiteral("E_Imagem"), 250000.0 + 30 * i + d[i].first);
                t.SetFloat(QStringLiteral("N_Imagem"), 7200000.0 + 20 * i + d[i].second);
                t.Post();
            }
        }
        t.Close();
    }

    // Declared before modulo, so destroyed after it: the folder outlives the data module that uses
    // it.
    QTemporaryDir dir;
    std::unique_ptr<Tdm> modulo;
    QVector<mensagens::Pedido> mostradas;
    mensagens::Servico anterior;
};

} // namespace apoio_janelas_nbr
