#pragma once
// O que uma execução de análise devolve: uma recusa (tipo e texto exatos) ou a tela
// inteira que a janela mostra, endereçada pelos nomes dos controles. A janela aplica a
// tela aos seus controles; o CLI a imprime em JSON. Os dois leem o mesmo desfecho.
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "analysis/retorno.h"
#include "core/desfecho.h"

struct Tela {
    // grade -> linhas -> células. Endereço como na grade: [coluna, linha].
    QMap<QString, QVector<QStringList>> grades;
    QMap<QString, QString> rotulos;  // rótulo -> texto
    QMap<QString, bool> visiveis;    // controle -> mostrado?
    QMap<QString, bool> habilitados; // controle -> habilitado?
    QMap<QString, QString> cores;    // controle ou "grade[c,l]" -> cor "#rrggbb"
    QMap<QString, int> posicoes;     // barra de progresso -> valor
    // controle -> lugar no seu bloco (1 = o primeiro). A janela arruma o bloco nessa ordem;
    // nunca há coordenadas aqui.
    QMap<QString, int> lugares;

    void Celula(const QString& grade, int coluna, int linha, const QString& texto);
    QString Celula(const QString& grade, int coluna, int linha) const;
    void Rotulo(const QString& nome, const QString& texto) { rotulos[nome] = texto; }
    void Visivel(const QString& nome, bool v) { visiveis[nome] = v; }
    void Habilitado(const QString& nome, bool h) { habilitados[nome] = h; }
    void Lugar(const QString& nome, int lugar) { lugares[nome] = lugar; }
    // Cor de um resultado: verde quando passa, vermelho quando falha, a do tema quando não
    // há decisão (texto vazio na cor = a cor normal da janela).
    void CorResultado(const QString& nome, const QString& resultado);

    QJsonObject ParaJson() const;
};

// Cores dos resultados que a janela pinta.
inline const QString CorPassa = QStringLiteral("#1b7e2a");
inline const QString CorFalha = QStringLiteral("#c00000");

// Os textos do veredicto, guardados pela execução ao escrevê-los (vazio: a análise não tem).
struct Veredito {
    QString acuracia;    // resultado da acurácia
    QString metodologia; // linha da metodologia
    QString precisao;    // resultado da precisão
    QString tendencia;   // linha do resultado da tendência
};

// O que a execução de uma análise carrega além da recusa.
struct CargaAnalise {
    Tela tela; // o que foi escrito até ali (também numa parada)
    Veredito veredito;
    bool cancelada = false; // parou a pedido do usuário (a recusa traz a mensagem)
};
using Desfecho = DesfechoDe<CargaAnalise>;
