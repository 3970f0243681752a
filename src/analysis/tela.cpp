/*
 * Stores the cells, labels and colours an analysis writes by control name, then turns grids and
 * labels into JSON.
 */
#include "analysis/tela.h"

#include <QJsonArray>

#include "stats/testes.h"

// The grid grows as needed: writing column 2 of an empty line leaves columns 0 and 1 as empty
// texts.
void Tela::Celula(const QString& grade, int coluna, int linha, const QString& texto)
{
    auto& g = grades[grade];
    if (g.size() <= linha)
        g.resize(linha + 1);
    QStringList& l = g[linha];
    while (l.size() <= coluna)
        l.append(QString());
    l[coluna] = texto;
}

// Reading past the end gives an empty text and, unlike writing, creates nothing.
QString Tela::Celula(const QString& grade, int coluna, int linha) const
{
    const auto it = grades.find(grade);
    if (it == grades.end() || linha >= it->size() || coluna >= (*it)[linha].size())
        return {};
    return (*it)[linha][coluna];
}

void Tela::CorResultado(const QString& nome, const QString& resultado)
{
    // Textos de falha das linhas de precisão e de tendência; "Inconclusivo" não é decisão.
    static const QStringList falhas = {TextoSemClassificacao, TextoTendencioso, QStringLiteral("Existe Tendência"),
                                       QStringLiteral("Reprovado"), TextoClasseReprovada};
    const QString t = resultado.trimmed();
    if (t.isEmpty() || t == TextoInconclusivo)
        cores[nome] = QString();
    else
        cores[nome] = falhas.contains(t) || falhas.contains(resultado) ? CorFalha : CorPassa;
}

// Labels go in after the grids, so a label replaces a grid of the same name. Colours, visibility
// and positions are left out.
QJsonObject Tela::ParaJson() const
{
    QJsonObject o;
    for (auto it = grades.begin(); it != grades.end(); ++it) {
        QJsonArray linhas;
        for (const QStringList& l : *it)
            linhas.append(QJsonArray::fromStringList(l));
        o.insert(it.key(), linhas);
    }
    for (auto it = rotulos.begin(); it != rotulos.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
