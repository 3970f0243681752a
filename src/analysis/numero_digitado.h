#pragma once
// Um número de parâmetro lido uma só vez, onde foi digitado (caixa da janela ou opção do CLI):
// a execução recebe o valor pronto e só decide as recusas, na ordem de sempre.
#include <QString>

#include "core/Fixo4.h"
#include "core/texto.h"

struct NumeroDigitado {
    enum class Estado { Vazio, NaoNumero, Lido };
    Estado estado = Estado::Vazio;
    QString texto; // como foi digitado: a mensagem de conversão o cita
    Fixo4 valor;   // quando Lido; fora do alcance do Fixo4, o maior valor com o sinal

    bool Vazio() const { return estado == Estado::Vazio; }
};

// A aceitação de sempre (caixa: só vírgula; linha de comando: vírgula ou ponto) e o valor
// tirado dos algarismos digitados; 'potencia10' multiplica por 10^potencia10 sem erro.
NumeroDigitado LerNumeroDigitado(const QString& texto, SeparadorDecimal separador = SeparadorDecimal::Virgula,
                                 int potencia10 = 0);

// Unidade da área de estudo do Decreto (planimetria), na ordem da caixa de unidades.
enum class UnidadeArea { Km2, Ha, M2, Invalida };
// Potência de dez da unidade para m² (km²: 6, ha: 4, m²: 0; inválida: 0).
int PotenciaUnidadeArea(UnidadeArea u);
