#include "analysis/Ugraficos_comum.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChartView>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHash>
#include <QImageWriter>
#include <QLegend>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/mensagens.h"
#include "app/registro_janelas.h"
#include "app/preferencias.h"
#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/Tdm.h"
#include "data/protecao_saida.h"

namespace graficos {

namespace {

QColor Vermelho() { return QColor(0xFF, 0x00, 0x00); }

QHash<int, QPointer<JanelaGrafico>>& Referencias()
{
    static QHash<int, QPointer<JanelaGrafico>> r;
    return r;
}

QString EscolhaPadrao(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

bool ImpressaoPadrao(QPrinter& impressora, QWidget* pai)
{
    QPrintDialog d(&impressora, pai);
    return d.exec() == QDialog::Accepted;
}

} // namespace

EscalaEixo EscalaAgradavel(double minimo, double maximo, int intervalos)
{
    if (!std::isfinite(minimo) || !std::isfinite(maximo))
        return {};
    if (!(maximo > minimo))
        maximo = minimo + 1;
    intervalos = std::max(intervalos, 1);
    // Passo de 1, 2, 2,5 ou 5 vezes uma potência de 10, o menor que cubra o intervalo.
    const double bruto = (maximo - minimo) / intervalos;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    double passo = 10 * potencia;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * potencia >= bruto * (1 - 1e-9)) {
            passo = m * potencia;
            break;
        }
    }
    EscalaEixo e;
    e.passo = passo;
    e.minimo = std::floor(minimo / passo + 1e-9) * passo;
    e.maximo = std::ceil(maximo / passo - 1e-9) * passo;
    e.marcas = static_cast<int>(std::lround((e.maximo - e.minimo) / passo)) + 1;
    // Casas decimais que o passo pede (2,5 × 10^k pede uma a mais que 10^k).
    e.decimais = 0;
    while (e.decimais < 10) {
        const double escalado = passo * std::pow(10.0, e.decimais);
        if (std::abs(escalado - std::round(escalado)) < 1e-6 * std::max(1.0, escalado))
            break;
        ++e.decimais;
    }
    return e;
}

