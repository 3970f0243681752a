#pragma once
// Conversões entre números e textos com vírgula decimal, e entre Windows-1252 e UTF-8.
#include <QByteArray>
#include <QString>
#include <optional>

#include "core/Fixo4.h"

// Formato geral: texto decimal mais curto com no máximo 15 algarismos significativos,
// sem expoente, sem separador de milhar, sem zeros à direita, vírgula decimal.
QString TextoGeral(long double valor);
QString TextoGeral(double valor);
QString TextoGeral(Fixo4 valor);
inline QString TextoGeral(int valor) { return QString::number(valor); }

// Formato fixo de três decimais com agrupamento de milhar ("1.234,568").
QString TextoFixo3(long double valor);
inline QString TextoFixo3(Fixo4 valor) { return TextoFixo3(valor.Valor()); }

// Leitura de um número digitado: só a vírgula é separador decimal ("2,5" sim, "2.5" não).
std::optional<long double> TentarLerNumero(const QString& texto);
// Como acima, mas lança ErroTarvik com "'texto' não é um valor numérico válido.".
long double LerNumero(const QString& texto);
QString MensagemConversao(const QString& texto);

// Leitura tolerante da linha de comando: aceita vírgula ou ponto.
std::optional<long double> TentarLerNumeroLivre(const QString& texto);

// Leitura exata de um texto decimal para Fixo4: os algarismos do próprio texto são
// arredondados a quatro decimais (empate para o par), sem passar por um número binário,
// que decidiria "0.86225" pela sua aproximação. Sinal e expoente ("3.69e-05") aceitos.
enum class SeparadorDecimal { Virgula, Ponto, Qualquer };
struct LeituraFixo4 {
    enum class Estado { Lido, NaoNumero, ForaDoAlcance };
    Estado estado = Estado::NaoNumero;
    Fixo4 valor;           // quando Lido
    bool negativo = false; // quando ForaDoAlcance: de que lado passou
    bool Lido() const { return estado == Estado::Lido; }
};
// 'potencia10' multiplica o valor por 10^potencia10 sem erro (área em km² para m²: 6).
LeituraFixo4 LerFixo4Exato(const QString& texto, SeparadorDecimal separador, int potencia10 = 0);
// Valor digitado (só vírgula) guardado exato. Lança ErroTarvik com a mensagem de conversão
// se não for número, ou com MensagemForaDoAlcance se não couber num Fixo4.
Fixo4 LerFixo4(const QString& texto);
QString MensagemForaDoAlcance(const QString& texto);

// Windows-1252 (os 256 códigos; os cinco indefinidos viram U+0081, U+008D, U+008F, U+0090, U+009D).
QString DeCp1252(const QByteArray& bytes);
// Caractere fora da página de código vira '?'; *perdeu diz se isso aconteceu.
QByteArray ParaCp1252(const QString& texto, bool* perdeu = nullptr);
// Diz se o caractere existe em Windows-1252.
bool ExisteEmCp1252(QChar c);
// Comparação de chaves: ordem dos bytes do texto em Windows-1252.
int CompararChaves(const QString& a, const QString& b);
