// Lugares da tela: a janela ordena os itens da caixa de bloco; o que está escondido não ocupa lugar.
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "analysis/Ujanela_analise.h"

namespace {

struct Pagina {
    QWidget janela;
    QLabel* titulo;
    QLabel *a1, *a2, *b, *c;

    Pagina()
    {
        auto* fora = new QVBoxLayout(&janela);
        titulo = Rotulo("titulo");
        fora->addWidget(titulo);
        auto* bloco = new QVBoxLayout;
        janela_analise::MarcarBloco(bloco);
        auto* linha = new QHBoxLayout;
        a1 = Rotulo("a1");
        a2 = Rotulo("a2");
        linha->addWidget(a1);
        linha->addWidget(a2);
        bloco->addLayout(linha);
        b = Rotulo("b");
        c = Rotulo("c");
        bloco->addWidget(b);
        bloco->addWidget(c);
        fora->addLayout(bloco);
        janela.resize(300, 300);
        janela.show();
    }
    QLabel* Rotulo(const char* nome)
    {
        auto* l = new QLabel(QLatin1String(nome), &janela);
        l->setObjectName(QLatin1String(nome));
        return l;
    }
    void Aplicar(std::initializer_list<std::pair<const char*, int>> lugares,
                 std::initializer_list<const char*> escondidos = {})
    {
        Tela t;
        for (const auto& [nome, lugar] : lugares)
            t.Lugar(QLatin1String(nome), lugar);
        for (const char* nome : escondidos)
            t.Visivel(QLatin1String(nome), false);
        janela_analise::AplicarTela(&janela, t);
    }
};

} // namespace

TEST(LugaresDaTela, ExecucaoOrdenaOBloco)
{
    struct Caso {
        std::initializer_list<std::pair<const char*, int>> lugares;
        std::vector<const char*> ordem; // de cima para baixo
    };
    // Cada caso parte da ordem deixada pelo anterior, como numa janela que roda várias vezes.
    const Caso casos[] = {
        {{{"c", 1}, {"b", 2}}, {"c", "b", "a1"}},
        {{{"b", 2}, {"a2", 1}}, {"a1", "b", "c"}}, // a linha vai inteira; a ordem da tabela não importa
        {{{"b", 1}}, {"b", "a1", "c"}},
        {{{"c", 9}}, {"b", "a1", "c"}}, // lugar além do fim: o último
    };
    Pagina p;
    for (const Caso& caso : casos) {
        p.Aplicar(caso.lugares);
        for (size_t i = 1; i < caso.ordem.size(); ++i)
            EXPECT_LT(p.janela.findChild<QWidget*>(QLatin1String(caso.ordem[i - 1]))->y(),
                      p.janela.findChild<QWidget*>(QLatin1String(caso.ordem[i]))->y())
                << caso.ordem[i - 1] << " antes de " << caso.ordem[i];
        EXPECT_EQ(p.a1->y(), p.a2->y());
        EXPECT_LT(p.titulo->y(), p.a1->y()); // fora do bloco: fica onde está
    }
}

TEST(LugaresDaTela, EscondidoNaoOcupaLugarELugarFicaNaPropriedade)
{
    Pagina p;
    const int primeiro = p.a1->y();
    p.Aplicar({{"c", 1}}, {"a1", "a2", "b"});
    EXPECT_EQ(p.c->y(), primeiro);
    EXPECT_EQ(p.c->property(janela_analise::PropriedadeLugar).toInt(), 1);
    // Peça fora de caixa de bloco: só a propriedade, nenhuma mudança de lugar.
    const int antes = p.titulo->y();
    p.Aplicar({{"titulo", 3}});
    EXPECT_EQ(p.titulo->y(), antes);
    EXPECT_EQ(p.titulo->property(janela_analise::PropriedadeLugar).toInt(), 3);
}
