#include "analysis/tela_json.h"

void EscreverTelaJson(const Tela& t, EscritorJson& e)
{
    // Grades e rótulos num só objeto, em ordem de chave (a do QMap é a do QJsonObject); com o
    // mesmo nome, o rótulo fica, como na inserção que vem depois.
    auto g = t.grades.begin();
    auto r = t.rotulos.begin();
    e.ComecarObjeto();
    while (g != t.grades.end() || r != t.rotulos.end()) {
        const bool rotulo = g == t.grades.end() || (r != t.rotulos.end() && !(g.key() < r.key()));
        if (rotulo) {
            if (g != t.grades.end() && g.key() == r.key())
                ++g;
            e.Chave(r.key());
            e.Texto(r.value());
            ++r;
            continue;
        }
        e.Chave(g.key());
        e.ComecarLista();
        for (const QStringList& linha : *g) {
            e.ComecarLista();
            for (const QString& c : linha)
                e.Texto(c);
            e.TerminarLista();
        }
        e.TerminarLista();
        ++g;
    }
    e.TerminarObjeto();
}
