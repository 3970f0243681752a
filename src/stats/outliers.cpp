/*
 * Flags records whose discrepancy lies beyond a limit and turns those flags into exclusions, or
 * clears the exclusions. Marking copies the table columns into two vectors sharing the record
 * index, classifies them without touching the table, then writes Grosseiro back in a batch. The
 * exclusion sweep trusts the stored Grosseiro, so it acts on whatever the last marking left there.
 */
#include "stats/outliers.h"

#include <QVarLengthArray>
#include <vector>

#include "core/erro.h"
#include "core/paralelo.h"
#include "data/Tabela.h"

namespace {

Fixo4 Absoluto(Fixo4 v) { return Fixo4::DeBruto(v.Bruto() < 0 ? -v.Bruto() : v.Bruto()); }

// A negative index means the schema lacks the field. Callers check before changing any record, and
// MarcarOutliers later uses the indices without testing their sign.
void ExigirCampo(const Tabela& t, const QString& campo)
{
    if (t.EsquemaTabela().IndiceCampo(campo) < 0)
        throw ErroTarvik(
            QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(campo, t.EsquemaTabela().nomeTabela));
}

// Grava o lógico só quando muda (nulo conta como mudança), para não sujar a tabela à toa.
bool DefinirLogico(Tabela& t, const QString& campo, bool valor)
{
    if (!t.IsNull(campo) && t.AsBoolean(campo) == valor)
        return false;
    t.Edit();
    t.SetBoolean(campo, valor);
    t.Post();
    return true;
}

void AbrirSePreciso(Tabela& t)
{
    if (!t.Active())
        t.Open();
}

} // namespace

// With fator 3, EP 0.1667 and mean -0.0200, the limit is 0.5001, or 0.5201 with usarMedia. The
// product stays in long double until the final De.
Fixo4 LimiteOutlier(Fixo4 media, Fixo4 epReferencia, Fixo4 fator, bool usarMedia)
{
    const long double parcela = fator.Valor() * epReferencia.Valor();
    if (usarMedia)
        return Fixo4::De(Absoluto(media).Valor() + parcela);
    return Fixo4::De(parcela);
}

Fixo4 LimiteOutlier(Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes)
{
    return LimiteOutlier(media, epReferencia, opcoes.FatorOutlier, opcoes.UsarMediaDiscrepancias);
}

ResultadoOutliers MarcarOutliers(Tabela& tabela, const QString& campoDiscrepancia, const QString& campoExclusao,
                                 Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes)
{
    AbrirSePreciso(tabela);
    ExigirCampo(tabela, campoDiscrepancia);
    ExigirCampo(tabela, campoExclusao);
    ExigirCampo(tabela, campos::Grosseiro);
    const Esquema& e = tabela.EsquemaTabela();
    const int iDisc = e.IndiceCampo(campoDiscrepancia);
    const int iExc = e.IndiceCampo(campoExclusao);

    // Uma passada pelos registros lê a discrepância e a exclusão de cada um; o Grosseiro de cada
    // um (excluídos também são marcados, mas só os que participam entram na contagem) é gravado
    // de uma vez.
    tabela.First(); // termina uma edição pendente antes de contar os registros
    const QVector<Registro>& regs = tabela.Registros();
    const std::size_t total = size_t(regs.size());
    std::vector<Fixo4> discrepancias(total);
    // One char per record, not vector<bool>, whose packed bits would make parallel parts write to
    // the same memory.
    std::vector<char> excluidos(total);
    // Each part writes only indices from ini up to fim and has its own pos buffer, so no lock is
    // needed.
    ParaleloPara(total, Tabela::RegistrosPorParte, [&](std::size_t ini, std::size_t fim) {
        QVarLengthArray<qsizetype, 32> pos;
        for (std::size_t i = ini; i < fim; ++i) {
            const ValoresRegistro& v = regs[qsizetype(i)].valores;
            pos.resize(v.size());
            v.Posicoes(pos.data());
            double valor = 0.0;
            // A record may hold fewer values than the schema. A missing discrepancy then counts as
            // 0, like a null one, and a missing exclusion as not excluded.
            if (iDisc < v.size()) {
                const ValoresRegistro::Tipo tipo = v.TipoNa(pos[iDisc]);
                valor = tipo == ValoresRegistro::Tipo::Numero ? v.NumeroNa(pos[iDisc])
                        : tipo == ValoresRegistro::Tipo::Nulo ? 0.0
                                                              : NumeroDoValor(v.at(iDisc));
            }
            discrepancias[i] = Fixo4::DeDouble(valor);
            excluidos[i] = iExc < v.size() && v.LogicoNa(pos[iExc]);
        }
    });
    Tabela::Coluna grosseiro;
    grosseiro.campo = e.IndiceCampo(campos::Grosseiro);
    // Fills grosseiro.logicos as a side effect, so it must run before the column is moved into
    // DefinirColunas.
    const ResultadoOutliers r =
        ClassificarOutliers(discrepancias, excluidos, media, epReferencia, opcoes, grosseiro.logicos);
    {
        Tabela::Lote lote(tabela);
        // Grava o lógico só quando muda (nulo conta como mudança), para não sujar a tabela à toa.
        tabela.DefinirColunas({std::move(grosseiro)}, false);
    }
    tabela.First();
    return r;
}

