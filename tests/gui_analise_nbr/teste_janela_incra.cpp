// Janela TFincra: páginas, grades fixas, colunas escondidas, rótulos 2D esmaecidos, a recusa
// com menos de 20 pontos e uma execução com o R de verdade.
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>

#include "analysis/Uincra.h"
#include "app/Uregistro_janelas.h"
#include "gui_analise_nbr/apoio_janelas_nbr.h"

namespace {

// Drives the TFincra window through its widgets as a user would and checks texts, grids, messages
// and the shared ResultadoIncra. A test first stages its points and sets Opcoes.NivelTStudent,
// then calls Abrir, then Calcular, which clicks BitBtn1. The outcome is read back through T, C and
// Esc, which look widgets up by object name, while message boxes land in the inherited mostradas.
// The one test that needs a full calculation depends on R and is skipped where Rscript is not
// found.
class JanelaIncra : public apoio_janelas_nbr::Janela {
protected:
    // ASSERT_NE returns only from this method, not from the test that called it, so a window that
    // could not be created still lets the test run on.
    void Abrir()
    {
        janela.reset(CriarJanela(QStringLiteral("TFincra"), nullptr));
        ASSERT_NE(janela, nullptr);
        janela->show();
    }
    void TearDown() override
    {
        // The window must go before the base fixture is torn down. Left to the unique_ptr, it
        // would be destroyed only with the fixture object, after TearDown has finished.
        janela.reset();
        Janela::TearDown();
    }
    void Calcular() { Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->click(); }
    QString T(const char* r) { return Texto(janela.get(), QLatin1String(r)); }
    // Column comes first, then row, the reverse of QTableWidget::item. Both count from zero with
    // the heading included: C("StringGrid5", 1, 0) is the heading of column 1.
    QString C(const char* g, int c, int l) { return Celula(janela.get(), QLatin1String(g), c, l); }
    bool Esc(const char* n) { return Escondido(janela.get(), QLatin1String(n)); }

    std::unique_ptr<QWidget> janela;
};

} // namespace

TEST_F(JanelaIncra, TextosFixos)
{
    Abrir();
    EXPECT_NE(qobject_cast<TFincra*>(janela.get()), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Acurácia Posicional - INCRA / Georreferenciamento"));
    EXPECT_EQ(T("Label4"), QStringLiteral("Acurácia Posicional Planimétrica - INCRA / Georreferenciamento "));
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn1"))->text(), QStringLiteral("  Calcular"));
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos:"));
    EXPECT_TRUE(Esc("Label11"));
    EXPECT_TRUE(Esc("ProgressBar1"));
    auto* abas = Controle<QTabWidget>(janela.get(), QStringLiteral("TabbedNotebook1"));
    // Fatal on purpose, since the tabs are then read by index.
    ASSERT_EQ(abas->count(), 4);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("Normalidade"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Tendência"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("Padrão INCRA"));
    EXPECT_EQ(abas->tabText(3), QStringLiteral("Acurácia (Resumo dos Resultados)"));
    EXPECT_EQ(T("Label5"), QStringLiteral("Nível de confiança: 95%"));
    for (const char* r : {"LabelWcalc2D", "LabelPvalor2D", "LabelResultado2D"})
        EXPECT_FALSE(Controle<QWidget>(janela.get(), QLatin1String(r))->isEnabled()) << r;
    EXPECT_TRUE(Controle<QWidget>(janela.get(), QStringLiteral("LabelWcalcE"))->isEnabled());
    EXPECT_EQ(T("LabelResultadoN"), QStringLiteral("Resultado N:"));
    auto* g4 = Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid4"));
    EXPECT_EQ(g4->columnCount(), 4);
    EXPECT_EQ(g4->rowCount(), 11);
    EXPECT_EQ(C("StringGrid4", 3, 0), QStringLiteral("Posicional"));
    EXPECT_EQ(C("StringGrid1", 1, 2), QStringLiteral("3,0 m"));
    EXPECT_EQ(C("StringGrid5", 0, 3), QStringLiteral(" Inacessível"));
    EXPECT_EQ(C("StringGrid5", 1, 0), QStringLiteral(" %di(2D) < Tolerância"));
    EXPECT_EQ(Controle<QTableWidget>(janela.get(), QStringLiteral("StringGrid3"))->rowCount(), 3);
    EXPECT_EQ(C("StringGrid3", 0, 2), QStringLiteral("di(N)"));
    // Compares with the registry instead of a fixed value, so the check holds whether or not
    // TFgrafico1 is registered.
    EXPECT_EQ(Controle<QPushButton>(janela.get(), QStringLiteral("BitBtn2"))->isEnabled(),
              JanelaRegistrada(QStringLiteral("TFgrafico1")));
    // As colunas de exclusão e de outlier existem, escondidas.
    auto* grade = Controle<QTableView>(janela.get(), QStringLiteral("DBGrid1"));
    const QVector<ColunaGrade>& cols = qobject_cast<janela_analise::JanelaAnalise*>(janela.get())->Modelo()->Colunas();
    // Stops here on another size, because the loop below indexes cols and titulos up to 7.
    ASSERT_EQ(cols.size(), 8);
    const char* titulos[8] = {"Ponto",   "Descrição", "Discrep. E(m)", "Discrep. N(m)", "Discrep. Resultante",
                              "Azimute", "Excluir?",  "Outlier"};
    for (int c = 0; c < 8; ++c) {
        // The titles are UTF-8 bytes; read as Latin-1, "Descrição" would not match.
        EXPECT_EQ(cols[c].titulo, QString::fromUtf8(titulos[c])) << c;
        // Columns 6 and 7, "Excluir?" and "Outlier", are the hidden ones; only 0 and 1, "Ponto"
        // and "Descrição", are read-only.
        EXPECT_EQ(grade->isColumnHidden(c), c >= 6) << c;
        EXPECT_EQ(cols[c].somenteLeitura, c < 2) << c;
    }
}

TEST_F(JanelaIncra, DezenovePontosRecusam)
{
    // One point below the minimum, the closest case that is still refused.
    GravarPontos(QVector<QPair<double, double>>(19, {0.1, 0.1}));
    // A value other than the 2 that a completed run leaves, so finding 4 afterwards shows the
    // refusal left the option alone.
    Opcoes.NivelTStudent = 4;
    Abrir();
    Calcular();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Aviso);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada de "
                                                 "dados > Decreto 89.817 / ET-CQDG / INCRA."));
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    EXPECT_EQ(Opcoes.NivelTStudent, 4);
    EXPECT_FALSE(ResultadoIncra.Executada);
}

