#pragma once
// Teste de Shapiro-Wilk calculado pelo próprio programa (aproximação de Royston, a mesma do
// shapiro.test do R) e a escolha entre ele e o R.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "core/Fixo4.h"
#include "stats/r_shapiro.h"

// Quem calcula o Shapiro-Wilk (campo MotorShapiroWilk das opções).
inline constexpr int MotorShapiroR = 1;
inline constexpr int MotorShapiroPrograma = 2;

// W e p sem arredondar.
struct ResultadoSW {
    double W = 0;
    double P = 0;
};

// Inversa da normal padrão (AS 241, PPND16). 'p' em (0, 1); 0 e 1 dão ∓infinito.
double InversaNormal(double p);
// Cauda superior da normal padrão: P(Z > z).
double CaudaSuperiorNormal(double z);

// W e p de Royston para 3 a 5000 valores (quaisquer, fora de ordem); valores todos iguais
// são tratados como no script do R (o primeiro acrescido de 0,001). Lança ErroTarvik fora
// desses limites.
ResultadoSW ShapiroWilkPrograma(const QVector<double>& x);

// O que o programa guarda de W e p: os algarismos que o R imprimiria (W com 5 e p com 4
// algarismos significativos; p abaixo de 2,2e-16 vale 0), lidos como número de quatro
// decimais pela mesma conversão exata do caminho pelo R.
ResultadoShapiroLista GuardarComoR(const ResultadoSW& r);
// Os textos dessa impressão ("0.98824", "3.69e-05"; p abaixo de 2,2e-16 dá texto vazio).
QString TextoWComoR(double w);
QString TextoPComoR(double p);

// O Shapiro-Wilk das análises: pelo R (ShapiroWilkViaR) ou pelo programa, conforme 'motor'.
// Pelo programa nada se grava na pasta R e nenhuma trava é tomada; as recusas de limites
// são as mesmas nos dois.
ResultadoShapiro ShapiroWilk(int motor, ExecutorR& executor, const QString& base, const QVector<QVector<Fixo4>>& listas,
                             const QStringList& nomes = {}, const std::function<void()>& aguardando = {});