QStringList RotulosEscala(const EscalaEixo& e)
{
    QStringList r;
    const long long primeiro = std::llround(e.minimo / e.passo);
    for (int i = 0; i < e.marcas; ++i) {
        // Múltiplo inteiro do passo: o zero sai sem sinal.
        const long long k = primeiro + i;
        const double v = k == 0 ? 0.0 : k * e.passo;
        r << QString::number(v, 'f', e.decimais).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return r;
}

const DefinicaoGrafico& Definicao(TipoGrafico tipo)
{
    static const QVector<DefinicaoGrafico> definicoes = [] {
        const QString pontos = QStringLiteral("elementos de análise (pontos)");
        const QString dasDiscrepancias = QStringLiteral("Gráfico das Discrepâncias");
        QVector<DefinicaoGrafico> d(4);
        d[0] = {QStringLiteral("TFgrafico1"),
                QStringLiteral("Gráfico das Discrepâncias"),
                QStringLiteral("Gráfico das discrepâncias posicionais planimétricas"),
                pontos,
                false,
                {{QStringLiteral("Este (m)"), QStringLiteral("Residuo_E"), QColor(0xFF, 0xFF, 0x80)},
                 {QStringLiteral("Norte (m)"), QStringLiteral("Residuo_N"), QColor(0x00, 0xB7, 0x00)},
                 {QStringLiteral("Posicional (m)"), QStringLiteral("Residuo_Abs"), Vermelho()}},
                true,
                false};
        d[1] = {QStringLiteral("TFgrafico2"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias planimétricas"),
                QStringLiteral("elementos de análise (distâncias)"),
                true,
                {{QStringLiteral("Discrepâncias - Distâncias"), QStringLiteral("Di"), Vermelho()}},
                false,
                true};
        d[2] = {QStringLiteral("TFgrafico3"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias posicionais altimétricas"),
                pontos,
                false,
                {{QStringLiteral("Discrepâncias"), QStringLiteral("Residuo_H"), Vermelho()}},
                false,
                false};
        d[3] = {QStringLiteral("TFgrafico4"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias altimétricas"),
                QStringLiteral("elementos de análise (pontos cotados)"),
                true,
                {{QStringLiteral("Discrepâncias altimétricas - NBR"), QStringLiteral("Hi"), Vermelho()}},
                false,
                false};
        return d;
    }();
    return definicoes[static_cast<int>(tipo) - 1];
}

Tabela& TabelaDoGrafico(TipoGrafico tipo)
{
    if (!dm)
        throw ErroTarvik(QStringLiteral("Nenhum projeto aberto: não há tabela para o gráfico."));
    return Definicao(tipo).tabelaNbr ? dm->tbNbr : dm->tbDados;
}

QString TituloEixoY() { return QStringLiteral("Discrepâncias (m)"); }

DadosGrafico LerDados(Tabela& tabela, const DefinicaoGrafico& d)
{
    const Esquema& e = tabela.EsquemaTabela();
    QVector<int> campos;
    for (const SerieGrafico& s : d.series) {
        const int c = e.IndiceCampo(s.campo);
        if (c < 0)
            throw ErroTarvik(QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(s.campo, e.nomeTabela));
        campos << c;
    }
    // A janela de análise costuma ter a tabela aberta, às vezes com uma edição pendente na
    // grade: lê-se o que está em memória sem fechar nem mover nada.
    const bool estavaAberta = tabela.Active();
    if (!estavaAberta)
        tabela.Open();
    DadosGrafico r;
    r.valores.resize(campos.size());
    const QVector<Registro>& regs = tabela.Registros();
    r.rotulos.reserve(regs.size());
    for (auto& v : r.valores)
        v.reserve(regs.size());
    for (const Registro& reg : regs) {
        r.rotulos << TextoDoValor(reg.valores[e.chave]);
        for (int k = 0; k < campos.size(); ++k) {
            const ValorCampo v = reg.valores[campos[k]];
            const double* x = std::get_if<double>(&v);
            r.valores[k] << (x ? *x : 0.0);
        }
    }
    if (!estavaAberta)
        tabela.Close();
    return r;
}

GraficoDiscrepancias::GraficoDiscrepancias(const DefinicaoGrafico& d, const DadosGrafico& dados)
{
    setAnimationOptions(QChart::NoAnimation);
    setLocalizeNumbers(true);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setBackgroundBrush(Qt::white);
    setBackgroundRoundness(0);
    setPlotAreaBackgroundBrush(Qt::white);
    setPlotAreaBackgroundVisible(true);
    setTitle(d.titulo);
    QFont ft = titleFont();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.2);
    setTitleFont(ft);

    m_quantidade = dados.rotulos.size();
    m_barras = new QBarSeries(this);
    m_barras->setLabelsVisible(false);
    m_barras->setBarWidth(0.8);
    // Barras finas com contorno preto viram um bloco escuro: quando são muitas, o contorno é
    // de um pixel na cor da própria barra, para que a barra mais fina que um pixel ainda apareça.
    const bool comBorda = m_quantidade * d.series.size() <= MaximoBarrasComBorda;
    for (int k = 0; k < d.series.size(); ++k) {
        auto* c = new QBarSet(d.series[k].titulo);
        c->setColor(d.series[k].cor);
        c->setPen(comBorda ? QPen(Qt::black, 1) : QPen(d.series[k].cor, 0));
        if (k < dados.valores.size())
            c->append(QList<qreal>(dados.valores[k].cbegin(), dados.valores[k].cend()));
        while (c->count() < m_quantidade)
            c->append(0.0);
        m_conjuntos << c;
        m_barras->append(c);
    }
    addSeries(m_barras);

    // Eixo horizontal: todas as chaves até o limite; acima dele, uma a cada 'passo'.
    const int passo = std::max(1, (m_quantidade + MaximoRotulosEixoX - 1) / MaximoRotulosEixoX);
    int maiorRotulo = 0;
    for (int i = 0; i < m_quantidade; i += passo)
        maiorRotulo = std::max(maiorRotulo, static_cast<int>(dados.rotulos.value(i).size()));
    const int quantosRotulos = (m_quantidade + passo - 1) / passo;
    // Rótulos que não cabem lado a lado ficam de pé.
    const bool emPe = quantosRotulos * (maiorRotulo + 1) > 110;
    QAbstractAxis* eixoX = nullptr;
    if (m_quantidade <= MaximoRotulosEixoX && !emPe) {
        auto* x = new QBarCategoryAxis(this);
        x->append(dados.rotulos);
        m_rotulosVisiveis = dados.rotulos;
        eixoX = x;
    } else {
        // Rótulos de pé no eixo de categorias do Qt ficam meia categoria fora das barras e
        // perdem as pontas: cada rótulo vai no valor do centro da sua barra.
        auto* x = new QCategoryAxis(this);
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setStartValue(-0.5);
        for (int i = 0; i < m_quantidade; i += passo) {
            x->append(dados.rotulos[i], i);
            m_rotulosVisiveis << dados.rotulos[i];
        }
        x->setRange(-0.5, m_quantidade - 0.5);
        x->setGridLineVisible(false);
        eixoX = x;
    }
    if (emPe)
        eixoX->setLabelsAngle(-90);
    // Sem isso o Qt corta os rótulos ao espaço de cada categoria e só mostra "...".
    eixoX->setTruncateLabels(false);
    eixoX->setTitleText(d.tituloEixoX);
    addAxis(eixoX, Qt::AlignBottom);
    m_barras->attachAxis(eixoX);

    auto* y = new QCategoryAxis(this);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setTitleText(TituloEixoY());
    addAxis(y, Qt::AlignLeft);
    m_barras->attachAxis(y);
    m_eixoY = y;
    m_eixoYDenso = d.eixoYDenso;
    AjustarEixoY();

    legend()->setVisible(d.legendaVisivel);
    legend()->setAlignment(Qt::AlignRight);
}

void GraficoDiscrepancias::AjustarEixoY()
{
    // Escala das séries visíveis, sempre com o zero (as barras partem dele).
    double menor = 0, maior = 0;
    for (int k = 0; k < m_conjuntos.size(); ++k) {
        if (!SerieVisivel(k))
            continue;
        const QBarSet* c = m_conjuntos[k];
        for (int i = 0; i < c->count(); ++i) {
            if (!std::isfinite(c->at(i)))
                continue;
            menor = std::min(menor, c->at(i));
            maior = std::max(maior, c->at(i));
        }
    }
    if (menor == maior)
        maior = 1;
    const EscalaEixo e = EscalaAgradavel(menor, maior, m_eixoYDenso ? 12 : 6);
    // Rótulos escritos por nós nos valores exatos das marcas (o eixo numérico do Qt escreve
    // "-0,00" no zero por arredondamento).
    for (const QString& r : m_eixoY->categoriesLabels())
        m_eixoY->remove(r);
    m_eixoY->setStartValue(e.minimo - e.passo / 1000);
    const QStringList rotulos = RotulosEscala(e);
    for (int i = 0; i < rotulos.size(); ++i)
        m_eixoY->append(rotulos[i], e.minimo + i * e.passo);
    m_eixoY->setRange(e.minimo, e.maximo);
}

bool GraficoDiscrepancias::SerieVisivel(int serie) const
{
    const QBarSet* c = Conjunto(serie);
    return c && m_barras->barSets().contains(c);
}

void GraficoDiscrepancias::MostrarSerie(int serie, bool visivel)
{
    QBarSet* c = Conjunto(serie);
    if (!c || SerieVisivel(serie) == visivel)
        return;
    if (visivel) {
        int posicao = 0;
        for (int k = 0; k < serie; ++k)
            posicao += SerieVisivel(k);
        m_barras->insert(posicao, c);
    } else {
        m_barras->take(c);
        c->setParent(this); // fora das barras, o gráfico continua dono do conjunto
    }
    AjustarEixoY();
}

QImage DesenharVista(QChartView* vista, QSize tamanho)
{
    if (tamanho.isEmpty())
        tamanho = vista->size();
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    vista->render(&p, QRectF(img.rect()), vista->viewport()->rect(), Qt::IgnoreAspectRatio);
    return img;
}

QImage DesenharGrafico(QChart* grafico, QSize tamanho)
{
    QGraphicsScene cena;
    cena.addItem(grafico);
    grafico->setGeometry(QRectF(QPointF(0, 0), QSizeF(tamanho)));
    // A disposição interna do gráfico (área de plotagem, eixos) é feita por eventos adiados.
    QCoreApplication::sendPostedEvents();
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        cena.render(&p, QRectF(img.rect()), QRectF(QPointF(0, 0), QSizeF(tamanho)));
    }
    cena.removeItem(grafico);
    return img;
}

void GravarImagem(const QImage& imagem, const QString& caminho, const char* formato)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    ConferirSaida(caminho);
    // A imagem é montada na memória e gravada de uma vez: disco cheio não deixa imagem truncada.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter gravador(&buffer, formato);
        // Qualidade só para o JPEG; no PNG ela mexeria na compressão.
        if (qstrcmp(formato, "PNG") != 0)
            gravador.setQuality(90);
        if (!gravador.write(imagem))
            throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, gravador.errorString()));
    }
    try {
        gravacao::GravarArquivoAtomico(caminho, bytes);
    } catch (const gravacao::ErroGravacao& e) {
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, e.Motivo()));
    }
}

