#pragma once
// A tela de uma análise escrita direto no JSON, com os mesmos bytes que Tela::ParaJson daria,
// sem montar o objeto (as grades de pontos têm uma linha por ponto).
#include "analysis/tela.h"
#include "core/json_fluxo.h"

void EscreverTelaJson(const Tela& t, EscritorJson& e);
