#pragma once
// Desfecho de uma operação de qualquer parte do programa (análises, importação e
// exportação, amostragem): uma recusa, com o tipo e o texto exatos da caixa, ou a carga
// própria da operação. A janela mostra a recusa ou aplica a carga; o CLI as imprime.
#include <QString>
#include <optional>

struct Recusa {
    // Erro: caixa de erro com OK e Cancelar (mensagens próprias da operação).
    // ErroPadrao: a caixa de erro da plataforma (conversão, motor de tabelas), com um só OK.
    enum class Tipo { Aviso, Erro, Informacao, ErroPadrao };
    Tipo tipo = Tipo::Aviso;
    QString mensagem;
};

// A carga fica na base: os seus campos são lidos direto no desfecho (d.tela, r.contador).
template <class Carga>
struct DesfechoDe : Carga {
    std::optional<Recusa> recusa; // preenchida quando a operação foi recusada ou parou
    bool Concluida() const { return !recusa.has_value(); }
};
