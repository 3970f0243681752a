#include "analysis/Udesenho_grafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"

namespace graficos {

namespace {

QPen CanetaTolerancia(const LinhaTolerancia& t)
{
    QPen caneta{QColor(t.cor), 2};
    caneta.setCosmetic(true);
    if (t.tracejada)
        caneta.setStyle(Qt::DashLine);
    return caneta;
}

// Marcas redondas do eixo da linha: de 10 em 10 % dos pontos.
QCategoryAxis* EixoPorcentagem(QObject* pai)
{
    auto* x = new QCategoryAxis(pai);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setStartValue(0);
    for (int p = 0; p <= 100; p += 10)
        x->append(QString::number(p), p);
    x->setRange(0, 100);
    return x;
}

} // namespace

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
    m_forma = FormaPara(m_quantidade);
    m_eixoYDenso = d.eixoYDenso;
    m_legendaSeries = d.legendaVisivel;
    for (const LinhaTolerancia& t : dados.tolerancias)
        if (std::isfinite(t.valor) && t.valor > 0)
            m_tolerancias << t;
    for (const SerieGrafico& s : d.series)
        m_titulos << s.titulo;
    m_visiveis = QVector<bool>(d.series.size(), true);

    auto* y = new QCategoryAxis(this);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y->setTitleText(TituloEixoY());
    m_eixoY = y;

    if (m_forma == FormaGrafico::Barras)
        MontarBarras(d, dados);
    else
        MontarLinhas(d, dados);
    AjustarEixoY();

    // Embaixo, a legenda não tira largura dos rótulos do eixo horizontal.
    legend()->setAlignment(Qt::AlignBottom);
    ArrumarLegenda();
}

void GraficoDiscrepancias::MontarBarras(const DefinicaoGrafico& d, const DadosGrafico& dados)
{
    m_barras = new QBarSeries(this);
    m_barras->setLabelsVisible(false);
    m_barras->setBarWidth(0.8);
    // Barras finas com contorno preto viram um bloco escuro: quando são muitas, o contorno é
    // de um pixel na cor da própria barra, para que a barra mais fina que um pixel ainda apareça.
    const bool comBorda = BarrasComBorda(m_quantidade, d.series.size());
    for (int k = 0; k < d.series.size(); ++k) {
        const QColor cor(d.series[k].cor);
        auto* c = new QBarSet(d.series[k].titulo);
        c->setColor(cor);
        c->setPen(comBorda ? QPen(Qt::black, 1) : QPen(cor, 0));
        QVector<double> v = k < dados.valores.size() ? dados.valores[k] : QVector<double>();
        while (v.size() < m_quantidade)
            v.append(0.0);
        v.resize(m_quantidade);
        for (const double x : v)
            m_toleranciasNegativas |= x < 0;
        c->append(QList<qreal>(v.cbegin(), v.cend()));
        m_valores << v;
        m_conjuntos << c;
        m_barras->append(c);
    }
    addSeries(m_barras);

    const EixoHorizontal disposicao = DisporEixoX(dados.rotulos);
    QAbstractAxis* eixoX = nullptr;
    if (disposicao.porCategoria) {
        auto* x = new QBarCategoryAxis(this);
        x->append(dados.rotulos);
        eixoX = x;
    } else {
        // Rótulos de pé no eixo de categorias do Qt ficam meia categoria fora das barras e
        // perdem as pontas: cada rótulo vai no valor do centro da sua barra.
        auto* x = new QCategoryAxis(this);
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setStartValue(-0.5);
        for (int i = 0; i < disposicao.posicoes.size(); ++i)
            x->append(disposicao.rotulos[i], disposicao.posicoes[i]);
        x->setRange(-0.5, m_quantidade - 0.5);
        x->setGridLineVisible(false);
        eixoX = x;
    }
    m_rotulosVisiveis = disposicao.rotulos;
    if (disposicao.emPe)
        eixoX->setLabelsAngle(-90);
    // Sem isso o Qt corta os rótulos ao espaço de cada categoria e só mostra "...".
    eixoX->setTruncateLabels(false);
    eixoX->setTitleText(d.tituloEixoX);
    addAxis(eixoX, Qt::AlignBottom);
    addAxis(m_eixoY, Qt::AlignLeft);
    m_barras->attachAxis(eixoX);
    m_barras->attachAxis(m_eixoY);
    MontarTolerancias(eixoX, -0.5, m_quantidade - 0.5, m_toleranciasNegativas);
}

