// Diálogo "Exportar para SIG..." dirigido pelos controles (plataforma sem tela).
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/protecao_saida.h"

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "comum/projeto_janelas.h"
#include "data/metadados_projeto.h"
#include "report/resultados.h"
#include "sig/Uexporta_sig.h"
#include "sig_exportacao/leitura_ogr.h"

namespace {

// Drives the SIG export dialog through its named controls and checks both what the user sees and
// what lands on disk. SetUp stores two points in the project table and creates the dialog hidden,
// so a test can still change metadata or analysis results before showing it. Message boxes are
// collected in mostradas, and exported layers are read back through leitura_ogr. The analysis
// results live outside the fixture, so they are zeroed on both sides of a test and the window is
// released before the project goes.
class JanelaExportaSig : public apoio::ProjetoComJanelas {
protected:
    void SetUp() override
    {
        // Must come first: dm, used just below, is inherited from the base fixture.
        ProjetoComJanelas::SetUp();
        ZerarResultados();
        Tabela& t = dm->tbDados;
        t.Open();
        for (const auto& [ponto, e, n] :
             {std::tuple{"P1", 350000.5, 7450000.25}, std::tuple{"P2", 351000.0, 7451000.0}}) {
            t.Append();
            t.SetString(QStringLiteral("Ponto"), QString::fromLatin1(ponto));
            t.SetFloat(QStringLiteral("E_Campo"), e);
            t.SetFloat(QStringLiteral("N_Campo"), n);
            t.SetFloat(QStringLiteral("H_Campo"), 700);
            // Image minus field gives a known residual of +1.5 in E, -2 in N and +1 in H, the same
            // for both points. The shapefile test relies on the -2.
            t.SetFloat(QStringLiteral("E_Imagem"), e + 1.5);
            t.SetFloat(QStringLiteral("N_Imagem"), n - 2);
            t.SetFloat(QStringLiteral("H_Imagem"), 701);
            t.Post();
        }
        t.Close();
        janela.reset(CriarJanela(QStringLiteral("TFexporta_sig"), nullptr));
        ASSERT_TRUE(janela);
    }
    void TearDown() override
    {
        // Without this the member would be destroyed only with the fixture object, after the base
        // TearDown has already run.
        janela.reset();
        ZerarResultados();
        ProjetoComJanelas::TearDown();
    }
    template <class W>
    W* Controle(const char* nome)
    {
        W* w = janela->findChild<W*>(QString::fromLatin1(nome));
        // The type and the object name must both match. EXPECT reports the name but does not stop
        // the test, so a null pointer would still reach the caller.
        EXPECT_TRUE(w) << nome;
        return w;
    }
    void Exportar() { Controle<QPushButton>("BitBtn1")->click(); }

    std::unique_ptr<QWidget> janela;
};

TEST_F(JanelaExportaSig, MostraOSistemaDoProjetoEAClasseDaUltimaAnalise)
{
    janela->show();
    auto* d = qobject_cast<QDialog*>(janela.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Exportar para SIG..."));
    EXPECT_FALSE(d->isModal());
    auto* formatos = Controle<QComboBox>("ComboBox1");
    ASSERT_EQ(formatos->count(), 3);
    EXPECT_EQ(formatos->itemText(0), QStringLiteral("GeoPackage (.gpkg)"));
    EXPECT_EQ(formatos->currentIndex(), 0);
    EXPECT_FALSE(Controle<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(Controle<QLineEdit>("Edit2")->isEnabled());
    // Nothing was saved in the metadata and the results were just zeroed, so both labels show
    // their "nothing available" wording.
    EXPECT_EQ(Controle<QLabel>("Label1")->text(),
              QStringLiteral("O projeto não tem sistema de coordenadas; as camadas sairão sem sistema."));
    EXPECT_EQ(Controle<QLabel>("Label2")->text(),
              QStringLiteral("Nenhuma análise planimétrica do Decreto foi feita; o campo \"classe\" fica vazio."));

    // Mostrado de novo, lê o que mudou entre uma vez e outra.
    janela->hide();
    MetadadosProjeto m;
    m.epsg = 31983;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    GravarMetadadosProjeto(projeto, m);
    ResultadoDecretoPlanimetria.Executada = true;
    ResultadoDecretoPlanimetria.ClassePec = QStringLiteral("Classe B");
    // Still the same window object: labels filled only at construction would keep the old texts
    // here.
    janela->show();
    EXPECT_EQ(Controle<QLabel>("Label1")->text(),
              QStringLiteral("Sistema de coordenadas do projeto: EPSG:31983 - SIRGAS 2000 / UTM zone 23S"));
    EXPECT_EQ(Controle<QLabel>("Label2")->text(),
              QStringLiteral("Classe da última análise planimétrica (campo \"classe\"): Classe B"));
    Controle<QCheckBox>("CheckBox1")->click();
    EXPECT_TRUE(Controle<QLineEdit>("Edit2")->isEnabled());
}

TEST_F(JanelaExportaSig, ExportaShapefileComOsResiduosAoLado)
{
    MetadadosProjeto m;
    m.epsg = 31983;
    GravarMetadadosProjeto(projeto, m);
    ResultadoDecretoPlanimetria.Executada = true;
    ResultadoDecretoPlanimetria.ClassePec = QStringLiteral("Classe A");
    janela->show();
    // The path has no extension. The export adds ".shp" for the points and "_residuos.shp" for the
    // vectors, which is how they are read back below.
    const QString base = dir.filePath(QStringLiteral("camadas"));
    Controle<QLineEdit>("Edit1")->setText(base);
    Controle<QComboBox>("ComboBox1")->setCurrentIndex(1);
    // Asks for the residual vectors. The GeoJSON test leaves this box unticked, and its message
    // has no line about vectors.
    Controle<QCheckBox>("CheckBox1")->click();
    Exportar();

    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Informacao);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo gerado com sucesso!\n2 pontos de controle gravados.\n"
                                                 "2 vetores de resíduos gravados."));
    EXPECT_FALSE(janela->isVisible());

