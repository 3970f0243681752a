#pragma once
// Execução do lançador do R como processo filho. Fica atrás de uma interface para que
// a lógica do Shapiro-Wilk possa ser testada com um executor falso.
#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <functional>

// Como terminou uma execução do lançador.
struct ExecucaoR {
    enum class Fim {
        Concluiu,      // o lançador terminou sozinho (veja codigoSaida)
        NaoIniciou,    // o processo não pôde ser iniciado
        TempoEsgotado, // passou do limite; foi encerrado e, se preciso, morto
        Caiu,          // terminou por sinal
    };
    Fim fim = Fim::NaoIniciou;
    int codigoSaida = -1;
    int sinal = 0;     // Caiu: o sinal que o encerrou, se conhecido
    QString mensagens; // o que o lançador escreveu (stdout e stderr), para diagnóstico
};

class ExecutorR {
public:
    static constexpr std::chrono::milliseconds LimitePadrao{30000};

    virtual ~ExecutorR() = default;
    // Executa o lançador (caminho absoluto) e espera terminar. Só lança o que a espera lançar.
    virtual ExecucaoR Executar(const QString& lancador) = 0;
    // Tempo máximo de uma execução; também limita a espera por outra análise que usa o R.
    virtual std::chrono::milliseconds Limite() const { return LimitePadrao; }
    // Chamada a cada ~50 ms enquanto o R roda (a barra e o cancelamento da análise). Se ela
    // lançar, o processo é encerrado e a exceção segue para quem chamou Executar.
    void DefinirEspera(std::function<void()> espera) { m_espera = std::move(espera); }

protected:
    std::function<void()> m_espera;
};

// O executor de verdade: QProcess com lista de argumentos (sem linha de comando de shell),
// grupo de processos próprio (terminado o lançador, no tempo esgotado ou não, o que restar
// do grupo é encerrado: nada que o R tenha iniciado fica rodando), ambiente com
// LC_ALL=C.UTF-8 e LANGUAGE=en para que o R escreva em inglês.
class ExecutorRProcesso : public ExecutorR {
public:
    static constexpr std::chrono::milliseconds CarenciaPadrao{2000};

    explicit ExecutorRProcesso(std::chrono::milliseconds limite = LimitePadrao,
                               std::chrono::milliseconds carencia = CarenciaPadrao);

    ExecucaoR Executar(const QString& lancador) override;

    // Ambiente do filho; começa com o do sistema mais LC_ALL e LANGUAGE fixados.
    QProcessEnvironment& Ambiente() { return m_ambiente; }
    std::chrono::milliseconds Limite() const override { return m_limite; }

private:
    std::chrono::milliseconds m_limite;
    std::chrono::milliseconds m_carencia;
    QProcessEnvironment m_ambiente;
};

// Executor de processo com os limites padrão, para janelas e CLI.
ExecutorR& ExecutorRPadrao();
