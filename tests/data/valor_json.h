#pragma once
// O valor de um campo como o CLI o punha num QJsonObject antes da saída em fluxo: a referência
// dos testes e do benchmark da saída.
#include <QJsonValue>
#include <QString>
#include <variant>

#include "data/Tabela.h"

inline QJsonValue ValorJson(const ValorCampo& v)
{
    if (const double* d = std::get_if<double>(&v))
        return *d;
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    if (const QString* s = std::get_if<QString>(&v))
        return *s;
    return QJsonValue(QJsonValue::Null);
}
