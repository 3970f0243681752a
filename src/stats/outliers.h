#pragma once
// Detecção de outliers (campo Grosseiro) e as duas varreduras de exclusão dos botões
// das janelas de análise.
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Fixo4.h"
#include "data/esquema.h"
#include "options/opcoes.h"

class Tabela;

struct ResultadoOutliers {
    Fixo4 LimiteOutlier;
    int OutliersDetectados = 0; // só os registros que participam (não excluídos)
};

// Limite = fator × EP; com usarMedia, |média| + fator × EP, arredondado uma só vez.
Fixo4 LimiteOutlier(Fixo4 media, Fixo4 epReferencia, Fixo4 fator, bool usarMedia);
// Mesma regra com Opcoes.FatorOutlier e Opcoes.UsarMediaDiscrepancias.
Fixo4 LimiteOutlier(Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes = Opcoes);

// Reescreve Grosseiro em todos os registros da tabela (aberta aqui se preciso; excluídos inclusive):
// primeiro falso em todos, depois verdadeiro onde |discrepância| > limite (estrito).
// Só conta os registros cujo campo de exclusão não é verdadeiro. Grava num só lote.
// Volta ao primeiro registro. Lança ErroTarvik se um dos campos não existir.
ResultadoOutliers MarcarOutliers(Tabela& tabela, const QString& campoDiscrepancia, const QString& campoExclusao,
                                 Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes = Opcoes);

// O limite, quais registros passam dele ('marcas', um por registro: o Grosseiro de cada um) e
// quantos dos que participam, a partir da discrepância e da exclusão de cada registro, sem tocar
// em tabela nenhuma.
ResultadoOutliers ClassificarOutliers(std::span<const Fixo4> discrepancias, std::span<const char> excluidos,
                                      Fixo4 media, Fixo4 epReferencia, const TOpcoes& opcoes,
                                      std::vector<char>& marcas);

// SpeedButton1: abre a tabela se preciso, marca a exclusão de todo registro com Grosseiro
// verdadeiro (os demais ficam como estão) e volta ao primeiro registro. Devolve quantos
// registros passaram a ser excluídos. Não recalcula nada.
int ExcluirOutliersMarcados(Tabela& tabela, const QString& campoExclusao);
// SpeedButton2: abre a tabela se preciso, desmarca a exclusão em todos os registros e volta
// ao primeiro. Devolve quantos registros deixaram de ser excluídos.
int DesmarcarTodasExclusoes(Tabela& tabela, const QString& campoExclusao);

// Cor de fundo de uma linha da grade de dados: a exclusão vence o outlier.
enum class DestaqueLinha { Padrao, Outlier, Excluido };
DestaqueLinha DestaqueDaLinha(bool grosseiro, bool excluido);
// Cores em 0xRRGGBB: outlier ciano claro (153, 255, 255), excluído cinza (237, 237, 237).
constexpr std::uint32_t CorLinhaOutlier = 0x99FFFF;
constexpr std::uint32_t CorLinhaExcluida = 0xEDEDED;
