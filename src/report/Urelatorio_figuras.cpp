#include "report/Urelatorio_figuras.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>

#include "analysis/Udesenho_figura.h"
#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/figuras.h"
#include "analysis/graficos.h"
#include "core/erro.h"
#include "data/Tabela.h"

namespace relatorio_figuras {

namespace {

// O gráfico é montado no tamanho em que lê bem e desenhado ampliado: letras e barras na
// proporção da tela, com pontos de sobra para a impressão.
constexpr QSize kTamanhoGrafico(820, 440);
constexpr double kAmpliacao = 3;

QImage DesenharAmpliado(QChart* grafico)
{
    QGraphicsScene cena;
    cena.addItem(grafico);
    grafico->setGeometry(QRectF(QPointF(0, 0), QSizeF(kTamanhoGrafico)));
    QCoreApplication::sendPostedEvents();
    QImage img(kTamanhoGrafico * kAmpliacao, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        cena.render(&p, QRectF(img.rect()), QRectF(QPointF(0, 0), QSizeF(kTamanhoGrafico)));
    }
    cena.removeItem(grafico);
    return img;
}

// Os valores do gráfico tirados dos registros: a chave e os campos das séries (vazio = 0).
graficos::DadosGrafico DadosDosRegistros(const QVector<Registro>& regs, const Esquema& e,
                                         const graficos::DefinicaoGrafico& d)
{
    QVector<int> campos;
    for (const graficos::SerieGrafico& s : d.series)
        campos << e.IndiceCampo(s.campo);
    graficos::DadosGrafico r;
    r.valores.resize(campos.size());
    r.rotulos.reserve(regs.size());
    for (const Registro& reg : regs) {
        r.rotulos << TextoDoValor(reg.valores.at(e.chave));
        for (int k = 0; k < campos.size(); ++k) {
            const ValorCampo v = campos[k] >= 0 ? reg.valores.at(campos[k]) : ValorCampo();
            const double* x = std::get_if<double>(&v);
            r.valores[k] << (x ? *x : 0.0);
        }
    }
    return r;
}

// As figuras dos pontos: desenhadas no tamanho em que leem bem (o da tela) e ampliadas, como
// o gráfico de barras.
constexpr QSizeF kTamanhoFigura(1000, 600);
// 2000 × 1200 pixels na largura do texto (~17 cm): 300 pontos por polegada, a resolução de impressão.
constexpr double kAmpliacaoFigura = 2;

QImage DesenharFiguraAmpliada(const figuras::Figura& f)
{
    QImage img((kTamanhoFigura * kAmpliacaoFigura).toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kAmpliacaoFigura, kAmpliacaoFigura);
    figuras::DesenharFigura(p, figuras::Preparar(f, kTamanhoFigura), kTamanhoFigura);
    return img;
}

} // namespace

const QVector<Registro>* Registros::Dados()
{
    if (!m_dados && m_fonteDados)
        m_dados = m_fonteDados();
    return m_dados ? &*m_dados : nullptr;
}

const QVector<Registro>* Registros::Nbr()
{
    if (!m_nbr && m_fonteNbr)
        m_nbr = m_fonteNbr();
    return m_nbr ? &*m_nbr : nullptr;
}

QVector<FiguraRelatorio> FigurasDaAnalise(const DescricaoAnalise& a, Registros& registros)
{
    QVector<FiguraRelatorio> r;
    // Qt Charts desenha numa cena gráfica, que pede a aplicação de janelas.
    if (a.grafico && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const auto tipo = static_cast<graficos::TipoGrafico>(a.grafico);
        const graficos::DefinicaoGrafico& d = graficos::Definicao(tipo);
        graficos::DadosGrafico dados;
        if (d.doResultado) {
            dados = graficos::LerValores(tipo);
        } else if (const QVector<Registro>* regs = d.tabelaNbr ? registros.Nbr() : registros.Dados()) {
            dados = DadosDosRegistros(*regs, d.tabelaNbr ? EsquemaNbr() : EsquemaDados(), d);
        }
        if (!dados.rotulos.isEmpty()) {
            dados.tolerancias = graficos::ToleranciasDaAnalise(a.id);
            graficos::GraficoDiscrepancias g(d, dados);
            r.append({QStringLiteral("%1: %2").arg(a.titulo, d.titulo), DesenharAmpliado(&g)});
        }
    }
    // As outras figuras leem a tabela aberta e o resultado da última execução, como a janela.
    const QVector<figuras::TipoFigura> tipos = [&] {
        QVector<figuras::TipoFigura> t;
        for (const figuras::TipoFigura x : a.figuras)
            if (x != figuras::TipoFigura::Barras)
                t << x;
        return t;
    }();
    if (tipos.isEmpty())
        return r;
    figuras::DadosFigura dados;
    try {
        dados = figuras::DadosDaAnalise(a);
    } catch (const ErroTarvik&) {
        return r; // sem projeto aberto não há pontos a desenhar
    }
    for (const figuras::TipoFigura t : figuras::TiposPossiveis(tipos, dados)) {
        const figuras::Figura f = figuras::MontarFigura(t, dados);
        if (!f.paineis.isEmpty())
            r.append({QStringLiteral("%1: %2").arg(a.titulo, figuras::LegendaTipo(t)), DesenharFiguraAmpliada(f)});
    }
    return r;
}

QVector<FiguraRelatorio> FigurasRelatorioAcuracia(const EntradaRelatorioAcuracia& e)
{
    Registros registros(e.registrosDados, e.registrosNbr);
    QVector<FiguraRelatorio> r;
    for (const DescricaoAnalise& a : Analises())
        if (e.selecao.Contem(a.id))
            r += FigurasDaAnalise(a, registros);
    return r;
}

QVector<FiguraRelatorio> FigurasRelatorioIncra(const EntradaRelatorioIncra& e)
{
    Registros registros(e.registrosDados, {});
    QVector<FiguraRelatorio> r;
    for (const DescricaoAnalise& a : Analises())
        if (!a.NoRelatorioAcuracia() && !a.secaoRelatorioIncra.isEmpty())
            r += FigurasDaAnalise(a, registros);
    return r;
}

} // namespace relatorio_figuras