void GraficoDiscrepancias::MontarLinhas(const DefinicaoGrafico& d, const DadosGrafico& dados)
{
    QCategoryAxis* x = EixoPorcentagem(this);
    x->setTitleText(TituloEixoXLinha());
    addAxis(x, Qt::AlignBottom);
    addAxis(m_eixoY, Qt::AlignLeft);
    for (int k = 0; k < d.series.size(); ++k) {
        QVector<double> v = k < dados.valores.size() ? dados.valores[k] : QVector<double>();
        v.resize(m_quantidade); // registros sem valor: erro 0
        m_valores << OrdenadosPeloErro(v);
        auto* l = new QLineSeries(this);
        l->setName(d.series[k].titulo);
        QPen caneta{QColor(d.series[k].cor), 2};
        caneta.setCosmetic(true);
        l->setPen(caneta);
        addSeries(l);
        l->attachAxis(x);
        l->attachAxis(m_eixoY);
        m_linhas << l;
    }
    MontarTolerancias(x, 0, 100, false);
    // Largura provisória; a primeira disposição do gráfico refaz com a da área de plotagem.
    Reduzir(800);
    connect(this, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        const int largura = std::max(1, static_cast<int>(std::ceil(area.width())));
        if (largura != m_larguraReducao)
            Reduzir(largura);
    });
}

void GraficoDiscrepancias::MontarTolerancias(QAbstractAxis* eixoX, double inicio, double fim, bool negativas)
{
    for (const LinhaTolerancia& t : m_tolerancias) {
        for (const double sinal : {1.0, -1.0}) {
            if (sinal < 0 && !negativas)
                continue;
            auto* l = new QLineSeries(this);
            l->setName(t.rotulo);
            l->setPen(CanetaTolerancia(t));
            l->append(inicio, sinal * t.valor);
            l->append(fim, sinal * t.valor);
            addSeries(l);
            l->attachAxis(eixoX);
            l->attachAxis(m_eixoY);
            m_linhasTolerancia << l;
        }
    }
}

void GraficoDiscrepancias::Reduzir(int largura)
{
    m_larguraReducao = largura;
    for (int k = 0; k < m_linhas.size(); ++k) {
        const QVector<QPointF> reduzidos = ReduzirPorColuna(m_valores[k], largura);
        QList<QPointF> pontos;
        pontos.reserve(reduzidos.size());
        for (const QPointF& p : reduzidos)
            pontos << QPointF(PorcentagemDoIndice(p.x(), m_quantidade), p.y());
        m_linhas[k]->replace(pontos);
    }
}

int GraficoDiscrepancias::PontosDesenhados() const
{
    int n = 0;
    for (const QLineSeries* l : m_linhas)
        n += l->count();
    return n;
}

void GraficoDiscrepancias::ArrumarLegenda()
{
    // Sem séries na legenda da definição, ela só aparece para nomear as tolerâncias; a linha
    // de -valor repete a de +valor e fica fora dela.
    const bool visivel = m_legendaSeries || !m_tolerancias.isEmpty();
    legend()->setVisible(visivel);
    if (!visivel)
        return;
    const auto esconder = [this](QAbstractSeries* s) {
        for (QLegendMarker* m : legend()->markers(s))
            m->setVisible(false);
    };
    if (!m_legendaSeries) {
        if (m_barras)
            esconder(m_barras);
        for (QLineSeries* l : m_linhas)
            esconder(l);
    }
    // Linhas aparecem na legenda como linha (tracejada a do EP); barras, como retângulo.
    for (QLineSeries* l : m_linhas + m_linhasTolerancia)
        for (QLegendMarker* m : legend()->markers(l))
            m->setShape(QLegend::MarkerShapeFromSeries);
    for (int i = 1; i < m_linhasTolerancia.size(); ++i)
        if (m_linhasTolerancia[i]->name() == m_linhasTolerancia[i - 1]->name())
            esconder(m_linhasTolerancia[i]);
}

void GraficoDiscrepancias::AjustarEixoY()
{
    QVector<const QVector<double>*> visiveis;
    for (int k = 0; k < m_valores.size(); ++k)
        if (SerieVisivel(k))
            visiveis << &m_valores[k];
    QVector<double> incluir;
    for (const LinhaTolerancia& t : m_tolerancias) {
        incluir << t.valor;
        if (m_toleranciasNegativas)
            incluir << -t.valor;
    }
    const EscalaEixo e = EscalaVertical(visiveis, m_eixoYDenso, incluir);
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
    if (serie < 0 || serie >= m_visiveis.size())
        return false;
    return m_visiveis[serie];
}

