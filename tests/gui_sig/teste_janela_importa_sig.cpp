// Janela "Importar de camada SIG" dirigida pelos controles, sobre um projeto temporário.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/Uregistro_janelas.h"
#include "comum/projeto_janelas.h"
#include "data/metadados_projeto.h"
#include "sig/Uimporta_sig.h"
#include "sig/apoio_sig.h"

namespace {

// Drives the import window through its named controls against a temporary project. Every test
// begins with a freshly created window and a message handler that records each request in
// mostradas and replies from respostas, so a test queues its answers, clicks, and then compares
// the messages, the window's visibility and the keys that Chaves reads back from the table.
class JanelaImportaSig : public apoio::ProjetoComJanelas {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the message handler installed at the end of this method
        // is the one in force during the test.
        ProjetoComJanelas::SetUp();
        // qobject_cast gives null for a window of another class, so the assertion below covers
        // both a failed creation and a wrong type.
        janela.reset(qobject_cast<TFimporta_sig*>(CriarJanela(QStringLiteral("TFimporta_sig"), nullptr)));
        ASSERT_TRUE(janela);
        // Qt reports isVisible as false for children of a window that is not shown, so the
        // visibility checks in the tests depend on this call.
        janela->show();
        // Respostas às perguntas na ordem; sem resposta na fila, OK/Sim.
        mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            return respostas.isEmpty() ? mensagens::Resposta::Sim : respostas.takeFirst();
        });
    }
    void TearDown() override
    {
        // Left to the unique_ptr member, the window would be destroyed only after the base
        // TearDown had already run.
        janela.reset();
        ProjetoComJanelas::TearDown();
    }
    template <class W>
    W* Controle(const char* nome)
    {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        // ASSERT cannot be used in a function that returns a value, so a missing control is
        // recorded as a failure with its name and null is still returned.
        EXPECT_TRUE(w) << nome;
        return w;
    }
    QString Arquivo(const QString& nome, const QByteArray& c)
    {
        const QString p = dir.filePath(nome);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(c);
        // The file is closed when f goes out of scope on return, so the caller gets the path of a
        // fully written file.
        return p;
    }
    void Escolher(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        // findText returns -1 when the text is absent. The assertion leaves only this helper, not
        // the test that called it.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    QStringList Chaves()
    {
        // Opens the table anew on each call, to read what the window has stored, and closes it
        // again before returning. The first column must hold a QString, otherwise std::get throws.
        Tabela& t = dm->tbDados;
        t.Open();
        QStringList l;
        for (const Registro& r : t.Registros())
            l << std::get<QString>(r.valores[0]);
        t.Close();
        return l;
    }
    // Abre o arquivo pelo botão de procurar e escolhe os seis campos.
    void PrepararSeisCampos()
    {
        // Both points sit at the same position 1, 2 while their six attributes differ, so a
        // preview showing 10,5 or 4 proves that the values come from the chosen fields and not
        // from the geometry.
        const QString a =
            Arquivo(QStringLiteral("a.geojson"),
                    apoio_sig::GeoJson({{QStringLiteral("P1"),
                                         1,
                                         2,
                                         {},
                                         QStringLiteral("\"descricao\":\"marco\",\"xt\":10.5,\"yt\":20,\"zt\":1,"
                                                        "\"xr\":11,\"yr\":21,\"zr\":2")},
                                        {QStringLiteral("P2"),
                                         1,
                                         2,
                                         {},
                                         QStringLiteral("\"descricao\":\"outro\",\"xt\":30,\"yt\":40,\"zt\":3,"
                                                        "\"xr\":31,\"yr\":41,\"zr\":4")}}));
        // Replaces the file dialog with a function that returns the path, so the click below does
        // not wait for a user.
        janela->TrocarEscolha([a](QFileDialog&) { return a; });
        Controle<QToolButton>("EditArquivo_procurar")->click();
        EXPECT_EQ(Controle<QComboBox>("ComboCamada")->currentText(), QStringLiteral("a"));
        // Chave e descrição sugeridas pelos nomes comuns.
        EXPECT_EQ(Controle<QComboBox>("ComboChave")->currentText(), QStringLiteral("id"));
        EXPECT_EQ(Controle<QComboBox>("ComboDescricao")->currentText(), QStringLiteral("descricao"));
        // The two arrays run in parallel: combo i receives field i.
        const char* combos[] = {"ComboXTeste",      "ComboYTeste",      "ComboZTesteCampo",
                                "ComboXReferencia", "ComboYReferencia", "ComboZReferenciaCampo"};
        const char* campos[] = {"xt", "yt", "zt", "xr", "yr", "zr"};
        for (int i = 0; i < 6; ++i)
            Escolher(Controle<QComboBox>(combos[i]), QString::fromLatin1(campos[i]));
    }

    std::unique_ptr<TFimporta_sig> janela;
    // Consumed from the front, one answer per message, so it must be filled before the click that
    // raises the questions.
    QList<mensagens::Resposta> respostas;
};

