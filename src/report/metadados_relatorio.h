#pragma once
// Campos do grupo "Dados Gerais: " guardados no projeto.ini do projeto aberto: produto, local,
// responsável, registro profissional e o sistema de coordenadas, mostrado "nome (EPSG:n)".
#include <QString>

#include "data/metadados_projeto.h"
#include "report/cabecalho.h"

// "SIRGAS 2000 / UTM zona 23S (EPSG:31983)"; vazio sem código.
QString TextoSistemaCoordenadas(int epsg, const QString& nome);
QString TextoSistemaCoordenadas(const MetadadosProjeto& m);

struct SistemaDoRelatorio {
    int epsg = 0; // 0: caixa vazia
    QString nome;
    QString Texto() const { return TextoSistemaCoordenadas(epsg, nome); }
};

// Lê a caixa do sistema. Vazia: nenhum. O texto que o projeto mostra: o sistema do projeto.
// "EPSG:N", "N" ou um texto terminado em "(EPSG:N)": o sistema desse código. Lança ErroTarvik
// com a mensagem ao usuário para um código desconhecido, um sistema em graus (o projeto só
// aceita sistemas projetados) ou um texto sem código.
SistemaDoRelatorio LerSistemaDigitado(const QString& texto, const MetadadosProjeto& projeto);

// O que o diálogo grava no projeto.ini: os textos digitados e o sistema lido; a caixa do sistema
// vazia mantém o sistema do projeto (o relatório não o apaga).
MetadadosProjeto MetadadosDoRelatorio(const MetadadosProjeto& projeto, const DadosProduto& dados,
                                      const SistemaDoRelatorio& sistema);
