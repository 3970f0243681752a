#pragma once
// Sequência de partida: abertura, vírgula decimal, janela principal, módulo de dados e diálogos.
#include <memory>

class TForm1;

struct OpcoesPartida {
    int esperaAberturaMs = 1500; // tempo da janela de abertura (os testes usam 0)
};

// O que a partida criou e vive até o fim do programa; destruído na ordem inversa.
class SessaoTarvik {
public:
    SessaoTarvik();
    ~SessaoTarvik();
    SessaoTarvik(const SessaoTarvik&) = delete;
    SessaoTarvik& operator=(const SessaoTarvik&) = delete;

    TForm1* Principal() const { return m_principal.get(); }

private:
    friend std::unique_ptr<SessaoTarvik> IniciarTarvik(const OpcoesPartida&);
    struct Modulo;
    std::unique_ptr<Modulo> m_modulo;
    std::unique_ptr<TForm1> m_principal;
};

// Passos da partida até antes do laço de mensagens (exige a QApplication criada).
// Numa falha mostra o erro pela caixa padrão e devolve nullptr; a abertura some de todo jeito.
std::unique_ptr<SessaoTarvik> IniciarTarvik(const OpcoesPartida& opcoes = {});

// Programa com janelas: partida, janela principal maximizada e laço de mensagens.
int ExecutarTarvik(int argc, char** argv);
