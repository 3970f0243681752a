#pragma once
// Registros de uma tabela escritos direto na saída, um por vez: a lista em JSON (a mesma que um
// QJsonArray de QJsonObject daria), os pontos de uma análise e a forma em texto com tabulações.
// Nada é montado antes: a memória não cresce com o número de registros.
#include <QStringList>

#include "core/json_fluxo.h"
#include "data/Tabela.h"

// Um valor de campo em JSON: número, true/false, texto ou null.
void EscreverValorCampo(EscritorJson& e, const ValorCampo& v);

// Lista de objetos, um por registro, com todos os campos.
void EscreverRegistrosJson(const Tabela& t, EscritorJson& e);

// Lista de objetos com a chave e os campos dados, um por registro; um lógico nulo sai false.
void EscreverPontosJson(const Tabela& t, const QStringList& campos, EscritorJson& e);

// Cabeçalho com os nomes dos campos e uma linha por registro, os valores como a grade os mostra,
// separados por tabulação.
void EscreverRegistrosTexto(const Tabela& t, FluxoSaida& f);