namespace {
void ImprimirVista(QChartView* vista, QPrinter& impressora)
{
    QPainter p;
    if (!p.begin(&impressora)) {
        const QString destino =
            impressora.outputFileName().isEmpty() ? impressora.printerName() : impressora.outputFileName();
        throw ErroTarvik(QStringLiteral("Não foi possível imprimir o gráfico em '%1'.").arg(destino));
    }
    p.setRenderHint(QPainter::Antialiasing);
    vista->render(&p, QRectF(p.viewport()), vista->viewport()->rect(), Qt::KeepAspectRatio);
    p.end();
}
} // namespace

JanelaGrafico::JanelaGrafico(TipoGrafico tipo, QWidget* dono) : QWidget(dono, Qt::Window), m_tipo(tipo)
{
    const DefinicaoGrafico& d = Definicao(tipo);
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

    m_visiveis = QVector<bool>(d.series.size(), true);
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
    SavePictureDialog1->setNameFilter(QStringLiteral("Imagem JPEG (*.jpg)"));
    SavePictureDialog1->selectFile(QStringLiteral("Tarvik_grafico"));

    m_escolha = EscolhaPadrao;
    m_impressao = ImpressaoPadrao;

    connect(BitBtn1, &QPushButton::clicked, this, &JanelaGrafico::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &JanelaGrafico::BitBtn2Click);

    Referencias().insert(static_cast<int>(tipo), this);
}

