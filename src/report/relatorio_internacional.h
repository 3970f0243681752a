#pragma once
// Seção dos padrões internacionais (NSSDA, ASPRS, NMAS, ISO 19157) no relatório de acurácia:
// as mesmas linhas e tabelas da janela, em RTF.
#include <QByteArray>
#include <any>

#include "analysis/internacional.h"
#include "report/rtf.h"

struct EntradaRelatorioAcuracia;

// Escreve a seção no documento.
void SecaoInternacional(rtf::Documento& d, const ResultadoInternacional& r);
// A seção como o relatório de acurácia a chama (DescricaoAnalise::secao): a cópia do
// resultado guardada na entrada; sem execução, nada.
void EscreverSecaoInternacional(rtf::Documento& d, const EntradaRelatorioAcuracia& e, const std::any& resultado);