TEST_F(JanelaImportaSig, PreviaAntesDeGravarDepoisImporta)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Importar de camada SIG"));
    EXPECT_TRUE(Controle<QRadioButton>("RadioUmaCamada")->isChecked());
    EXPECT_FALSE(Controle<QWidget>("GrupoReferencia")->isVisible());
    PrepararSeisCampos();
    Controle<QPushButton>("BotaoPrevia")->click();
    auto* t = Controle<QTableWidget>("TabelaPrevia");
    ASSERT_EQ(t->rowCount(), 2);
    // Coordinates start at column 2, where P1's xt of 10.5 is shown with a decimal comma. Column 7
    // is the last of the six, so P2's zr of 4 lands there.
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), QStringLiteral("E_Imagem"));
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("P1"));
    EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("marco"));
    EXPECT_EQ(t->item(0, 2)->text(), QStringLiteral("10,5"));
    EXPECT_EQ(t->item(1, 7)->text(), QStringLiteral("4"));
    EXPECT_TRUE(Controle<QLabel>("LabelResumo")->text().startsWith(QStringLiteral("2 ponto(s) a importar.")));
    EXPECT_TRUE(mostradas.isEmpty());
    EXPECT_TRUE(Chaves().isEmpty()); // a prévia não grava

    Controle<QPushButton>("BotaoImportar")->click();
    EXPECT_EQ(Chaves(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // A single message means that an empty table raises no question about replacing or appending.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("2 ponto(s) importado(s)."));
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(LerMetadadosProjeto(projeto).epsg, 31983);
}

TEST_F(JanelaImportaSig, TabelaNaoVaziaPerguntaSubstituirOuAcrescentar)
{
    PrepararSeisCampos();
    Controle<QPushButton>("BotaoImportar")->click();
    ASSERT_EQ(Chaves().size(), 2);
    // Drops the messages of the first import, so that the counts below refer to the next attempt
    // alone.
    mostradas.clear();
    // Não substituir, não acrescentar: nada muda.
    respostas = {mensagens::Resposta::Nao, mensagens::Resposta::Nao};
    // The successful import hid the window; its file and field choices are still in place, so the
    // second import offers the same P1 and P2.
    janela->show();
    Controle<QPushButton>("BotaoImportar")->click();
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_TRUE(mostradas[0].texto.contains(QStringLiteral("Substituir")));
    EXPECT_TRUE(mostradas[1].texto.contains(QStringLiteral("Acrescentar")));
    EXPECT_EQ(Chaves().size(), 2);
    // Acrescentar as mesmas chaves: violação, nada gravado, a janela fica.
    mostradas.clear();
    respostas = {mensagens::Resposta::Nao, mensagens::Resposta::Sim};
    Controle<QPushButton>("BotaoImportar")->click();
    // Two questions and then the error, which takes the default answer because the queue is
    // already empty.
    ASSERT_EQ(mostradas.size(), 3);
    EXPECT_TRUE(mostradas[2].texto.startsWith(QStringLiteral("Violação de chave: o valor 'P1'")));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(Chaves().size(), 2);
    // Substituir.
    respostas = {mensagens::Resposta::Sim};
    Controle<QPushButton>("BotaoImportar")->click();
    EXPECT_EQ(Chaves().size(), 2);
    // The row count is 2 after a refusal as well; the hidden window is what shows that the
    // replacement went through.
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaImportaSig, DuasCamadasPorDistanciaMostraAmbiguosESemPar)
{
    // With the limit of 2 set below, T1 pairs with R1 at 0.2. T2 has R2 and R3 both at 0.5, so it
    // is ambiguous. T3 is 399.5 from its nearest candidate, R2, and stays without a pair.
    const QString t =
        Arquivo(QStringLiteral("t.geojson"), apoio_sig::GeoJson({{QStringLiteral("T1"), 0, 0, {}, {}},
                                                                 {QStringLiteral("T2"), 100, 0, {}, {}},
                                                                 {QStringLiteral("T3"), 500, 0, {}, {}}}));
    const QString r =
        Arquivo(QStringLiteral("r.geojson"), apoio_sig::GeoJson({{QStringLiteral("R1"), 0.2, 0, {}, {}},
                                                                 {QStringLiteral("R2"), 100.5, 0, {}, {}},
                                                                 {QStringLiteral("R3"), 99.5, 0, {}, {}}}));
    Controle<QRadioButton>("RadioDuasCamadas")->click();
    EXPECT_TRUE(Controle<QWidget>("GrupoReferencia")->isVisible());
    EXPECT_FALSE(Controle<QWidget>("GrupoCampos")->isVisible());
    Controle<QLineEdit>("EditArquivo")->setText(t);
    // setText does not emit editingFinished, so the test calls the reading step itself, once for
    // each file.
    janela->LerArquivoTeste();
    Controle<QLineEdit>("EditReferencia")->setText(r);
    janela->LerArquivoReferencia();
    Controle<QRadioButton>("RadioParearDistancia")->click();
    Controle<QDoubleSpinBox>("EditDistancia")->setValue(2);
    Controle<QPushButton>("BotaoPrevia")->click();
    EXPECT_EQ(Controle<QTableWidget>("TabelaPrevia")->rowCount(), 1);
    const QString resumo = Controle<QLabel>("LabelResumo")->text();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Sem par (não importados): T3."))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Ambíguos (não importados): T2."))) << resumo.toStdString();
    Controle<QPushButton>("BotaoImportar")->click();
    EXPECT_EQ(Chaves(), QStringList{QStringLiteral("T1")});
    ASSERT_FALSE(mostradas.isEmpty());
    EXPECT_EQ(mostradas.back().texto,
              QStringLiteral("1 ponto(s) importado(s).\n1 sem par e 1 ambíguo(s) não foram importados."));
}

