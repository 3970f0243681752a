#pragma once
// Análise planimétrica do Decreto 89.817 / ET-CQDG: discrepâncias e azimutes de cada ponto,
// estatísticas, normalidade, outliers, classificação PEC/EP, testes t e qui-quadrado,
// estatística direcional, vizinho mais próximo e o veredicto da metodologia escolhida.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "analysis/numero_digitado.h"
#include "analysis/tela.h"
#include "options/opcoes.h"
#include "report/resultados.h"
#include "stats/vizinho.h"

class Tabela;
class ExecutorR;

// O que o usuário digitou e escolheu no painel de cima da janela.
struct EntradaDecretoPlanimetria {
    QString escala;  // texto de ComboBox1 (denominador, vírgula decimal)
    QString area;    // texto de Edit1
    int unidade = 0; // índice de ComboBox2: 0 = km², 1 = ha, 2 = m²
};

// Os mesmos valores já lidos: a área já em m² (lida com a potência da unidade).
struct ValoresDecretoPlanimetria {
    NumeroDigitado escala;
    NumeroDigitado area;
    UnidadeArea unidade = UnidadeArea::Km2;
};
// Lê os textos da janela (vírgula decimal) uma vez.
ValoresDecretoPlanimetria LerEntradaDecretoPlanimetria(const EntradaDecretoPlanimetria& entrada);

// Itens das caixas do painel de cima.
QStringList EscalasDecretoPlanimetria();
QStringList UnidadesAreaDecreto();

// Tolerâncias das quatro classes (A..D) numa escala, em metros, já arredondadas.
struct ToleranciasPlanimetria {
    std::array<Fixo4, 4> Pec{};
    std::array<Fixo4, 4> Ep{};
    std::array<Fixo4, 4> EpCoordenada{}; // EP aplicado a uma coordenada, pelo estilo
};
// Estilo 1 (por coordenada): EpCoordenada = Ep; estilo 2 (resultante): Ep / √2.
ToleranciasPlanimetria ToleranciasDecretoPlanimetria(Fixo4 escala, int estiloProcessamento);

// Azimute da discrepância em graus, de 0 a 360, a partir do norte no sentido horário.
Fixo4 AzimuteDiscrepancia(Fixo4 residuoE, Fixo4 residuoN);

// Discrepâncias E, N, resultante e azimute de todos os registros, excluídos inclusive,
// gravadas em Residuo_E, Residuo_N, Residuo_Abs e Azimute. As listas trazem só os não
// excluídos; com 'campoExclusao' vazio, todos.
struct DiscrepanciasPlanimetricas {
    QVector<Fixo4> e, n, abs, azimute;
    QVector<PontoVizinho> referencia; // coordenadas de campo
    // Um por registro, excluídos inclusive: a resultante como fica gravada e a exclusão.
    std::vector<Fixo4> absPorRegistro;
    std::vector<char> excluidoPorRegistro;
    // Os valores dos campos Residuo_E, Residuo_N, Residuo_Abs e Azimute de cada registro, por gravar.
    std::vector<double> campoE, campoN, campoAbs, campoAzimute;
};
// Discrepâncias de cada registro calculadas, sem gravar nada.
DiscrepanciasPlanimetricas CalcularDiscrepanciasPlanimetricas(Tabela& t, const QString& campoExclusao);
// Os quatro campos de cada registro (e o Grosseiro, se não vazio: um por registro) para a tabela
// numa passada; os valores por gravar saem de 'l'. Volta ao primeiro registro.
void GravarDiscrepanciasPlanimetricas(Tabela& t, DiscrepanciasPlanimetricas& l, std::vector<char> grosseiro);
// As duas coisas, sem o Grosseiro.
DiscrepanciasPlanimetricas GravarDiscrepanciasPlanimetricas(Tabela& t, const QString& campoExclusao);

// Textos fixos que a janela escreve ao ser mostrada (cabeçalhos das grades).
Tela TelaFixaDecretoPlanimetria();

// Controles da página de resumo e os rótulos do veredicto.
inline const QString RotuloResultadoAcuracia = QStringLiteral("Label74");
inline const QString RotuloMetodologiaPlanimetria = QStringLiteral("Label43");
inline const QString RotuloResultadoPrecisao = QStringLiteral("Label73");
inline const QString RotuloResultadoTendencia = QStringLiteral("Label70");

// A execução de "  Calcular" sobre a tabela de coordenadas (aberta aqui se preciso).
// Preenche 'resultado' à medida que avança: uma parada deixa o que os passos anteriores
// gravaram. Grava as discrepâncias, o azimute e o Grosseiro em todos os registros.
Desfecho ExecutarDecretoPlanimetria(Tabela& tabela, const ValoresDecretoPlanimetria& entrada, const TOpcoes& opcoes,
                                    TResultadoDecretoPlanimetria& resultado, const Retorno& retorno,
                                    ExecutorR& executorR);
Desfecho ExecutarDecretoPlanimetria(Tabela& tabela, const EntradaDecretoPlanimetria& entrada, const TOpcoes& opcoes,
                                    TResultadoDecretoPlanimetria& resultado, const Retorno& retorno,
                                    ExecutorR& executorR);

// Critério que o estilo de processamento não usa (ou grade de qui-quadrado fora da
// metodologia 3): a janela desenha o texto em cinza.
bool CelulaEsmaecidaPlanimetria(const QString& grade, int coluna, const TOpcoes& opcoes);

// Linha "Resultado tendência:" das metodologias 1 e 2.
QString LinhaTendenciaPlanimetria(const QString& resultadoTStudent, const QString& resultadoDirecional);
