// A janela da figura (zoom, arrasto, dica, salvar, imprimir) e o botão "Gráficos" das janelas
// de análise, sobre os exemplos.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

#include "analysis/Udesenho_figura.h"
#include "analysis/Ufigura.h"
#include "app/Uavisos.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "figuras/apoio_figuras.h"

using namespace figuras;
using janela_figura::AreaFigura;
using janela_figura::TFfigura;

namespace {

class JanelaFigura : public ::testing::Test {
protected:
    void SetUp() override
    {
        mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            mostradas.append(p);
            return mensagens::Resposta::Ok;
        });
    }
    void TearDown() override { mensagens::TrocarServico({}); }
    QVector<mensagens::Pedido> mostradas;
};

// Pixel da primeira marca de um ponto na figura preparada.
QPointF PixelDaMarca(AreaFigura* a, int painel, int marca)
{
    const Figura& f = a->Preparada();
    const Painel& p = f.paineis[painel];
    const QRectF r = AreasDosPaineis(f, a->size())[painel];
    const Marca& m = p.marcas[marca];
    return {r.left() + (m.x - p.x.minimo) / (p.x.maximo - p.x.minimo) * r.width(),
            r.bottom() - (m.y - p.y.minimo) / (p.y.maximo - p.y.minimo) * r.height()};
}

TEST_F(JanelaFigura, ZoomArrastoEDica)
{
    apoio_figuras::ProjetoExemplo p(apoio_figuras::Exemplos()[0]);
    ASSERT_TRUE(p.Executar().desfecho.Concluida());
    TFfigura j(DadosDaAnalise(*p.descricao), TipoFigura::Dispersao);
    j.resize(1000, 700);
    j.show();
    AreaFigura* a = j.Area();
    ASSERT_NE(a, nullptr);
    const Painel antes = a->Preparada().paineis[0];
    const QRectF area = AreasDosPaineis(a->Preparada(), a->size())[0];

    // A roda amplia em volta do cursor: metade do alcance, o centro no mesmo lugar.
    a->Ampliar(0.5, area.center());
    const Painel perto = a->Preparada().paineis[0];
    EXPECT_NEAR(perto.x.maximo - perto.x.minimo, (antes.x.maximo - antes.x.minimo) / 2, 1e-9);
    EXPECT_NEAR(perto.x.minimo + perto.x.maximo, antes.x.minimo + antes.x.maximo, 1e-6);
    // Arrastar 100 pixels para a direita desloca a vista para a esquerda em 100 pixels de dados.
    const double porPixel = (perto.x.maximo - perto.x.minimo) / area.width();
    a->Arrastar(area.center(), area.center() + QPointF(100, 0));
    const Painel arrastado = a->Preparada().paineis[0];
    EXPECT_NEAR(arrastado.x.minimo, perto.x.minimo - 100 * porPixel, 1e-6);
    a->VistaInteira();
    EXPECT_DOUBLE_EQ(a->Preparada().paineis[0].x.minimo, antes.x.minimo);

    // A dica traz a chave do ponto sob o cursor; longe de tudo, nada.
    const int ponto = a->Preparada().paineis[0].marcas[7].ponto;
    const QString dica = a->DicaEm(PixelDaMarca(a, 0, 7));
    EXPECT_TRUE(dica.startsWith(a->Dados().pontos[ponto].chave + QLatin1Char('\n'))) << dica.toStdString();
    EXPECT_TRUE(a->DicaEm(QPointF(2, 2)).isEmpty());

    // Redimensionar não muda os dados; o desenho é refeito para o tamanho novo.
    j.resize(640, 420);
    QApplication::processEvents();
    EXPECT_EQ(a->Preparada().paineis[0].marcas.size(), 40);
    EXPECT_FALSE(a->grab().toImage().isNull());
}

