// tarvik-cli: novo-projeto, listar, definir, apagar.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"

using apoio::ExecutarCli;

// Follows two records through creation, editing, listing and deletion, reading the result back
// through the JSON listing.
TEST(CliTabelas, CicloCompletoEmJson)
{
    QTemporaryDir d;
    const QString p = d.path() + QStringLiteral("/proj");
    ASSERT_EQ(ExecutarCli({"novo-projeto", p}).codigo, 0);
    // definir creates the record when the key does not exist yet. Success here also means that
    // both the point and the comma are accepted as decimal separators.
    auto r = ExecutarCli({"definir", p, "coordenadas", "P2", "E_Imagem=100.5", "N_Imagem=7,25",
                          "Descrição=Marco São João", "Exclusão=Sim"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    ASSERT_EQ(ExecutarCli({"definir", p, "coordenadas", "P1", "E_Imagem=1"}).codigo, 0);
    // Editar o existente; valor vazio vira nulo.
    ASSERT_EQ(ExecutarCli({"definir", p, "coordenadas", "P2", "N_Imagem="}).codigo, 0);

    r = ExecutarCli({"listar", p, "coordenadas", "--json"});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    const QJsonArray a = QJsonDocument::fromJson(r.saida).array();
    ASSERT_EQ(a.size(), 2);
    // P2 was created before P1, so this order shows that the listing follows the key and not the
    // insertion.
    EXPECT_EQ(a[0].toObject()["Ponto"].toString(), QStringLiteral("P1"));
    const QJsonObject p2 = a[1].toObject();
    EXPECT_EQ(p2["Ponto"].toString(), QStringLiteral("P2"));
    EXPECT_EQ(p2["E_Imagem"].toDouble(), 100.5);
    // A cleared field stays in the JSON as null. QJsonValue also distinguishes null from a missing
    // key, which would be undefined and fail here.
    EXPECT_TRUE(p2["N_Imagem"].isNull());
    EXPECT_EQ(p2["Descrição"].toString(), QStringLiteral("Marco São João"));
    EXPECT_EQ(p2["Exclusão"].toBool(), true);
    EXPECT_TRUE(p2["Grosseiro"].isNull());
    // The record lists its 20 fields, including those that were not filled in.
    EXPECT_EQ(p2.size(), 20);

    ASSERT_EQ(ExecutarCli({"apagar", p, "coordenadas", "P1"}).codigo, 0);
    r = ExecutarCli({"listar", p, "coordenadas", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(r.saida).array().size(), 1);
}

TEST(CliTabelas, CodigosDeSaida)
{
    QTemporaryDir d;
    const QString p = d.path() + QStringLiteral("/proj");
    ASSERT_EQ(ExecutarCli({"novo-projeto", p}).codigo, 0);
    struct Caso {
        QStringList args;
        int codigo;
        const char* trecho; // parte da mensagem em stderr
    };
    // Code 2 is for a command line that cannot be understood: unknown table, subcommand or option.
    // Code 1 is for a well-formed command that fails on the data, such as an unknown field, a bad
    // value, or a missing record or project.
    const Caso casos[] = {
        {{"listar", p, "pontos"}, 2, "Tabela desconhecida"},
        {{"inexistente"}, 2, "Subcomando desconhecido"},
        {{"definir", p, "coordenadas", "P1", "Campo=1"}, 1, "Campo 'Campo' não encontrado"},
        {{"definir", p, "coordenadas", "P1", "E_Imagem=abc"}, 1, "não é um valor numérico válido"},
        {{"definir", p, "coordenadas", "P1", "Grosseiro=talvez"}, 1, "não é um valor lógico"},
        {{"apagar", p, "distancias", "X"}, 1, "não encontrado"},
        {{"listar", d.path() + "/nada", "coordenadas"}, 1, "dadospec.DB"},
        {{"listar", p, "coordenadas", "--xyz"}, 2, "Opção desconhecida"},
    };
    for (const Caso& c : casos) {
        const auto r = ExecutarCli(c.args);
        // EXPECT lets the remaining cases run, so the arguments are printed to tell which one
        // failed.
        EXPECT_EQ(r.codigo, c.codigo) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.erro).contains(QString::fromUtf8(c.trecho)))
            << c.args.join(' ').toStdString() << " -> " << r.erro.toStdString();
    }
}

TEST(CliTabelas, DistanciasComChaveCortadaEmDezCaracteres)
{
    QTemporaryDir d;
    const QString p = d.path() + QStringLiteral("/proj");
    ASSERT_EQ(ExecutarCli({"novo-projeto", p}).codigo, 0);
    ASSERT_EQ(ExecutarCli({"definir", p, "distancias", "DISTANCIA-LONGA", "D_planta=12,5", "Exclusao=Não"}).codigo, 0);
    const auto r = ExecutarCli({"listar", p, "distancias", "--json"});
    const QJsonObject o = QJsonDocument::fromJson(r.saida).array()[0].toObject();
    // The key column holds ten characters: the nine of DISTANCIA plus the hyphen. The record is
    // stored under the cut key without an error.
    EXPECT_EQ(o["ID"].toString(), QStringLiteral("DISTANCIA-"));
    EXPECT_EQ(o["D_planta"].toDouble(), 12.5);
    // The default of true makes a missing or null field fail, where toBool() alone would return
    // false and pass.
    EXPECT_EQ(o["Exclusao"].toBool(true), false);
}
