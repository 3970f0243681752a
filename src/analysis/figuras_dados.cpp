// Os dados das figuras de cada análise: os pontos da tabela do módulo de dados (com a situação
// de cada um) e as tolerâncias do registro de resultados da última execução.
#include <QHash>
#include <cmath>

#include "analysis/descricao_analise.h"
#include "analysis/figuras.h"
#include "analysis/incra.h"
#include "analysis/internacional.h"
#include "core/erro.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "report/resultados.h"

namespace figuras {

namespace {

// Uma cor por classe (A..D), a mesma no PEC (cheio) e no EP (tracejado).
constexpr Cor CoresClasses[4] = {cores::Verde, cores::Laranja, cores::Purpura, cores::Celeste};
// The index is shared with CoresClasses and with the pec and ep arrays, so the order A to D must
// be the same in all of them.
const char* const NomesClasses[4] = {"A", "B", "C", "D"};

// Appends to t without clearing it, PEC before EP for each class. With an empty prefixo the first
// two labels are "PEC A" and "EP A", drawn in the same colour and told apart by the last field,
// the dashed flag.
void ToleranciasPorClasse(QVector<Tolerancia>& t, const PorClasse& pec, const PorClasse& ep, const QString& prefixo)
{
    for (int c = 0; c < 4; ++c) {
        const QString classe = prefixo + QLatin1String(NomesClasses[c]);
        t << Tolerancia{QStringLiteral("PEC ") + classe, static_cast<double>(pec[c].Valor()), CoresClasses[c], false};
        t << Tolerancia{QStringLiteral("EP ") + classe, static_cast<double>(ep[c].Valor()), CoresClasses[c], true};
    }
}

// Os campos lidos de cada registro; um nome vazio não é lido.
struct CamposLeitura {
    // The callers fill this by position, so the order of the members is part of the contract: the
    // fifth name is the one that ends up in dz, whatever quantity it holds (height residual, Di or
    // Hi).
    QString e, n, de, dn, dz, exclusao, outlier;
};

// A value of another type, such as a field left without a number, counts as 0.0 instead of
// throwing, which std::get would do.
double Numero(const ValorCampo& v)
{
    const double* d = std::get_if<double>(&v);
    return d ? *d : 0.0;
}
// A field that does not hold a bool counts as false, so a flag that was not filled in neither
// excludes a point nor marks it as an outlier.
bool Logico(const ValorCampo& v)
{
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

// Resolves the field names to column indices first and walks the records afterwards, so an unknown
// field throws before the table is opened. The points come out in the order of the records,
// excluded ones included, with their situation marked.
QVector<PontoFigura> LerPontos(Tabela& t, const CamposLeitura& c)
{
    const Esquema& es = t.EsquemaTabela();
    auto indice = [&](const QString& nome) {
        // -1 stands for "not requested" and is tested before each read below. A name that was
        // requested but does not exist is an error instead, so a misspelt field cannot pass for an
        // absent one.
        if (nome.isEmpty())
            return -1;
        const int i = es.IndiceCampo(nome);
        if (i < 0)
            throw ErroTarvik(QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(nome, es.nomeTabela));
        return i;
    };
    const int iE = indice(c.e), iN = indice(c.n), iDe = indice(c.de), iDn = indice(c.dn), iDz = indice(c.dz);
    const int iExc = indice(c.exclusao), iOut = indice(c.outlier);
    // A janela de análise pode ter a tabela aberta com uma edição pendente: lê-se o que está em memória.
    const bool aberta = t.Active();
    if (!aberta)
        t.Open();
    QVector<PontoFigura> r;
    r.reserve(t.Registros().size());
    for (const Registro& reg : t.Registros()) {
        PontoFigura p;
        p.chave = TextoDoValor(reg.valores[es.chave]);
        // The position is read as a pair: with just one of the two fields requested, both
        // coordinates keep their initial values.
        if (iE >= 0 && iN >= 0) {
            p.e = Numero(reg.valores[iE]);
            p.n = Numero(reg.valores[iN]);
        }
        if (iDe >= 0)
            p.de = Numero(reg.valores[iDe]);
        if (iDn >= 0)
            p.dn = Numero(reg.valores[iDn]);
        if (iDz >= 0)
            p.dz = Numero(reg.valores[iDz]);
        // A exclusão vence o outlier, como nas cores da grade.
        if (iExc >= 0 && Logico(reg.valores[iExc]))
            p.situacao = Situacao::Excluido;
        else if (iOut >= 0 && Logico(reg.valores[iOut]))
            p.situacao = Situacao::Outlier;
        // The table has one situation per point, so it holds for plan and height alike.
        // DadosInternacional is where the two can differ.
        p.situacaoZ = p.situacao;
        r << p;
    }
    // Closes the table only if it was opened here; a table that the window already had open stays
    // as it was.
    if (!aberta)
        t.Close();
    return r;
}

// Joins two sources by key. The points of the result drive the loop, so a table record that is
// missing from the result does not appear, and a result point without a record keeps its initial
// position but still shows its discrepancies.
DadosFigura DadosInternacional(Tabela& t)
{
    DadosFigura d;
    d.planimetrica = true;
    d.altimetrica = true;
    // As posições vêm da tabela, pela chave; as discrepâncias e os grosseiros, do resultado.
    QHash<QString, QPair<double, double>> posicoes;
    for (const PontoFigura& p :
         LerPontos(t, {QStringLiteral("E_Campo"), QStringLiteral("N_Campo"), {}, {}, {}, {}, {}}))
        posicoes.insert(p.chave, {p.e, p.n});
    const ResultadoInternacional& r = ResultadoInternacionalAtual;
    for (const PontoInternacional& x : r.pontos) {
        PontoFigura p;
        p.chave = x.id;
        const auto it = posicoes.constFind(x.id);
        if (it != posicoes.constEnd()) {
            p.e = it->first;
            p.n = it->second;
        }
        p.de = static_cast<double>(x.dx);
        p.dn = static_cast<double>(x.dy);
        p.dz = static_cast<double>(x.dz);
        // Exclusion is tested before the gross error, the same precedence as in LerPontos. A point
        // with horizontal false, vertical true and grosseiroV true is Excluido in plan and Outlier
        // in height.
        p.situacao = !x.horizontal ? Situacao::Excluido : x.grosseiroH ? Situacao::Outlier : Situacao::Normal;
        p.situacaoZ = !x.vertical ? Situacao::Excluido : x.grosseiroV ? Situacao::Outlier : Situacao::Normal;
        d.pontos << p;
    }
    // The second bound protects CoresClasses, which has four entries; an empty r.pec adds no
    // circle.
    for (int c = 0; c < r.pec.size() && c < 4; ++c) {
        // section with -1 keeps the text after the last space, so a name ending in " A" becomes
        // "PEC A". A name without spaces is used whole.
        d.circulos << Tolerancia{QStringLiteral("PEC ") + r.pec[c].classe.section(QLatin1Char(' '), -1),
                                 static_cast<double>(r.pec[c].pec), CoresClasses[c], false};
        d.circulos << Tolerancia{QStringLiteral("EP ") + r.pec[c].classe.section(QLatin1Char(' '), -1),
                                 static_cast<double>(r.pec[c].ep), CoresClasses[c], true};
    }
    if (r.executado && r.nssdaAcuraciaR > 0)
        d.circulos << Tolerancia{QStringLiteral("NSSDA 95 %"), static_cast<double>(r.nssdaAcuraciaR), cores::Preto,
                                 false};
    if (r.executado && r.nssdaAcuraciaZ > 0)
        d.limitesZ << Tolerancia{QStringLiteral("NSSDA 95 %"), static_cast<double>(r.nssdaAcuraciaZ), cores::Preto,
                                 false};
    return d;
}

} // namespace

// Chooses fields, flags and tolerances by the analysis id. Plan tolerances go to circulos and
// height or distance ones to limitesZ. In the Decreto and NBR branches the points are read even
// before the analysis has run; only the tolerances wait for Executada.
DadosFigura DadosDaAnalise(const DescricaoAnalise& a)
{
    if (!dm)
        throw ErroTarvik(QStringLiteral("Nenhum projeto aberto: não há pontos para a figura."));
    Tabela& t = a.tabela();
    const QString posE = QStringLiteral("E_Campo"), posN = QStringLiteral("N_Campo");
    DadosFigura d;
    if (a.id == QLatin1String("decreto-planimetria")) {
        d.planimetrica = true;
        d.pontos = LerPontos(
            t, {posE, posN, campos::ResiduoE, campos::ResiduoN, {}, campos::Exclusao, campos::Grosseiro});
        if (ResultadoDecretoPlanimetria.Executada)
            ToleranciasPorClasse(d.circulos, ResultadoDecretoPlanimetria.Pec, ResultadoDecretoPlanimetria.Ep, {});
    } else if (a.id == QLatin1String("incra")) {
        // O INCRA usa todos os registros e não marca outliers.
        d.planimetrica = true;
        d.pontos = LerPontos(t, {posE, posN, campos::ResiduoE, campos::ResiduoN, {}, {}, {}});
        // The colours repeat after the third limit type, since k is reduced modulo 3: a fourth
        // type would be green again. These circles do not depend on the analysis having run.
        const Cor c[3] = {cores::Verde, cores::Laranja, cores::Purpura};
        int k = 0;
        for (const TipoLimiteIncra& l : TiposLimiteIncra())
            d.circulos << Tolerancia{l.resultado, static_cast<double>(l.tolerancia.Valor()), c[k++ % 3], false};
    } else if (a.id == QLatin1String("decreto-altimetria")) {
        d.altimetrica = true;
        d.pontos = LerPontos(t, {posE, posN, {}, {}, campos::ResiduoH, campos::ExcAlt, campos::Grosseiro});
        if (ResultadoDecretoAltimetria.Executada)
            ToleranciasPorClasse(d.limitesZ, ResultadoDecretoAltimetria.Pec, ResultadoDecretoAltimetria.Ep, {});
    } else if (a.id == QLatin1String("nbr-planimetria")) {
        d.altimetrica = true;
        d.nomeZ = QStringLiteral("Di");
        d.tituloZ = QStringLiteral("Discrepância da distância (m)");
        // No E or N field is requested here, so these points have no map position, just the value
        // in dz and the situation.
        d.pontos = LerPontos(t, {{}, {}, {}, {}, campos::Di, campos::ExclusaoNbr, campos::Grosseiro});
        if (ResultadoNbrPlanimetria.Executada)
            d.limitesZ << Tolerancia{QStringLiteral("PEP"), static_cast<double>(ResultadoNbrPlanimetria.Tolerancia),
                                     cores::Vermelhao, false};
    } else if (a.id == QLatin1String("nbr-altimetria")) {
        d.altimetrica = true;
        d.nomeZ = QStringLiteral("Hi");
        d.tituloZ = QStringLiteral("Discrepância altimétrica (m)");
        d.pontos = LerPontos(t, {{}, {}, {}, {}, campos::Hi, campos::ExcAlt, campos::Grosseiro});
        if (ResultadoNbrAltimetria.Executada)
            d.limitesZ << Tolerancia{QStringLiteral("PEA"), static_cast<double>(ResultadoNbrAltimetria.Tolerancia),
                                     cores::Vermelhao, false};
    } else if (a.id == QLatin1String("padroes-internacionais")) {
        d = DadosInternacional(t);
    } else {
        throw ErroTarvik(QStringLiteral("A análise '%1' não tem figuras.").arg(a.id));
    }
    // Set after the branches because the international one replaces the whole of d, which would
    // discard an id or title assigned earlier.
    d.analise = a.id;
    d.titulo = a.titulo;
    return d;
}

} // namespace figuras
