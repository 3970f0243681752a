#pragma once
// Executores do R para os testes de lógica: um falso, que lê o script e escreve a transcrição
// com os resultados pedidos, e um que não pode ser chamado (execuções com Jarque-Bera).
#include <QByteArray>
#include <QFile>
#include <QPair>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include "stats/r_shapiro.h"

namespace apoio {

class ExecutorRFalso : public ExecutorR {
public:
    ExecutorRFalso() = default;
    explicit ExecutorRFalso(const char* base_) : base(QLatin1String(base_)) {}

    QString base = QLatin1String(BaseSwDl);
    // Uma linha "W = w, p-value = p" por lista, na ordem das listas do script.
    QVector<QPair<double, double>> resultados;
    bool escreverTranscricao = true;
    int chamadas = 0;
    QByteArray scriptLido;

    ExecucaoR Executar(const QString&) override
    {
        ++chamadas;
        QFile s(CaminhoScriptR(base));
        if (s.open(QIODevice::ReadOnly))
            scriptLido = s.readAll();
        if (escreverTranscricao) {
            QByteArray t = "\n> shapiro.test(d)\n\n\tShapiro-Wilk normality test\n\n";
            for (const auto& [w, p] : resultados)
                t += "W = " + QByteArray::number(w) + ", p-value = " + QByteArray::number(p) + "\n\n";
            QFile f(CaminhoTranscricaoR(base));
            if (f.open(QIODevice::WriteOnly))
                f.write(t);
        }
        ExecucaoR e;
        e.fim = ExecucaoR::Fim::Concluiu;
        e.codigoSaida = 0;
        return e;
    }
};

class ExecutorRProibido : public ExecutorR {
public:
    ExecucaoR Executar(const QString& lancador) override
    {
        ADD_FAILURE() << "o R não devia ser chamado: " << lancador.toStdString();
        return {};
    }
};

} // namespace apoio
