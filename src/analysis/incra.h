#pragma once
// Avaliação da acurácia posicional absoluta de vértices de imóveis pelas tolerâncias do manual
// de posicionamento do INCRA: discrepâncias e azimutes de todos os pontos (sem exclusões nem
// outliers), estatísticas, Shapiro-Wilk a 95 % pelo R, tipo de limite e teste t a 90 %.
#include <QString>
#include <array>

#include "analysis/tela.h"
#include "core/Fixo4.h"
#include "options/opcoes.h"
#include "report/resultados.h"

class Tabela;
class ExecutorR;

// Mínimo de registros da tabela de coordenadas.
constexpr int MinimoRegistrosIncra = 20;
inline const QString MensagemPoucosRegistrosIncra = QStringLiteral(
    "Não há dados suficientes (n<20)! Insira os dados no menu Entrada de dados > Decreto 89.817 / ET-CQDG / INCRA.");

// Tipos de vértice na ordem em que são tentados.
struct TipoLimiteIncra {
    QString rotulo;    // texto da grade (" Artificial")
    QString resultado; // "Limite Artificial"
    Fixo4 tolerancia;  // metros
};
const std::array<TipoLimiteIncra, 3>& TiposLimiteIncra();

// Nível do t de Student que a execução impõe às opções (90 %).
constexpr int NivelTStudentIncra = 2;

// Textos finais do resumo (linhas separadas por CR).
QString TextoAtendeIncra(const QString& tipoLimite);
QString TextoNaoAtendeIncra();

// Textos fixos escritos ao mostrar a janela (grades, rótulos 2D esmaecidos, Label11 escondido).
Tela TelaFixaIncra();

// A execução de "  Calcular" sobre a tabela de coordenadas (aberta aqui se preciso). Usa todos
// os registros; grava Residuo_E, Residuo_N, Residuo_Abs e Azimute. Põe opcoes.NivelTStudent em 2
// e não o devolve. ResultadoIncra.Executada só fica verdadeiro no fim de uma execução completa.
Desfecho ExecutarIncra(Tabela& tabela, TOpcoes& opcoes, TResultadoIncra& resultado, const Retorno& retorno,
                       ExecutorR& executorR);
