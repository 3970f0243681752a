#pragma once
// Teste de Shapiro-Wilk calculado pelo R: o programa escreve o script com as listas de
// discrepâncias na pasta R da instalação, roda o lançador de mesmo nome e lê W e o
// p-value de cada lista na transcrição.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "core/Fixo4.h"
#include "core/erro.h"
#include "stats/r_executor.h"

// Nomes-base dos scripts, lançadores e transcrições.
inline constexpr const char* BaseSwDl = "sw_dl";       // três listas: planimetria do decreto
inline constexpr const char* BaseSwDlz = "sw_dlz";     // uma lista: altimetria e NBR 13.133
inline constexpr const char* BaseSwIncra = "sw_incra"; // três listas: INCRA

// Limites do shapiro.test do R.
inline constexpr int ShapiroMinimo = 3;
inline constexpr int ShapiroMaximo = 5000;

struct ResultadoShapiroLista {
    Fixo4 W;
    Fixo4 P; // p-value; "p-value < 2.2e-16" vira 0
};
using ResultadoShapiro = QVector<ResultadoShapiroLista>;

// Falha na troca com o R. Mensagem() é o texto exato mostrado ao usuário: nas falhas
// numeradas, a linha fixa da falha, "\n" e a causa (Causa()).
class ErroR : public ErroTarvik {
public:
    // Numero(): 1 a 4 para as falhas numeradas, 0 para lista fora dos limites do R,
    // Ocupado quando outra análise não soltou o R a tempo.
    static constexpr int Ocupado = 5;

    ErroR(int numero, const QString& mensagem, const QString& detalhe = {}, const QString& causa = {})
        : ErroTarvik(causa.isEmpty() ? mensagem : mensagem + QLatin1Char('\n') + causa), m_numero(numero),
          m_detalhe(detalhe), m_causa(causa)
    {
    }
    int Numero() const { return m_numero; }
    // O que aconteceu, em uma frase (segunda linha da mensagem); vazio fora das numeradas.
    const QString& Causa() const { return m_causa; }
    // Explicação técnica (saída do lançador, caminhos); não faz parte da mensagem.
    const QString& Detalhe() const { return m_detalhe; }

private:
    int m_numero;
    QString m_detalhe;
    QString m_causa;
};

// Recusa quando outra análise (deste ou de outro processo) está usando a pasta R.
inline const QString MensagemROcupado = QStringLiteral("Outra análise está usando o R; tente de novo.");

// Roda o Shapiro-Wilk pelo R sobre 'listas' (1 lista: variáveis d; 3 listas: dx, dy, d2D)
// e devolve W e p de cada uma, na ordem. 'base' é BaseSwDl, BaseSwDlz ou BaseSwIncra.
// 'nomes' (opcional, um por lista, ex.: "E", "N", "2D") aparece na mensagem de lista
// fora dos limites; sem ele, usa o nome da variável do script.
// Uma análise por vez em cada pasta de instalação: enquanto outra usa os arquivos da pasta R,
// espera (chamando 'aguardando' a cada ~50 ms) até o limite do executor e então recusa.
// Lança ErroR com a mensagem a mostrar; o resultado só sai completo.
ResultadoShapiro ShapiroWilkViaR(ExecutorR& executor, const QString& base, const QVector<QVector<Fixo4>>& listas,
                                 const QStringList& nomes = {}, const std::function<void()>& aguardando = {});

// Recusa de uma lista de 'n' valores, fora dos limites do R (ErroR 0), com o nome dela.
ErroR ErroTamanhoShapiro(const QString& nome, qsizetype n);

// Verificações comuns aos dois cálculos, antes de qualquer arquivo: 'base' com o seu número de
// listas (ErroTarvik) e cada lista de ShapiroMinimo a ShapiroMaximo valores (ErroR 0).
void ExigirListasShapiro(const QString& base, const QVector<QVector<Fixo4>>& listas, const QStringList& nomes);

// Partes expostas para testes e diagnóstico.
QString PastaR();                                 // PastaInstalacao() + "/R"
QString CaminhoScriptR(const QString& base);      // .../R/sw_dl.r
QString CaminhoLancadorR(const QString& base);    // .../R/sw_dl.sh
QString CaminhoTranscricaoR(const QString& base); // .../R/sw_dl.Rout
QString CaminhoTravaR();                          // .../R/.tarvik-r.trava
// Texto do script (linhas com CR LF, números com ponto decimal).
QByteArray TextoScriptShapiro(const QVector<QVector<Fixo4>>& listas);
// Lê as linhas de resultado da transcrição, na ordem. Lança ErroR (4) numa linha
// de resultado que não se deixa ler.
ResultadoShapiro LerTranscricaoShapiro(const QString& transcricao);
