#pragma once
// Os tipos de figura de uma análise, à parte para que a descrição da análise os liste sem
// trazer o modelo das figuras inteiro.
#include <QString>
#include <optional>

namespace figuras {

enum class TipoFigura {
    Barras,     // o gráfico de barras das discrepâncias (janelas TFgrafico1..4)
    Mapa,       // mapa dos resíduos
    Dispersao,  // dispersão dos erros com as tolerâncias
    Histograma, // histograma de cada componente com a normal ajustada
    QQ,         // Q–Q normal de cada componente
};

// Nome na linha de comando ("barras", "mapa", "dispersao", "histograma", "qq").
QString NomeTipo(TipoFigura t);
std::optional<TipoFigura> TipoPorNome(const QString& nome);
// Item do menu "Gráficos" da janela da análise.
QString LegendaTipo(TipoFigura t);

} // namespace figuras
