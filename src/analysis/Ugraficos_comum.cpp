/*
 * Builds the chart window, fills it whenever the program shows it, and prints or exports what the
 * view displays. The constructor installs an empty chart, and showEvent calls FormShow, which
 * reads the values and swaps in a new chart with the remembered series visibility. A table shared
 * by all the windows maps each chart type to its current window; construction enters it there,
 * while closing or destruction takes it out. Printing and exporting both render the live view, so
 * hidden series and the current size carry over.
 */
#include "analysis/Ugraficos_comum.h"

#include <QApplication>
#include <QChartView>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "app/Upreferencias.h"
#include "core/erro.h"
#include "data/Tdm.h"

namespace graficos {

namespace {

// Weak pointers keyed by the chart type as an int. They own nothing, and the static is built on
// first use.
QHash<int, QPointer<JanelaGrafico>>& Referencias()
{
    static QHash<int, QPointer<JanelaGrafico>> r;
    return r;
}

// An empty string means cancelled, and BitBtn2Click stops on it.
QString EscolhaPadrao(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Filtros do diálogo "Exportar Imagem", na ordem dos formatos oferecidos (JPEG primeiro).
const QVector<QPair<QString, FormatoGrafico>>& FiltrosExportacao()
{
    // The same texts fill the dialog and are later compared with the selected filter to find the
    // format, so both uses must keep reading this one list.
    static const QVector<QPair<QString, FormatoGrafico>> f{
        {QStringLiteral("Imagem JPEG (*.jpg)"), FormatoGrafico::Jpeg},
        {QStringLiteral("Imagem PNG (*.png)"), FormatoGrafico::Png},
        {QStringLiteral("Desenho vetorial SVG (*.svg)"), FormatoGrafico::Svg},
        {QStringLiteral("Documento PDF (*.pdf)"), FormatoGrafico::Pdf},
    };
    return f;
}

bool ImpressaoPadrao(QPrinter& impressora, QWidget* pai)
{
    QPrintDialog d(&impressora, pai);
    return d.exec() == QDialog::Accepted;
}

} // namespace

QImage DesenharVista(QChartView* vista, QSize tamanho)
{
    // QSize counts as empty when either side is zero or less, so a size such as 800 by 0 also
    // falls back to the view size.
    if (tamanho.isEmpty())
        tamanho = vista->size();
    QImage img(tamanho, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs filling before anything is drawn over it.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    vista->render(&p, QRectF(img.rect()), vista->viewport()->rect(), Qt::IgnoreAspectRatio);
    return img;
}

namespace {
void ImprimirVista(QChartView* vista, QPrinter& impressora)
{
    QPainter p;
    // begin() returns false when the printer or its output file cannot be opened. The error names
    // the output file if one is set, otherwise the printer.
    if (!p.begin(&impressora)) {
        const QString destino =
            impressora.outputFileName().isEmpty() ? impressora.printerName() : impressora.outputFileName();
        throw ErroTarvik(QStringLiteral("Não foi possível imprimir o gráfico em '%1'.").arg(destino));
    }
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps the proportions of the view on the page, unlike the image path, which stretches to
    // fill its target.
    vista->render(&p, QRectF(p.viewport()), vista->viewport()->rect(), Qt::KeepAspectRatio);
    p.end();
}
} // namespace

JanelaGrafico::JanelaGrafico(TipoGrafico tipo, QWidget* dono) : QWidget(dono, Qt::Window), m_tipo(tipo)
{
    const DefinicaoGrafico& d = Definicao(tipo);
    // As tolerâncias são as da análise que abriu o gráfico (o TFgrafico1 serve a duas).
    m_analise = AnaliseDoGrafico(tipo, dono ? dono->objectName() : QString());
    setObjectName(d.classe);
    setWindowTitle(d.legenda);
    // Fechar a janela a libera; a referência (QPointer) se apaga sozinha.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(820, 520);

    auto* raiz = new QVBoxLayout(this);
    m_topo = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir Gráfico"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Exportar Imagem"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    m_topo->addWidget(BitBtn1);
    m_topo->addWidget(BitBtn2);
    m_topo->addStretch(1);
    raiz->addLayout(m_topo);

    // One flag per series, held outside the chart because FormShow discards the chart each time.
    m_visiveis = QVector<bool>(d.series.size(), true);
    // An empty chart keeps m_grafico and the view valid for MostrarSerie calls made before the
    // first show.
    m_grafico = new GraficoDiscrepancias(d, {});
    m_vista = new QChartView(m_grafico, this);
    m_vista->setObjectName(QStringLiteral("Chart1"));
    m_vista->setFrameShape(QFrame::NoFrame);
    m_vista->setRenderHint(QPainter::Antialiasing);
    m_vista->setBackgroundBrush(Qt::white);
    raiz->addWidget(m_vista, 1);

    SavePictureDialog1 = new QFileDialog(this);
    SavePictureDialog1->setObjectName(QStringLiteral("SavePictureDialog1"));
    SavePictureDialog1->setWindowTitle(QStringLiteral("Exportando Gráfico como Figura"));
    SavePictureDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
    SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SavePictureDialog1->setFileMode(QFileDialog::AnyFile);
    QStringList filtros;
    for (const auto& [filtro, formato] : FiltrosExportacao())
        filtros << filtro;
    SavePictureDialog1->setNameFilters(filtros);
    SavePictureDialog1->selectFile(QStringLiteral("Tarvik_grafico"));

    m_escolha = EscolhaPadrao;
    m_impressao = ImpressaoPadrao;

    connect(BitBtn1, &QPushButton::clicked, this, &JanelaGrafico::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &JanelaGrafico::BitBtn2Click);

    // A second window of the same type replaces the first one in the table.
    Referencias().insert(static_cast<int>(tipo), this);
}

JanelaGrafico::~JanelaGrafico()
{
    auto& r = Referencias();
    const int k = static_cast<int>(m_tipo);
    // The entry may already belong to a newer window created after this one was closed, so it is
    // removed only if it still points here.
    if (r.value(k) == this)
        r.remove(k);
}

void JanelaGrafico::MostrarSerie(int serie, bool visivel)
{
    // Indexes outside the chart definition are ignored; with three series, only 0 to 2 pass.
    if (serie < 0 || serie >= m_visiveis.size())
        return;
    m_visiveis[serie] = visivel;
    m_grafico->MostrarSerie(serie, visivel);
}

void JanelaGrafico::Centralizar()
{
    QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    // move() places the outer frame, so the frame rectangle is centred rather than the client
    // area.
    QRect r = frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    move(r.topLeft());
}

void JanelaGrafico::showEvent(QShowEvent* e)
{
    // Centres on the first show only, so a position chosen by the user survives hiding and showing
    // again.
    if (!m_centralizada) {
        m_centralizada = true;
        Centralizar();
    }
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and do not reread the data.
    if (!e->spontaneous())
        FormShow();
}

void JanelaGrafico::FormShow()
{
    // Relê a tabela (ou o resultado) a cada vez que a janela aparece: o gráfico mostra o de agora.
    const DefinicaoGrafico& d = Definicao(m_tipo);
    DadosGrafico dados;
    // If reading throws, the assignment never happens and the chart is built without values,
    // though still with its tolerances.
    mensagens::Proteger(this, [&] { dados = LerValores(m_tipo); });
    dados.tolerancias = ToleranciasDaAnalise(m_analise);
    auto* novo = new GraficoDiscrepancias(d, dados);
    // The new chart knows nothing of earlier choices, so each remembered flag is applied again.
    for (int k = 0; k < m_visiveis.size(); ++k)
        novo->MostrarSerie(k, m_visiveis[k]);
    // setChart gives the previous chart back to the caller, so it must be deleted here. m_grafico
    // moves to the new chart first and never points to a deleted one.
    QChart* antigo = m_vista->chart();
    m_vista->setChart(novo);
    m_grafico = novo;
    delete antigo;
}

void JanelaGrafico::BitBtn1Click()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setCopyCount(1);
    impressora.setPageOrientation(QPageLayout::Landscape);
    if (!m_impressao(impressora, this))
        return;
    mensagens::Proteger(this, [&] { ImprimirVista(m_vista, impressora); });
}

void JanelaGrafico::BitBtn2Click()
{
    preferencias::AplicarPasta(*SavePictureDialog1, preferencias::kDialogoGrafico);
    const QString escolhido = m_escolha(*SavePictureDialog1);
    if (escolhido.isEmpty())
        return;
    preferencias::LembrarPastaDoDialogo(preferencias::kDialogoGrafico, escolhido);
    // JPEG stays in force if the selected filter matches no entry in the list.
    FormatoGrafico formato = FormatoGrafico::Jpeg;
    for (const auto& [filtro, f] : FiltrosExportacao())
        if (filtro == SavePictureDialog1->selectedNameFilter())
            formato = f;
    // O nome escolhido recebe a extensão do filtro sempre, termine ele como terminar.
    const QString nome = escolhido + ExtensaoFormato(formato);
    QChartView* vista = m_vista;
    // One callback draws into whatever painter and rectangle it receives, so it serves both the
    // raster and the vector formats.
    const Desenho desenho = [vista](QPainter& p, const QRectF& r) {
        vista->render(&p, r, vista->viewport()->rect(), Qt::IgnoreAspectRatio);
    };
    mensagens::Proteger(this, [&] { GravarDesenho(desenho, vista->size(), nome, formato); });
}

void JanelaGrafico::closeEvent(QCloseEvent* e)
{
    // A referência se apaga já no fechamento: o próximo pedido cria outra janela, mesmo
    // antes da liberação adiada desta.
    auto& r = Referencias();
    const int k = static_cast<int>(m_tipo);
    if (r.value(k) == this)
        r.remove(k);
    e->accept();
}

// A missing key yields a null QPointer, so the result is null without a separate check.
QWidget* ReferenciaGrafico(TipoGrafico tipo) { return Referencias().value(static_cast<int>(tipo)).data(); }

void MostrarJanelaSolta(QWidget* dono, QPointer<QWidget>& janela, const QString& classe)
{
    // The QPointer turns null once the window is destroyed, so the next request creates a new one.
    if (!janela) {
        QWidget* g = nullptr;
        mensagens::Proteger(dono, [&] { g = CriarJanela(classe, dono); });
        if (!g)
            return;
        // Janela solta, mas liberada junto com a que a criou.
        g->setWindowFlags(Qt::Window);
        janela = g;
    }
    // A window that is already visible gets no new show event, so it is raised without rereading
    // its data.
    janela->show();
    janela->raise();
}

} // namespace graficos
