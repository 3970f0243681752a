#pragma once
// Estatística direcional dos azimutes das discrepâncias: somas de senos e cossenos,
// média direcional, variância circular e veredicto de tendência.
#include <QString>
#include <QVector>
#include <span>
#include <vector>

#include "core/Fixo4.h"

struct ResultadoDirecional {
    Fixo4 SomaSenos;          // Σ sen(Az), cada adição arredondada
    Fixo4 SomaCossenos;       // Σ cos(Az)
    Fixo4 MediaDirecional;    // graus em [0, 360), a partir do norte, sentido horário
    Fixo4 VarianciaCircular;  // 0 (mesma direção) a 1 (direções opostas)
    bool Tendencioso = false; // variância circular < 0,5
    QString Resultado;        // "Tendencioso" ou "Não Tendencioso"
};

// Azimutes em graus, em ordem de tabela. Lança ErroTarvik quando a lista tem menos de
// dois valores (MensagemDadosInsuficientes).
ResultadoDirecional EstatisticaDirecional(std::span<const Fixo4> azimutes);
inline ResultadoDirecional EstatisticaDirecional(const QVector<Fixo4>& azimutes)
{
    return EstatisticaDirecional(std::span<const Fixo4>(azimutes.constData(), azimutes.size()));
}
inline ResultadoDirecional EstatisticaDirecional(const std::vector<Fixo4>& azimutes)
{
    return EstatisticaDirecional(std::span<const Fixo4>(azimutes.data(), azimutes.size()));
}

// Faixa do marcador na escala de 0 a 1, de 1 (abaixo de 0,2) a 5 (0,8 ou mais).
int FaixaMarcadorVariancia(Fixo4 varianciaCircular);
