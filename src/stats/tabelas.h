#pragma once
// Tabelas de valores críticos (t de Student, qui-quadrado, Jarque-Bera) e suas consultas.
// Os valores são constantes partilhadas por todas as janelas; nada as altera.
// Como foram produzidas: ver tools/tabelas_estatisticas.R e o comentário em tabelas.cpp.
#include <array>

#include "core/Fixo4.h"

// Códigos de nível de Opcoes.NivelTStudent e Opcoes.NivelQuiQuadrado.
// 1 = 75 %, 2 = 90 %, 3 = 95 %, 4 = 97,5 %, 5 = 99 %.
constexpr int NumeroNiveis = 5;
// Códigos de Opcoes.NivelJarqueBera: 1 = 90 %, 2 = 95 %.
constexpr int NumeroNiveisJarqueBera = 2;

// Linhas das tabelas t e qui-quadrado: ν = 1..30, 40, 60, 120, 200, 1000 e a última
// (∞ na tabela t, 5000 na de qui-quadrado). Índice 0 = ν 1.
constexpr int LinhasTabelaGraus = 36;
inline constexpr std::array<int, LinhasTabelaGraus> GrausTabela = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,  16,  17,   18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 60, 120, 200, 1000, 0 /* última */};

using LinhaNiveis = std::array<Fixo4, NumeroNiveis>;
// TabelaTStudent[linha][nivel - 1]: valor crítico bilateral (quantil 0,875 ... 0,995).
extern const std::array<LinhaNiveis, LinhasTabelaGraus> TabelaTStudent;
// TabelaQuiQuadrado[linha][nivel - 1]: quantil 0,75 ... 0,99 (crítico superior unilateral).
extern const std::array<LinhaNiveis, LinhasTabelaGraus> TabelaQuiQuadrado;

// Linhas da tabela de Jarque-Bera: n = 1..50, 75, 100, 125, 150, 200, 250, 300, 400, 500,
// 800 e "mais de 800" (índice 60, marcado 0).
constexpr int LinhasTabelaJarqueBera = 61;
inline constexpr std::array<int, 11> AncorasJarqueBera = {75, 100, 125, 150, 200, 250, 300, 400, 500, 800, 0};
using LinhaJarqueBera = std::array<Fixo4, NumeroNiveisJarqueBera>;
extern const std::array<LinhaJarqueBera, LinhasTabelaJarqueBera> TabelaJarqueBera;

// Consultas com interpolação linear entre linhas, resultado arredondado a Fixo4.
// ν (ou n) <= 0 e nível fora da faixa estão fora das tabelas: lançam ErroTarvik
// (as análises devem recusar antes com ExigirDadosSuficientes).
Fixo4 TTabelado(int nu, int nivel);
Fixo4 QuiQuadradoTabelado(int nu, int nivel);
Fixo4 JarqueBeraTabelado(int n, int nivel);
