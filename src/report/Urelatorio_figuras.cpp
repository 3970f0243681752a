#include "report/Urelatorio_figuras.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>

#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "data/Tabela.h"

namespace figuras {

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

bool Selecionada(const DescricaoAnalise& a, const SelecaoAnalises& s)
{
    if (a.secaoRelatorio)
        return s.*(a.secaoRelatorio);
    return a.secao.escrever && s.secoes.contains(a.id);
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

QVector<Figura> FigurasDaAnalise(const DescricaoAnalise& a, Registros& registros)
{
    QVector<Figura> r;
    // Qt Charts desenha numa cena gráfica, que pede a aplicação de janelas.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return r;
    if (a.grafico) {
        const auto tipo = static_cast<graficos::TipoGrafico>(a.grafico);
        const graficos::DefinicaoGrafico& d = graficos::Definicao(tipo);
        const QVector<Registro>* regs = d.tabelaNbr ? registros.Nbr() : registros.Dados();
        if (regs && !regs->isEmpty()) {
            graficos::GraficoDiscrepancias g(d,
                                             DadosDosRegistros(*regs, d.tabelaNbr ? EsquemaNbr() : EsquemaDados(), d));
            r.append({QStringLiteral("%1: %2").arg(a.titulo, d.titulo), DesenharAmpliado(&g)});
        }
    }
    return r;
}

QVector<Figura> FigurasRelatorioAcuracia(const EntradaRelatorioAcuracia& e)
{
    Registros registros(e.registrosDados, e.registrosNbr);
    QVector<Figura> r;
    for (const DescricaoAnalise& a : Analises())
        if (Selecionada(a, e.selecao))
            r += FigurasDaAnalise(a, registros);
    return r;
}

QVector<Figura> FigurasRelatorioIncra(const EntradaRelatorioIncra& e)
{
    Registros registros(e.registrosDados, {});
    QVector<Figura> r;
    for (const DescricaoAnalise& a : Analises())
        if (!a.NoRelatorioAcuracia() && !a.secaoRelatorioIncra.isEmpty())
            r += FigurasDaAnalise(a, registros);
    return r;
}

} // namespace figuras