TEST_F(JanelaFigura, SalvarPeloDialogoEImprimirEmPdf)
{
    apoio_figuras::ProjetoExemplo p(apoio_figuras::Exemplos()[1]);
    ASSERT_TRUE(p.Executar().desfecho.Concluida());
    TFfigura j(DadosDaAnalise(*p.descricao), TipoFigura::Mapa);
    j.resize(800, 600);
    // O diálogo oferece os quatro formatos; sem extensão, vale a do filtro escolhido.
    QStringList filtros;
    const QString semExtensao = p.dir.filePath(QStringLiteral("mapa"));
    j.escolha = [&](QFileDialog& d) {
        filtros = d.nameFilters();
        d.selectNameFilter(filtros.value(2));
        return semExtensao;
    };
    j.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    EXPECT_EQ(filtros.size(), 4);
    EXPECT_TRUE(QFile::exists(semExtensao + QStringLiteral(".svg")));
    j.escolha = [&](QFileDialog&) { return p.dir.filePath(QStringLiteral("mapa.png")); };
    j.findChild<QPushButton*>(QStringLiteral("BtnSalvar"))->click();
    const QImage img(p.dir.filePath(QStringLiteral("mapa.png")));
    EXPECT_EQ(img.width(), 1000); // ao menos 1000 pixels de largura
    EXPECT_TRUE(mostradas.isEmpty());

    const QString pdf = p.dir.filePath(QStringLiteral("impressa.pdf"));
    j.impressao = [&](QPrinter& impressora, QWidget*) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        return true;
    };
    j.findChild<QPushButton*>(QStringLiteral("BtnImprimir"))->click();
    EXPECT_TRUE(apoio::LerArquivo(pdf).startsWith("%PDF-"));
    // Uma falha de gravação vira a caixa de erro, com o nome do arquivo.
    EXPECT_FALSE(j.SalvarEm(p.dir.filePath(QStringLiteral("nao_ha/mapa.png"))));
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].texto.contains(QStringLiteral("mapa.png")));
}

// Nomes das ações do menu "Gráficos" depois de aberto.
QStringList ItensDoMenu(QPushButton* b)
{
    QMenu* m = b->menu();
    QMetaObject::invokeMethod(m, "aboutToShow");
    QStringList r;
    for (QAction* a : m->actions())
        r << a->text();
    return r;
}

TEST_F(JanelaFigura, BotaoGraficosDasJanelasDeAnalise)
{
    struct Caso {
        int exemplo;
        const char* classe;
        QStringList itens;
        const char* barras; // janela do gráfico de barras; nullptr: sem o item
    };
    const QStringList todos{QStringLiteral("Barras das discrepâncias"), QStringLiteral("Mapa dos resíduos"),
                            QStringLiteral("Dispersão dos erros"), QStringLiteral("Histogramas"),
                            QStringLiteral("Q–Q normal")};
    const Caso casos[] = {
        {0, "TFcalcula", todos, "TFgrafico1"},
        {2, "TFcalcula_dist", {todos[0], todos[2], todos[3], todos[4]}, "TFgrafico2"},
        {4, "TFincra", todos, "TFgrafico1"},
        {5, "TFinternacional", todos, "TFgrafico5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        apoio_figuras::ProjetoExemplo p(apoio_figuras::Exemplos()[c.exemplo]);
        std::unique_ptr<QWidget> janela(CriarJanela(QString::fromLatin1(c.classe), nullptr));
        ASSERT_TRUE(janela);
        janela->show();
        auto* b = janela->findChild<QPushButton*>(QStringLiteral("BtnGraficos"));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << "antes de rodar";
        ASSERT_TRUE(p.Executar().desfecho.Concluida());
        // A execução avisa as janelas (a de análise pelo aviso comum, a internacional pela sua).
        AvisosTarvik::Instancia().AnaliseExecutada(QString::fromLatin1(c.classe), true);
        janela_figura::AtualizarBotaoGraficos(janela.get());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(ItensDoMenu(b), c.itens);

        // Cada figura abre a sua janela, uma por tipo, com os pontos da análise.
        for (QAction* a : b->menu()->actions()) {
            if (a->text() == todos[0])
                continue;
            a->trigger();
            a->trigger();
        }
        const auto figuras = janela->findChildren<TFfigura*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(figuras.size(), c.itens.size() - (c.barras ? 1 : 0));
        for (TFfigura* f : figuras) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_FALSE(f->Area()->Vista().paineis.isEmpty());
        }
        if (c.barras) {
            b->menu()->actions()[0]->trigger();
            QWidget* g = janela->findChild<QWidget*>(QString::fromLatin1(c.barras));
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->isVisible());
        }
        EXPECT_TRUE(mostradas.isEmpty());
        for (TFfigura* f : figuras)
            f->close();
        janela->close();
    }
}

} // namespace
