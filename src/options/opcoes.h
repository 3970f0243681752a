#pragma once
// Opções de cálculo partilhadas pelas análises; começam sempre dos valores padrão.
#include <QString>
#include <QStringList>

#include "core/Fixo4.h"

struct TOpcoes {
    Fixo4 FatorOutlier = Fixo4::DeBruto(30000);
    bool UsarMediaDiscrepancias = false;
    bool ConsiderarNormalidade = true;
    int NivelJarqueBera = 2;     // 1 = 90%, 2 = 95%
    int EstiloProcessamento = 2; // 1 = uma coordenada, 2 = resultante (ET-CQDG)
    int NivelTStudent = 2;       // 1..5 = 75%, 90%, 95%, 97,5%, 99%
    int NivelQuiQuadrado = 2;    // idem
    int MedidaDispersao = 3;     // 1 = desvio-padrão, 2 = erro-padrão, 3 = RMS
    int Metodologia = 2;         // 1, 2 ou 3
    int NivelShapiroWilk = 2;    // 1 = 90%, 2 = 95%
    int TesteNormalidade = 2;    // 1 = Jarque-Bera, 2 = Shapiro-Wilk
    int TipoRMS = 1;             // 1 = populacional (n), 2 = amostral (n - 1)
    int ClasseReferenciaEP = 2;  // 1..4 = classes A..D
    Fixo4 CoeficienteK = Fixo4::DeBruto(10000);
    int MotorShapiroWilk = 1; // 1 = pelo R, 2 = pelo próprio programa
};

// Instância única; os valores padrão valem a cada início do programa.
extern TOpcoes Opcoes;

// Nomes dos campos na ordem do registro.
QStringList NomesCamposOpcoes();

// Define um campo pelo nome a partir de um texto ("FatorOutlier=2,5", "UsarMediaDiscrepancias=Sim").
// Números com vírgula ou ponto; lógicos "Sim"/"Não" (ou true/false, 1/0).
// Lança ErroTarvik com mensagem em português para campo desconhecido ou valor inválido.
void DefinirOpcao(TOpcoes& o, const QString& campo, const QString& valor);
// Atalho para "Campo=valor".
void DefinirOpcao(TOpcoes& o, const QString& atribuicao);

// Texto de um campo (para conferência e para o CLI).
QString TextoOpcao(const TOpcoes& o, const QString& campo);
