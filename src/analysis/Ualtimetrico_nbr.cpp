/*
 * Supplies the altimetry variant of the shared NBR window: texts, column list and exclusion field
 * are gathered in one structure and handed to the JanelaNbr constructor. The class adds no widget
 * or behaviour of its own, so a change of wording or columns belongs here and a change of
 * behaviour in the base class. Registration under the class name gives a factory that creates the
 * window with the owner it receives.
 */
#include "analysis/Ualtimetrico_nbr.h"

#include "analysis/nbr_altimetria.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/r_executor.h"

namespace {

const RegistroJanela registro("TFaltimetrico_nbr", [](QWidget* dono) { return new TFaltimetrico_nbr(dono); });

// A free function, since it runs in the base initialiser, before the window itself is constructed.
TextosJanelaNbr TextosAlturas()
{
    TextosJanelaNbr t;
    t.classe = QStringLiteral("TFaltimetrico_nbr");
    t.legenda = QStringLiteral("NBR 13.133 - Altimetria");
    t.titulo = QStringLiteral("Inspeção Topográfica (NBR 13.133) - Altimetria");
    t.rotuloValor = QStringLiteral("Equidist. Curva de Nível (m):");
    t.itens = EquidistanciasNbrAltimetria();
    t.textoCalcular = QStringLiteral("  Calcular");
    t.label10 = QStringLiteral("Nº Total de pontos:");
    t.label11 = QStringLiteral("Nº de pontos excluídos:");
    t.paginaNbr = QStringLiteral("NBR 13.133 (PEA)");
    t.tituloTolerancias = QStringLiteral("Padrões do PEA (NBR 13.133)");
    t.tituloClassificacao = QStringLiteral("Classificação NBR 13.133:");
    t.tituloQui = QStringLiteral("Teste Qui-Quadrado:");
    t.tituloT = QStringLiteral("Teste t de Student");
    t.textoGrafico = QStringLiteral("   Gráfico das discrepâncias");
    t.legendaNbr = QStringLiteral("NBR 13.133: ");
    t.bcalc = QStringLiteral("Bcalc H = ");
    t.wcalc = QStringLiteral("Wcalc H = ");
    t.pvalor = QStringLiteral("p-value H = ");
    t.shapiroOcultoNoInicio = true;
    t.colunasClassificacao = 4;
    // Same field as the "Excluir?" column below: change both together, or the grid would edit one
    // field while the window is told another.
    t.campoExclusao = campos::ExcAlt;
    // Nenhuma coluna é só de leitura nesta grade.
    t.colunas = {
        {campos::Id, QStringLiteral("ID"), 70, true, false, {}},
        {campos::Descricao, QStringLiteral("Descrição"), 150, true, false, {}},
        {campos::Hi, QStringLiteral("Discrepância H(m)"), 120, true, false, {}},
        {campos::ExcAlt, QStringLiteral("Excluir?"), 60, true, false, ListaExclusao()},
        {campos::Grosseiro, QStringLiteral("Outlier"), 60, true, false, {}},
    };
    t.telaFixa = TelaFixaNbrAltimetria;
    return t;
}

} // namespace

TFaltimetrico_nbr::TFaltimetrico_nbr(QWidget* dono) : JanelaNbr(dono, TextosAlturas()) {}
