// A tela escrita em fluxo dá os mesmos bytes que o objeto de Tela::ParaJson.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "analysis/tela_json.h"

namespace {
QByteArray EmFluxo(const Tela& t)
{
    QByteArray b;
    DestinoBytes d(b);
    FluxoSaida f(d);
    EscritorJson e(f);
    EscreverTelaJson(t, e);
    e.Terminar();
    return b;
}
} // namespace

TEST(TelaJson, GradesERotulosIntercaladosComoNoObjeto)
{
    Tela vazia;
    Tela t;
    t.Celula(QStringLiteral("StringGrid5"), 1, 2, QStringLiteral("1,5"));
    t.Celula(QStringLiteral("StringGrid5"), 0, 0, QString::fromUtf8("Média \"E\""));
    t.Celula(QStringLiteral("GradePontos"), 3, 0, QStringLiteral("P1"));
    t.Rotulo(QStringLiteral("Label74"), QString::fromUtf8("Não atende\n"));
    t.Rotulo(QStringLiteral("Aviso"), QString());
    t.Rotulo(QStringLiteral("Z"), QStringLiteral("fim"));
    // Mesmo nome numa grade e num rótulo: o rótulo fica.
    t.Celula(QStringLiteral("Label9"), 0, 0, QStringLiteral("x"));
    t.Rotulo(QStringLiteral("Label9"), QStringLiteral("rótulo"));
    t.grades[QStringLiteral("GradeVazia")];
    t.Visivel(QStringLiteral("Label74"), false); // fora do JSON
    for (const Tela* x : {&vazia, &t})
        EXPECT_EQ(EmFluxo(*x), QJsonDocument(x->ParaJson()).toJson(QJsonDocument::Indented));
}
