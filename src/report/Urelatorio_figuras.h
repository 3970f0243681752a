#pragma once
// Figuras do relatório em PDF, por análise escolhida: as da descrição dela, na ordem do menu
// "Gráficos" (barras das discrepâncias, mapa dos resíduos, dispersão, histogramas, Q–Q),
// desenhadas na resolução de impressão. As barras usam Qt Charts (precisam de uma
// QApplication; sem ela, ficam de fora); as outras só do Qt Gui.
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"

struct DescricaoAnalise;

namespace relatorio_figuras {

struct FiguraRelatorio {
    QString legenda;
    QImage imagem; // em resolução de impressão
};

// Registros das tabelas de pontos, lidos uma vez só para todas as figuras.
class Registros {
public:
    Registros(FonteRegistros dados, FonteRegistros nbr) : m_fonteDados(std::move(dados)), m_fonteNbr(std::move(nbr)) {}
    // nullptr se a tabela não estiver disponível.
    const QVector<Registro>* Dados();
    const QVector<Registro>* Nbr();

private:
    FonteRegistros m_fonteDados, m_fonteNbr;
    std::optional<QVector<Registro>> m_dados, m_nbr;
};

// As figuras de uma análise, na ordem em que aparecem.
QVector<FiguraRelatorio> FigurasDaAnalise(const DescricaoAnalise& a, Registros& registros);

// As figuras das análises do relatório, na ordem do menu.
QVector<FiguraRelatorio> FigurasRelatorioAcuracia(const EntradaRelatorioAcuracia& e);
QVector<FiguraRelatorio> FigurasRelatorioIncra(const EntradaRelatorioIncra& e);

} // namespace relatorio_figuras
