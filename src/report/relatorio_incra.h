#pragma once
// Relatório de processamento da análise de georreferenciamento INCRA: do registro de
// resultados e da tabela de coordenadas aos bytes do documento RTF.
#include <QByteArray>

#include "report/cabecalho.h"
#include "report/relatorio_acuracia.h"
#include "report/resultados.h"

struct EntradaRelatorioIncra {
    DadosProduto dados;
    TResultadoIncra incra;
    FonteRegistros registrosDados; // tbDados
};

// Entrada com o estado atual: ResultadoIncra e a tabela de coordenadas do módulo de dados.
EntradaRelatorioIncra EntradaRelatorioIncraAtual(const DadosProduto& dados);

// Acurado: tipo de limite classificado, sem tendência e amostra normal.
bool IncraAcurado(const TResultadoIncra& r);

// O documento com o registro das linhas (de onde sai também o PDF).
rtf::Documento DocumentoRelatorioIncra(const EntradaRelatorioIncra& e);
QByteArray GerarRelatorioIncra(const EntradaRelatorioIncra& e);
