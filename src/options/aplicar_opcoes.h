#pragma once
// Leitura do diálogo de opções: o que os controles mostram vira o registro Opcoes,
// passo a passo e na ordem do botão "Aplicar".
#include <QString>
#include <QStringList>

#include "options/opcoes.h"

// O estado dos controles do diálogo. Índices a partir de 0; -1 = nenhum item escolhido.
struct TextosOpcoes {
    bool usarMedia = false;                           // CheckBox1
    QString fator = QStringLiteral("3");              // Edit1
    int classeEP = 1;                                 // ComboBox1
    int coeficienteK = 0;                             // RadioGroup1
    bool considerarNormalidade = true;                // CheckBox2
    QString nivelJarqueBera = QStringLiteral("95%");  // ComboBox2 (texto mostrado)
    QString nivelShapiroWilk = QStringLiteral("95%"); // ComboBox5
    int testeNormalidade = 1;                         // RadioGroup6
    QString nivelTStudent = QStringLiteral("90%");    // ComboBox3
    QString nivelQuiQuadrado = QStringLiteral("90%"); // ComboBox4
    int estilo = 1;                                   // RadioGroup2
    int medida = 2;                                   // RadioGroup3
    int metodologia = 1;                              // RadioGroup4
    int tipoRms = 0;                                  // RadioGroup5
    int motorShapiro = 0;                             // RadioGroup7
};

// Itens das listas de nível.
QStringList ItensNivelCinco(); // "75%", "90%", "95%", "97,5%", "99%"
QStringList ItensNivelDois();  // "90%", "95%"

// Criação do diálogo: os padrões, com as marcas e o fator lidos dos controles.
// Lança ErroTarvik se o fator não for número (o registro fica com os padrões).
void CriarOpcoes(TOpcoes& o, const TextosOpcoes& t);

// "Aplicar": grava no registro na ordem do botão. Um fator que não é número lança
// ErroTarvik depois do primeiro passo: UsarMediaDiscrepancias já mudou, o resto não.
// Texto de nível fora da lista e grupo sem item escolhido deixam o campo como estava.
void AplicarTextosOpcoes(TOpcoes& o, const TextosOpcoes& t);

// O estado dos controles que corresponde a um registro (o que o diálogo mostra ao ser criado).
TextosOpcoes TextosDeOpcoes(const TOpcoes& o);
