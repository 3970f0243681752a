// Registros escritos em fluxo: os mesmos bytes da lista montada com QJsonObject por registro
// (e do texto montado numa QString), para as duas tabelas.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "data/ArmazemParadox.h"
#include "data/listagem.h"
#include "data/valor_json.h"

namespace {

// Runs escrever over a stream that ends in memory and returns the bytes. Nothing is flushed here,
// so the callback must finish with e.Terminar() or f.Esvaziar(), or the last part of the output
// could still be in the buffer.
template <class F>
QByteArray EmFluxo(F escrever)
{
    QByteArray b;
    DestinoBytes d(b);
    FluxoSaida f(d, 256); // buffer pequeno: os registros cruzam as bordas
    EscritorJson e(f);
    escrever(f, e);
    return b;
}

// Valores que separam as formas: nulos, lógicos, textos com acento e controle, números
// inteiros, grandes, pequenos e negativos.
void Preencher(Tabela& t)
{
    const Esquema& e = t.EsquemaTabela();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; it becomes 9007199254740992. Both
    // writers have to print the same digits for it.
    const double numeros[] = {0.0, -0.0, 1.5, 354199.368, 1e21, 1.5e-7, -2.25, 9007199254740993.0, 1e16, 7454240.149};
    for (int r = 0; r < 40; ++r) {
        t.Append();
        // Padding to three digits keeps the keys K000 to K039 in ascending order as they are
        // appended.
        t.SetValor(e.chave, QStringLiteral("K%1").arg(r, 3, 10, QLatin1Char('0')));
        for (int c = 0; c < e.campos.size(); ++c) {
            if (c == e.chave || (r + c) % 5 == 0)
                continue; // nulo
            switch (e.campos[c].tipo) {
            case TipoCampo::Numero:
                // The factor 3 changes the number from row to row in the same column: in column 2,
                // row 0 takes index 2 (1.5) and row 1 takes index 5 (1.5e-7).
                t.SetValor(c, numeros[(r * 3 + c) % 10]);
                break;
            case TipoCampo::Logico:
                t.SetValor(c, (r + c) % 2 == 0);
                break;
            case TipoCampo::Texto:
                // The quotes and the tab need escaping in JSON. The text is cut to the width of
                // the field.
                t.SetValor(c, QString::fromUtf8(r % 2 ? "São \"João\"\tç" : "x").left(e.campos[c].tamanho));
            }
        }
        // Post closes the record opened by Append; the values are set between the two.
        t.Post();
    }
}

} // namespace

// Builds the expected output the plain way, with whole objects and strings in memory, and requires
// the streamed output to match it to the byte.
TEST(Listagem, RegistrosPontosETextoComoAntes)
{
    for (const Esquema* esq : {&EsquemaDados(), &EsquemaNbr()}) {
        QTemporaryDir dir;
        ArmazemParadox::CriarVaziaSeFaltar(dir.path(), *esq);
        Tabela t(*esq);
        t.SetDatabaseName(dir.path() + QLatin1Char('/'));
        t.Open();
        const QByteArray vaziaJson = EmFluxo([&](FluxoSaida&, EscritorJson& e) {
            EscreverRegistrosJson(t, e);
            e.Terminar();
        });
        // This is how QJsonDocument writes an empty array in indented form, so an empty table
        // needs no different treatment from readers.
        EXPECT_EQ(vaziaJson, QByteArray("[\n]\n"));
        Preencher(t);

        QJsonArray registros;
        QString texto;
        QStringList cab;
        for (const auto& c : esq->campos)
            cab << c.nome;
        texto = cab.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const Registro& r : t.Registros()) {
            // QJsonObject keeps its keys sorted, so the streamed records must also come out in
            // that order and not in the order of the schema.
            QJsonObject o;
            QStringList l;
            for (int i = 0; i < esq->campos.size(); ++i) {
                o.insert(esq->campos[i].nome, ValorJson(r.valores[i]));
                l << TextoDoValor(r.valores[i]);
            }
            registros.append(o);
            texto += l.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        EXPECT_EQ(EmFluxo([&](FluxoSaida&, EscritorJson& e) {
                      EscreverRegistrosJson(t, e);
                      e.Terminar();
                  }),
                  QJsonDocument(registros).toJson(QJsonDocument::Indented));
        EXPECT_EQ(EmFluxo([&](FluxoSaida& f, EscritorJson&) {
                      // The text form does not use the JSON writer, so the stream is flushed
                      // directly.
                      EscreverRegistrosTexto(t, f);
                      f.Esvaziar();
                  }),
                  texto.toUtf8());

        // Pontos de uma análise: a chave e os campos gravados; lógico nulo sai false.
        QStringList campos;
        // Takes every second field from the last one backwards, without column 0: with 20 fields,
        // 19, 17 and so on down to 1. The reversed list checks that the order of the request does
        // not change the output.
        for (int i = esq->campos.size() - 1; i > 0; i -= 2)
            campos << esq->campos[i].nome;
        QJsonArray pontos;
        for (const Registro& r : t.Registros()) {
            QJsonObject o;
            o.insert(esq->campos[esq->chave].nome, ValorJson(r.valores[esq->chave]));
            for (const QString& c : campos) {
                const int i = esq->IndiceCampo(c);
                // In ValorCampo a null is std::monostate.
                const ValorCampo v = r.valores[i];
                o.insert(c, esq->campos[i].tipo == TipoCampo::Logico && std::holds_alternative<std::monostate>(v)
                                ? QJsonValue(false)
                                : ValorJson(v));
            }
            pontos.append(o);
        }
        EXPECT_EQ(EmFluxo([&](FluxoSaida&, EscritorJson& e) {
                      EscreverPontosJson(t, campos, e);
                      e.Terminar();
                  }),
                  QJsonDocument(pontos).toJson(QJsonDocument::Indented));
        t.Close();
    }
}
