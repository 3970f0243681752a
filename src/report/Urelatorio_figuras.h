#pragma once
// Figuras do relatório em PDF, por análise: hoje o gráfico de barras das discrepâncias; uma
// figura nova de uma análise entra em FigurasDaAnalise. Desenha com Qt Charts (precisa de
// uma QApplication; sem ela, nenhuma figura).
#include <QImage>
#include <QString>
#include <QVector>
#include <optional>

#include "report/relatorio_acuracia.h"
#include "report/relatorio_incra.h"

struct DescricaoAnalise;

namespace figuras {

struct Figura {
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
QVector<Figura> FigurasDaAnalise(const DescricaoAnalise& a, Registros& registros);

// As figuras das análises do relatório, na ordem do menu.
QVector<Figura> FigurasRelatorioAcuracia(const EntradaRelatorioAcuracia& e);
QVector<Figura> FigurasRelatorioIncra(const EntradaRelatorioIncra& e);

} // namespace figuras