void GraficoDiscrepancias::MostrarSerie(int serie, bool visivel)
{
    if (serie < 0 || serie >= m_visiveis.size() || m_visiveis[serie] == visivel)
        return;
    if (m_forma == FormaGrafico::Linha) {
        m_visiveis[serie] = visivel;
        m_linhas[serie]->setVisible(visivel);
    } else {
        QBarSet* c = m_conjuntos[serie];
        if (visivel) {
            int posicao = 0;
            for (int k = 0; k < serie; ++k)
                posicao += SerieVisivel(k);
            m_barras->insert(posicao, c);
        } else {
            m_barras->take(c);
            c->setParent(this); // fora das barras, o gráfico continua dono do conjunto
        }
        m_visiveis[serie] = visivel;
    }
    AjustarEixoY();
    ArrumarLegenda();
}

void DesenharGrafico(QChart* grafico, QPainter& pintor, const QRectF& destino)
{
    pintor.setRenderHint(QPainter::Antialiasing);
    if (QGraphicsScene* cena = grafico->scene()) {
        cena->render(&pintor, destino, grafico->sceneBoundingRect(), Qt::IgnoreAspectRatio);
        return;
    }
    QGraphicsScene cena;
    cena.addItem(grafico);
    const QRectF area(QPointF(0, 0), destino.size());
    grafico->setGeometry(area);
    // A disposição interna do gráfico (área de plotagem, eixos) é feita por eventos adiados.
    QCoreApplication::sendPostedEvents();
    cena.render(&pintor, destino, area);
    cena.removeItem(grafico);
}

QImage DesenharGrafico(QChart* grafico, QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DesenharGrafico(grafico, p, QRectF(img.rect()));
    return img;
}

namespace {

[[noreturn]] void FalhaGravacao(const QString& caminho, const QString& motivo)
{
    throw ErroTarvik(
        QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(QDir::toNativeSeparators(caminho), motivo));
}

void GravarBytes(const QString& caminho, const QByteArray& bytes)
{
    try {
        gravacao::GravarArquivoAtomico(caminho, bytes);
    } catch (const gravacao::ErroGravacao& e) {
        FalhaGravacao(caminho, e.Motivo());
    }
}

} // namespace

void GravarDesenho(const Desenho& desenho, QSize tamanho, const QString& caminho, FormatoGrafico formato)
{
    ConferirSaida(caminho);
    if (formato == FormatoGrafico::Png || formato == FormatoGrafico::Jpeg) {
        QImage img(tamanho, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            desenho(p, QRectF(img.rect()));
        }
        GravarImagem(img, caminho, formato == FormatoGrafico::Png ? "PNG" : "JPG");
        return;
    }
    // Vetoriais: montados na memória e gravados de uma vez, como as imagens.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area(QPointF(0, 0), QSizeF(tamanho));
    if (formato == FormatoGrafico::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(tamanho);
        svg.setResolution(96); // o tamanho físico é o da tela, como o do PDF
        svg.setViewBox(area);
        svg.setTitle(QStringLiteral("Tarvik - gráfico das discrepâncias"));
        QPainter p;
        if (!p.begin(&svg))
            FalhaGravacao(caminho, QStringLiteral("o desenho SVG não pôde ser iniciado"));
        p.fillRect(area, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        desenho(p, area);
        p.end();
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Tarvik"));
        pdf.setTitle(QStringLiteral("Gráfico das discrepâncias"));
        // Uma página do tamanho do gráfico, sem margens, a 96 pontos por polegada da tela.
        pdf.setResolution(96);
        pdf.setPageSize(QPageSize(QSizeF(tamanho) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&pdf))
            FalhaGravacao(caminho, QStringLiteral("o documento PDF não pôde ser iniciado"));
        const QRectF pagina(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
        p.fillRect(pagina, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        desenho(p, pagina);
        p.end();
    }
    buffer.close();
    GravarBytes(caminho, bytes);
}

FormatoGrafico GravarGraficoBarras(QChart* grafico, QSize tamanho, const QString& caminho)
{
    const FormatoGrafico f = FormatoPeloNome(caminho);
    GravarDesenho([grafico](QPainter& p, const QRectF& r) { DesenharGrafico(grafico, p, r); }, tamanho, caminho, f);
    return f;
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
            throw ErroTarvik(
                QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, gravador.errorString()));
    }
    GravarBytes(caminho, bytes);
}

} // namespace graficos
