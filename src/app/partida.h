#pragma once
// Sequência de partida: splash, vírgula decimal, janela principal, módulo de dados e diálogos.
int ExecutarTarvik(int argc, char** argv);
