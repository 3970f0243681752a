#include "analysis/graficos.h"

#include <algorithm>
#include <cmath>

#include "core/erro.h"
#include "data/Tdm.h"

namespace graficos {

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

EscalaEixo EscalaVertical(const QVector<const QVector<double>*>& series, bool denso)
{
    double menor = 0, maior = 0;
    for (const QVector<double>* s : series) {
        if (!s)
            continue;
        for (const double v : *s) {
            if (!std::isfinite(v))
                continue;
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
    }
    if (menor == maior)
        maior = 1;
    return EscalaAgradavel(menor, maior, denso ? 12 : 6);
}

bool BarrasComBorda(int registros, int series) { return registros * series <= MaximoBarrasComBorda; }

EixoHorizontal DisporEixoX(const QStringList& rotulos)
{
    const int quantidade = rotulos.size();
    const int passo = std::max(1, (quantidade + MaximoRotulosEixoX - 1) / MaximoRotulosEixoX);
    int maiorRotulo = 0;
    for (int i = 0; i < quantidade; i += passo)
        maiorRotulo = std::max(maiorRotulo, static_cast<int>(rotulos.value(i).size()));
    const int quantosRotulos = (quantidade + passo - 1) / passo;
    EixoHorizontal e;
    e.emPe = quantosRotulos * (maiorRotulo + 1) > 110;
    e.porCategoria = quantidade <= MaximoRotulosEixoX && !e.emPe;
    for (int i = 0; i < quantidade; i += passo) {
        e.posicoes << i;
        e.rotulos << rotulos[i];
    }
    return e;
}

const DefinicaoGrafico& Definicao(TipoGrafico tipo)
{
    static const QVector<DefinicaoGrafico> definicoes = [] {
        const QString pontos = QStringLiteral("elementos de análise (pontos)");
        const QString dasDiscrepancias = QStringLiteral("Gráfico das Discrepâncias");
        const QString vermelho = QStringLiteral("#ff0000");
        QVector<DefinicaoGrafico> d(4);
        d[0] = {QStringLiteral("TFgrafico1"),
                QStringLiteral("Gráfico das Discrepâncias"),
                QStringLiteral("Gráfico das discrepâncias posicionais planimétricas"),
                pontos,
                false,
                {{QStringLiteral("Este (m)"), QStringLiteral("Residuo_E"), QStringLiteral("#ffff80")},
                 {QStringLiteral("Norte (m)"), QStringLiteral("Residuo_N"), QStringLiteral("#00b700")},
                 {QStringLiteral("Posicional (m)"), QStringLiteral("Residuo_Abs"), vermelho}},
                true,
                false};
        d[1] = {QStringLiteral("TFgrafico2"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias planimétricas"),
                QStringLiteral("elementos de análise (distâncias)"),
                true,
                {{QStringLiteral("Discrepâncias - Distâncias"), QStringLiteral("Di"), vermelho}},
                false,
                true};
        d[2] = {QStringLiteral("TFgrafico3"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias posicionais altimétricas"),
                pontos,
                false,
                {{QStringLiteral("Discrepâncias"), QStringLiteral("Residuo_H"), vermelho}},
                false,
                false};
        d[3] = {QStringLiteral("TFgrafico4"),
                dasDiscrepancias,
                QStringLiteral("Gráfico das discrepâncias altimétricas"),
                QStringLiteral("elementos de análise (pontos cotados)"),
                true,
                {{QStringLiteral("Discrepâncias altimétricas - NBR"), QStringLiteral("Hi"), vermelho}},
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

} // namespace graficos