TEST_F(JanelaImportaSig, CamadaDeLinhasRecusadaSemGravar)
{
    const QString l =
        Arquivo(QStringLiteral("l.geojson"),
                "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{\"id\":\"L\"},"
                "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[0,0],[1,1]]}}]}");
    Controle<QRadioButton>("RadioDuasCamadas")->click();
    Controle<QLineEdit>("EditArquivo")->setText(l);
    janela->LerArquivoTeste();
    Controle<QLineEdit>("EditReferencia")->setText(l);
    janela->LerArquivoReferencia();
    Controle<QPushButton>("BotaoImportar")->click();
    // Exactly one message shows that reading the line layer twice raised none; the refusal comes
    // on import.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto,
              QStringLiteral("Não é possível importar a camada \"l\" do arquivo \"l.geojson\": a camada é "
                             "de linhas, não de pontos."));
    EXPECT_TRUE(Chaves().isEmpty());
    EXPECT_TRUE(janela->isVisible());
}

} // namespace

// O GeoPackage dos exemplos abre com os seis campos já escolhidos pelos nomes e importa direto.
TEST_F(JanelaImportaSig, CamposDosExemplosJaEscolhidos)
{
    // The macro must be a string literal, since it is joined to the relative path at compile time.
    const QString exemplos = QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/exemplos.gpkg");
    ASSERT_TRUE(QFile::exists(exemplos));
    janela->TrocarEscolha([exemplos](QFileDialog&) { return exemplos; });
    Controle<QToolButton>("EditArquivo_procurar")->click();
    EXPECT_EQ(Controle<QComboBox>("ComboCamada")->currentText(), QStringLiteral("ortoimagem"));
    const char* combos[] = {"ComboXTeste",      "ComboYTeste",      "ComboZTesteCampo",
                            "ComboXReferencia", "ComboYReferencia", "ComboZReferenciaCampo"};
    const char* campos[] = {"e_teste", "n_teste", "h_teste", "e_ref", "n_ref", "h_ref"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Controle<QComboBox>(combos[i])->currentText(), QString::fromLatin1(campos[i])) << combos[i];
    // Imports without a preview first, so the import cannot rely on one having been made.
    Controle<QPushButton>("BotaoImportar")->click();
    EXPECT_EQ(Chaves().size(), 40);
}