JanelaGrafico::~JanelaGrafico()
{
    auto& r = Referencias();
    const int k = static_cast<int>(m_tipo);
    if (r.value(k) == this)
        r.remove(k);
}

void JanelaGrafico::MostrarSerie(int serie, bool visivel)
{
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
    QRect r = frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    move(r.topLeft());
}

void JanelaGrafico::showEvent(QShowEvent* e)
{
    if (!m_centralizada) {
        m_centralizada = true;
        Centralizar();
    }
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void JanelaGrafico::FormShow()
{
    // Relê a tabela a cada vez que a janela aparece: o gráfico mostra o conteúdo de agora.
    const DefinicaoGrafico& d = Definicao(m_tipo);
    DadosGrafico dados;
    mensagens::Proteger(this, [&] { dados = LerDados(TabelaDoGrafico(m_tipo), d); });
    auto* novo = new GraficoDiscrepancias(d, dados);
    for (int k = 0; k < m_visiveis.size(); ++k)
        novo->MostrarSerie(k, m_visiveis[k]);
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
    // O nome escolhido recebe ".jpg" sempre, termine ele como terminar.
    const QString nome = escolhido + QStringLiteral(".jpg");
    mensagens::Proteger(this, [&] { GravarImagem(DesenharVista(m_vista), nome, "JPG"); });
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

QWidget* ReferenciaGrafico(TipoGrafico tipo) { return Referencias().value(static_cast<int>(tipo)).data(); }

QWidget* AbrirGrafico(QWidget* janelaAnalise, TipoGrafico tipo)
{
    QWidget* g = ReferenciaGrafico(tipo);
    if (!g || g->parentWidget() != janelaAnalise) {
        g = CriarJanela(Definicao(tipo).classe, janelaAnalise);
        if (!g)
            return nullptr;
        // Janela própria (não filha da moldura), dona = janela de análise.
        if (!g->isWindow())
            g->setWindowFlags(Qt::Window);
    }
    g->show();
    g->raise();
    g->activateWindow();
    return g;
}

} // namespace graficos