TEST_F(JanelaIncra, ExecucaoComORDeVerdade)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty())
        GTEST_SKIP() << "R não instalado";
    QVector<QPair<double, double>> d;
    // E stays within ±0,25 and N within ±0,16, so a resultant is at most about 0,30 m. For
    // example, i = 1 gives (0,10; 0,04).
    for (int i = 0; i < 20; ++i)
        d.append({0.05 * ((i * 7) % 11 - 5), 0.04 * ((i * 5) % 9 - 4)});
    // Replaces the last point: 19 of 20 remain under 0,5 m, which is the 95,000 expected in
    // StringGrid5, and all 20 are under 3 m.
    d[19] = {0.0, 1.2}; // fora de 0,5 m, dentro de 3 m
    GravarPontos(d);
    Opcoes.NivelTStudent = 5;
    Abrir();
    Calcular();
    // The streamed text is evaluated only on failure, when the list has at least one entry, so
    // index 0 is valid.
    ASSERT_TRUE(mostradas.isEmpty()) << mostradas[0].texto.toStdString();
    EXPECT_EQ(Opcoes.NivelTStudent, 2);
    EXPECT_TRUE(ResultadoIncra.Executada);
    EXPECT_EQ(ResultadoIncra.PontosInseridos, 20);
    EXPECT_EQ(T("Label10"), QStringLiteral("Nº Total de pontos: 20"));
    // Only the beginning is compared, leaving the computed digits free; the comma also pins the
    // decimal separator.
    EXPECT_TRUE(T("LabelWcalcE").startsWith(QStringLiteral("Wcalc E = 0,")));
    EXPECT_TRUE(T("LabelPvalor2D").startsWith(QStringLiteral("p-value 2D = ")));
    EXPECT_EQ(C("StringGrid5", 1, 1), QStringLiteral("95,000"));
    // Row 1 is rejected even with 95,000 in its percentage cell, while row 2 is approved: the same
    // data must give both verdicts.
    EXPECT_EQ(C("StringGrid5", 2, 1), QStringLiteral("Reprovado"));
    EXPECT_EQ(C("StringGrid5", 2, 2), QStringLiteral("Aprovado"));
    EXPECT_EQ(T("Label66"), QStringLiteral("Limite Natural"));
    EXPECT_EQ(ResultadoIncra.TipoLimite, QStringLiteral("Limite Natural"));
    EXPECT_EQ(C("StringGrid3", 1, 1), QStringLiteral("1,7291"));
    EXPECT_EQ(T("Label14"), ResultadoIncra.ResultadoNormalidade);
    EXPECT_EQ(T("Label68"), ResultadoIncra.ResultadoTendencia);
    EXPECT_TRUE(T("Label74").startsWith(QStringLiteral("O produto ")));
    EXPECT_TRUE(T("Label74").contains(QLatin1Char('\n')));
    EXPECT_TRUE(Esc("ProgressBar1"));
    EXPECT_FALSE(Esc("DBGrid1"));
    // O INCRA não pinta as linhas.
    ModeloTabela* m = qobject_cast<janela_analise::JanelaAnalise*>(janela.get())->Modelo();
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());

    // Com 19 pontos a execução é recusada sem mudar nada: os rótulos do Shapiro-Wilk
    // continuam com os valores da execução anterior.
    const QString wE = T("LabelWcalcE");
    const QString p2D = T("LabelPvalor2D");
    const QString rN = T("LabelResultadoN");
    // Closing first gives a known state whatever the run left behind. Deleting the last record
    // takes the table from 20 points to 19.
    dm->tbDados.Close();
    dm->tbDados.Open();
    dm->tbDados.Last();
    dm->tbDados.Delete();
    dm->tbDados.Close();
    Calcular();
    // mostradas was empty after the first run and is not cleared in between, so this single
    // message belongs to the second click.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Não há dados suficientes (n<20)! Insira os dados no menu Entrada de "
                                                 "dados > Decreto 89.817 / ET-CQDG / INCRA."));
    EXPECT_EQ(T("LabelWcalcE"), wE);
    EXPECT_EQ(T("LabelPvalor2D"), p2D);
    EXPECT_EQ(T("LabelResultadoN"), rN);
}
