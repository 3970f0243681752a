/*
 * Assembles the accuracy report by walking the registered analyses and calling the section
 * functions each one supplies. EntradaRelatorioAtual first gathers options, result copies and
 * table readers into one entry. DocumentoRelatorioAcuracia then writes the heading, the section of
 * each selected analysis and, for the complete type, the general information and the discrepancy
 * tables, grouped by point table.
 */
#include "report/relatorio_acuracia.h"

#include <QStringList>
#include <algorithm>

#include "analysis/descricao_analise.h"
#include "core/erro.h"
#include "data/Tdm.h"

using rtf::Documento;

namespace {

// ---------------------------------------------------------------- cabeçalho

void Cabecalho(Documento& d, const EntradaRelatorioAcuracia& e)
{
    cabecalho::Abertura(d);
    d.Linha({"\\b0\\fs22 Avaliação do Padrão de Acurácia Posicional em Dados Espaciais\\par"});
    d.Linha({"\\par"});
    d.Linha({"\\b\\fs32 RELATÓRIO DE PROCESSAMENTO\\par"});
    if (e.tipo == TipoRelatorio::Completo)
        d.Linha({"\\b0\\fs22 (completo)\\par"});
    else
        d.Linha({"\\b0\\fs22 (simplificado)\\par"});
    d.Linha({rtf::Sublinhado(), "\\par"});
    cabecalho::DadosDoProduto(d, e.dados);
}

void TabelaDiscrepancias(Documento& d, const char* titulo, const char* cabecalhoColunas, const Esquema& esquema,
                         const QStringList& campos, const FonteRegistros& fonte)
{
    d.Repetir(4, {"\\par"});
    d.Linha({titulo});
    d.Linha({"\\pard\\sl240\\slmult1\\qj\\b0 ", rtf::Tracos(), "\\par"});
    // One column more than the fields, for the ID: two fields give three columns, the first
    // aligned left and the others right.
    QVector<rtf::Alinhamento> colunas(campos.size() + 1, rtf::Alinhamento::Direita);
    colunas[0] = rtf::Alinhamento::Esquerda;
    d.InicioTabela(colunas);
    d.Linha({cabecalhoColunas});
    // Calling an empty std::function would throw std::bad_function_call; this gives a message that
    // names the table instead.
    if (!fonte)
        throw ErroTarvik(QStringLiteral("A tabela %1 não está disponível para o relatório.").arg(esquema.nomeTabela));
    const QVector<Registro> registros = fonte();
    // Field positions are looked up once and reused for each row. Their order is that of campos,
    // which must match the order of the titles in cabecalhoColunas.
    QVector<int> indices;
    for (const QString& c : campos)
        indices << esquema.IndiceCampo(c);
    for (const Registro& reg : registros) {
        QByteArray linha = "\\tab ";
        linha += cabecalho::Chave(reg, esquema.chave).Bytes();
        for (int i : indices)
            linha += "\\tab " + cabecalho::Celula(reg, i).Bytes();
        linha += " \\par";
        d.Linha({linha});
    }
    d.FimTabela();
    d.Linha({"\\par ", rtf::Tracos(), "\\par"});
    d.Linha({"\\par"});
}

} // namespace

QVector<Registro> LerRegistrosTabela(Tabela& t)
{
    // The state is noted before Open, so that a table already in use elsewhere is not closed under
    // its user.
    const bool estavaAberta = t.Active();
    t.Open();
    QVector<Registro> r = t.Registros();
    if (!estavaAberta)
        t.Close();
    return r;
}

EntradaRelatorioAcuracia EntradaRelatorioAtual(const DadosProduto& dados, TipoRelatorio tipo,
                                               const SelecaoAnalises& selecao)
{
    EntradaRelatorioAcuracia e;
    e.dados = dados;
    e.tipo = tipo;
    e.selecao = selecao;
    e.opcoes = Opcoes;
    for (const DescricaoAnalise& a : Analises())
        if (a.secao.resultadoAtual)
            e.resultados.insert(a.id, a.secao.resultadoAtual());
    // The table is read when the function is called, not here, so a simplified report never reads
    // it. dm must still be valid at that moment.
    e.registrosDados = [] { return LerRegistrosTabela(dm->tbDados); };
    e.registrosNbr = [] { return LerRegistrosTabela(dm->tbNbr); };
    return e;
}

rtf::Documento DocumentoRelatorioAcuracia(const EntradaRelatorioAcuracia& e)
{
    Documento d;
    Cabecalho(d, e);
    // An analysis without escrever is dropped here, and so has no part in the complete report's
    // tables either.
    QVector<const DescricaoAnalise*> marcadas;
    for (const DescricaoAnalise& a : Analises())
        if (a.secao.escrever && e.selecao.Contem(a.id))
            marcadas << &a;
    // value() gives an empty std::any for an id with no stored result, so a section must cope with
    // one.
    for (const DescricaoAnalise* a : marcadas)
        a->secao.escrever(d, e, e.resultados.value(a->id));

    if (e.tipo == TipoRelatorio::Completo) {
        // As análises da mesma tabela de pontos, na ordem da primeira de cada tabela: as
        // informações gerais de cada uma e depois a tabela de discrepâncias com as colunas de todas.
        QVector<QVector<const DescricaoAnalise*>> grupos;
        for (const DescricaoAnalise* a : marcadas) {
            // A pointer to a member of the entry, used as the identity of the point table; null
            // means no table.
            const auto registros = a->secao.discrepancias.registros;
            if (!a->secao.informacoes && !registros)
                continue;
            // A null registros matches no group, so an analysis with information but no table gets
            // a group of its own. With tables dados, nbr, dados in that order, the groups are
            // {1st, 3rd} and {2nd}.
            auto g = std::find_if(grupos.begin(), grupos.end(), [&](const auto& grupo) {
                return registros && grupo.first()->secao.discrepancias.registros == registros;
            });
            if (g == grupos.end())
                grupos.append({a});
            else
                g->append(a);
        }
        for (const QVector<const DescricaoAnalise*>& grupo : grupos) {
            // Two columns di(E) and di(N) with the default fecho give "\tab ID \tab di(E) \tab
            // di(N) \par". The last analysis of the group sets fecho.
            QByteArray cabecalhoColunas = "\\tab ID";
            QStringList campos;
            const char* fecho = " ";
            for (const DescricaoAnalise* a : grupo) {
                if (a->secao.informacoes)
                    a->secao.informacoes(d, e, e.resultados.value(a->id));
                const DiscrepanciasAnalise& t = a->secao.discrepancias;
                for (const ColunaDiscrepancia& c : t.colunas) {
                    cabecalhoColunas += QByteArray(" \\tab ") + c.rotulo;
                    campos << c.campo;
                }
                fecho = t.fecho;
            }
            const DiscrepanciasAnalise& t = grupo.first()->secao.discrepancias;
            // Title and schema come from the first analysis of the group, and e.*t.registros picks
            // its reader from the entry. The joined heading is a temporary that lives until the
            // call returns, so constData() stays valid inside TabelaDiscrepancias.
            if (t.registros)
                TabelaDiscrepancias(d, t.titulo, (cabecalhoColunas + fecho + "\\par").constData(), t.esquema(), campos,
                                    e.*t.registros);
        }
    }
    cabecalho::Fecho(d);
    return d;
}

QByteArray GerarRelatorioAcuracia(const EntradaRelatorioAcuracia& e) { return DocumentoRelatorioAcuracia(e).Bytes(); }