ResultadoOutliers ClassificarOutliers(std::span<const Fixo4> discrepancias, std::span<const char> excluidos,
                                      Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes, std::vector<char>& marcas)
{
    ResultadoOutliers r;
    r.LimiteOutlier = LimiteOutlier(media, epReferencia, opcoes);
    marcas.assign(discrepancias.size(), 0);
    for (std::size_t i = 0; i < discrepancias.size(); ++i) {
        // With a limit of 0.5001, -0.5001 stays unmarked and -0.5002 is marked.
        const bool fora = Absoluto(discrepancias[i]) > r.LimiteOutlier;
        marcas[i] = fora;
        // Records past the end of excluidos count as participating.
        if (fora && !(i < excluidos.size() && excluidos[i]))
            ++r.OutliersDetectados;
    }
    return r;
}

int ExcluirOutliersMarcados(Tabela& tabela, const QString& campoExclusao)
{
    AbrirSePreciso(tabela);
    ExigirCampo(tabela, campoExclusao);
    ExigirCampo(tabela, campos::Grosseiro);
    int mudados = 0;
    {
        Tabela::Lote lote(tabela);
        // Records already excluded don't change and aren't counted, so an immediate second run
        // returns 0.
        for (tabela.First(); !tabela.Eof(); tabela.Next())
            if (tabela.AsBoolean(campos::Grosseiro) && DefinirLogico(tabela, campoExclusao, true))
                ++mudados;
    }
    tabela.First();
    return mudados;
}

int DesmarcarTodasExclusoes(Tabela& tabela, const QString& campoExclusao)
{
    AbrirSePreciso(tabela);
    ExigirCampo(tabela, campoExclusao);
    int mudados = 0;
    {
        Tabela::Lote lote(tabela);
        for (tabela.First(); !tabela.Eof(); tabela.Next()) {
            // Must be read before DefinirLogico overwrites it.
            const bool eraExcluido = tabela.AsBoolean(campoExclusao);
            // DefinirLogico comes first so that nulls also become false. Records holding true,
            // null and false all end up false, but only the first is counted.
            if (DefinirLogico(tabela, campoExclusao, false) && eraExcluido)
                ++mudados;
        }
    }
    tabela.First();
    return mudados;
}

DestaqueLinha DestaqueDaLinha(bool grosseiro, bool excluido)
{
    // Marking flags excluded records too, so both arguments can be true; this test has to come
    // first.
    if (excluido)
        return DestaqueLinha::Excluido;
    if (grosseiro)
        return DestaqueLinha::Outlier;
    return DestaqueLinha::Padrao;
}
