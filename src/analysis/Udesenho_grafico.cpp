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
#include <QPainter>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"

namespace graficos {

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
    const bool comBorda = BarrasComBorda(m_quantidade, d.series.size());
    for (int k = 0; k < d.series.size(); ++k) {
        const QColor cor(d.series[k].cor);
        auto* c = new QBarSet(d.series[k].titulo);
        c->setColor(cor);
        c->setPen(comBorda ? QPen(Qt::black, 1) : QPen(cor, 0));
        QVector<double> v = k < dados.valores.size() ? dados.valores[k] : QVector<double>();
        while (v.size() < m_quantidade)
            v.append(0.0);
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
    QVector<const QVector<double>*> visiveis;
    for (int k = 0; k < m_conjuntos.size(); ++k)
        if (SerieVisivel(k))
            visiveis << &m_valores[k];
    const EscalaEixo e = EscalaVertical(visiveis, m_eixoYDenso);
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
            throw ErroTarvik(
                QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, gravador.errorString()));
    }
    try {
        gravacao::GravarArquivoAtomico(caminho, bytes);
    } catch (const gravacao::ErroGravacao& e) {
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.").arg(nome, e.Motivo()));
    }
}

} // namespace graficos
