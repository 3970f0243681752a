#pragma once
// O RTF sem as palavras de controle que só servem à leitura num processador de texto
// (paradas de tabulação das tabelas, título mantido com o seguinte, tamanho das réguas):
// o que sobra são os bytes de sempre.
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

inline QByteArray SemControlesDeLeitura(const QByteArray& rtf)
{
    static const QRegularExpression controles(QStringLiteral("(?<!\\\\)\\\\(?:tqr|tx\\d+|keepn)"));
    static const QRegularExpression regua(QStringLiteral("\\{\\\\fs\\d+ ([-._]+)\\}"));
    QString s = QString::fromLatin1(rtf);
    s.remove(controles);
    s.replace(regua, QStringLiteral("\\1"));
    return s.toLatin1();
}
