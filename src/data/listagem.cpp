#include "data/listagem.h"

#include <QVarLengthArray>

void EscreverValorCampo(EscritorJson& e, const ValorCampo& v)
{
    if (const double* d = std::get_if<double>(&v))
        e.Numero(*d);
    else if (const bool* b = std::get_if<bool>(&v))
        e.Logico(*b);
    else if (const QString* s = std::get_if<QString>(&v))
        e.Texto(*s);
    else
        e.Nulo();
}

namespace {

struct Coluna {
    QString nome;
    int campo;
    bool nuloFalso; // lógico nulo lê-se como falso
};

// Colunas na ordem das chaves de um QJsonObject; 'nomes' e 'colunas' andam juntos.
QList<Coluna> Ordenadas(const QList<Coluna>& colunas)
{
    QStringList nomes;
    for (const Coluna& c : colunas)
        nomes << c.nome;
    QList<Coluna> r;
    for (int i : OrdemDasChaves(nomes))
        r << colunas[i];
    return r;
}

void EscreverObjetos(const Tabela& t, const QList<Coluna>& colunas, EscritorJson& e)
{
    const qsizetype nCampos = t.EsquemaTabela().campos.size();
    QVarLengthArray<ValorCampo, 32> valores(nCampos);
    e.ComecarLista();
    for (const Registro& r : t.Registros()) {
        qsizetype i = 0;
        for (auto it = r.valores.begin(); it != r.valores.end() && i < nCampos; ++it)
            valores[i++] = *it;
        for (; i < nCampos; ++i)
            valores[i] = std::monostate{};
        e.ComecarObjeto();
        for (const Coluna& c : colunas) {
            e.Chave(c.nome);
            const ValorCampo& v = valores[c.campo];
            if (c.nuloFalso && std::holds_alternative<std::monostate>(v))
                e.Logico(false);
            else
                EscreverValorCampo(e, v);
        }
        e.TerminarObjeto();
    }
    e.TerminarLista();
}

} // namespace

void EscreverRegistrosJson(const Tabela& t, EscritorJson& e)
{
    const Esquema& esq = t.EsquemaTabela();
    QList<Coluna> colunas;
    for (int i = 0; i < esq.campos.size(); ++i)
        colunas << Coluna{esq.campos[i].nome, i, false};
    EscreverObjetos(t, Ordenadas(colunas), e);
}

void EscreverPontosJson(const Tabela& t, const QStringList& campos, EscritorJson& e)
{
    const Esquema& esq = t.EsquemaTabela();
    QList<Coluna> colunas{Coluna{esq.campos[esq.chave].nome, esq.chave, false}};
    for (const QString& c : campos) {
        const int i = esq.IndiceCampo(c);
        colunas << Coluna{c, i, esq.campos[i].tipo == TipoCampo::Logico};
    }
    EscreverObjetos(t, Ordenadas(colunas), e);
}

void EscreverRegistrosTexto(const Tabela& t, FluxoSaida& f)
{
    const Esquema& esq = t.EsquemaTabela();
    for (int i = 0; i < esq.campos.size(); ++i) {
        if (i > 0)
            f.Byte('\t');
        f.TextoUtf8(esq.campos[i].nome);
    }
    f.Byte('\n');
    for (const Registro& r : t.Registros()) {
        bool primeiro = true;
        for (const ValorCampo& v : r.valores) {
            if (!primeiro)
                f.Byte('\t');
            primeiro = false;
            f.TextoUtf8(TextoDoValor(v));
        }
        f.Byte('\n');
    }
}
