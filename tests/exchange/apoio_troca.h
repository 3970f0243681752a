/*
 * Gives the import and export tests a scratch project on disk and short ways to inspect what an
 * operation left behind. SetUp creates the empty tables in a temporary folder and points a closed
 * Tabela at each. A test runs the real operation on them, reduces its Resultado to a kind and a
 * text, and reads the records back through NoDisco, which opens and closes the table itself.
 */
#pragma once
// Projeto temporário com as duas tabelas vazias, para importar e exportar de verdade.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "data/ArmazemParadox.h"
#include "data/Tabela.h"
#include "exchange/troca.h"

namespace apoio_troca {

// Tipo da caixa de um desfecho: o da recusa; kSucesso quando não houve recusa.
inline constexpr std::optional<Recusa::Tipo> kSucesso = std::nullopt;
inline std::optional<Recusa::Tipo> TipoDe(const troca::Resultado& r)
{
    return r.recusa ? std::optional<Recusa::Tipo>(r.recusa->tipo) : std::nullopt;
}
// O texto da caixa: o da recusa ou o de sucesso.
inline QString TextoCaixa(const troca::Resultado& r) { return r.recusa ? r.recusa->mensagem : r.mensagem; }

class Projeto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), EsquemaNbr());
        dados.SetDatabaseName(dir.path() + QLatin1Char('/'));
        nbr.SetDatabaseName(dir.path() + QLatin1Char('/'));
    }
    QString Arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString c = dir.filePath(nome);
        apoio::GravarArquivo(c, conteudo);
        return c;
    }
    // Registros como estão no disco.
    static QVector<Registro> NoDisco(Tabela& t)
    {
        // The table must be closed on entry. This also catches an operation that left it open.
        EXPECT_FALSE(t.Active());
        t.Open();
        const QVector<Registro> r = t.Registros();
        t.Close();
        return r;
    }
    static QString Texto(const Registro& r, const Esquema& e, const char* campo)
    {
        const ValorCampo& v = r.valores[e.IndiceCampo(QString::fromUtf8(campo))];
        if (const QString* s = std::get_if<QString>(&v))
            return *s;
        return {};
    }
    static double Numero(const Registro& r, const Esquema& e, const char* campo)
    {
        const ValorCampo& v = r.valores[e.IndiceCampo(QString::fromUtf8(campo))];
        if (const double* d = std::get_if<double>(&v))
            return *d;
        // Stands for a null or non-numeric field, so that a missing value fails the comparison
        // instead of passing as 0. Test data must not use this number.
        return -999999;
    }
    static bool Nulo(const Registro& r, const Esquema& e, const char* campo)
    {
        return std::holds_alternative<std::monostate>(r.valores[e.IndiceCampo(QString::fromUtf8(campo))]);
    }
    QStringList Chaves(Tabela& t)
    {
        QStringList l;
        for (const Registro& r : NoDisco(t)) {
            const ValorCampo& v = r.valores[t.EsquemaTabela().chave];
            // A null key becomes an empty string, so the list still has one entry per record.
            l << (std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString());
        }
        return l;
    }

    // Declared before the tables so that it is destroyed after them: the folder is deleted only
    // once they are gone.
    QTemporaryDir dir;
    Tabela dados{EsquemaDados()};
    Tabela nbr{EsquemaNbr()};
};

} // namespace apoio_troca