    const leitura_ogr::Camada pontos = leitura_ogr::Ler(base + QStringLiteral(".shp"));
    ASSERT_EQ(pontos.feicoes.size(), 2);
    EXPECT_EQ(pontos.epsg, 31983);
    EXPECT_EQ(pontos.feicoes[0].campos.value(QStringLiteral("ponto")).toString(), QStringLiteral("P1"));
    EXPECT_EQ(pontos.feicoes[0].campos.value(QStringLiteral("classe")).toString(), QStringLiteral("Classe A"));
    ASSERT_EQ(pontos.feicoes[0].vertices.size(), 1);
    // The point sits at the field coordinate: 350000.5, not the image value 350002.0.
    EXPECT_DOUBLE_EQ(pontos.feicoes[0].vertices[0].x, 350000.5);
    const leitura_ogr::Camada linhas = leitura_ogr::Ler(base + QStringLiteral("_residuos.shp"));
    ASSERT_EQ(linhas.feicoes.size(), 2);
    ASSERT_EQ(linhas.feicoes[1].vertices.size(), 2);
    // Each vector runs from the field position to the image position. For P2 the N goes from
    // 7451000.0 to 7451000.0 - 2 = 7450998.0.
    EXPECT_DOUBLE_EQ(linhas.feicoes[1].vertices[0].y, 7451000.0);
    EXPECT_DOUBLE_EQ(linhas.feicoes[1].vertices[1].y, 7450998.0);
}

TEST_F(JanelaExportaSig, ProcurarEscolheOFormatoPelaExtensao)
{
    janela->show();
    auto* d = qobject_cast<TFexporta_sig*>(janela.get());
    ASSERT_TRUE(d);
    const QString escolhido = dir.filePath(QStringLiteral("mapa.geojson"));
    // Takes the place of the file picker, which would otherwise wait for a user. The path is
    // captured by reference and must outlive the click.
    d->TrocarEscolha([&](QFileDialog&) { return escolhido; });
    Controle<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(Controle<QLineEdit>("Edit1")->text(), escolhido);
    // The test never touches the combo box; the ".geojson" ending alone moves it from 0 to 2.
    EXPECT_EQ(Controle<QComboBox>("ComboBox1")->currentIndex(), 2);
    Exportar();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("Arquivo gerado com sucesso!\n2 pontos de controle gravados."));
    // The layer name is fixed by the export and does not follow the file name "mapa".
    EXPECT_EQ(leitura_ogr::Ler(escolhido).nome, QStringLiteral("pontos"));
}

TEST_F(JanelaExportaSig, RecusaATabelaDoProjetoEFicaAberto)
{
    janela->show();
    const QString db = QDir(projeto).filePath(QStringLiteral("dadospec.DB"));
    // Snapshot taken before the attempt, so the last check can show that the refusal left the
    // table's bytes untouched.
    const QByteArray antes = apoio::LerArquivo(db);
    Controle<QLineEdit>("Edit1")->setText(db);
    Exportar();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(mostradas[0].texto, MensagemSaidaProtegida(db));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(apoio::LerArquivo(db), antes);
}

} // namespace
