#pragma once
// Relatórios em PDF, das mesmas seções que escrevem o RTF: capa com os dados do produto
// (sistema de coordenadas e registro profissional inclusive), tabelas com bordas e cabeçalho
// repetido, figuras das análises, números de página, rodapé e bloco de assinatura.
// Desenha com o Qt Gui: precisa de uma QGuiApplication (a plataforma offscreen basta).
#include <QByteArray>

#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"

// Os bytes do PDF; ErroTarvik se não puder montá-lo.
QByteArray GerarRelatorioAcuraciaPdf(const EntradaRelatorioAcuracia& e);
QByteArray GerarRelatorioIncraPdf(const EntradaRelatorioIncra& e);
