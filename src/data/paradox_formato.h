#pragma once
// Formato das tabelas Paradox (.DB e índice primário .PX) em memória, sem tocar em disco.
// A leitura confere cada tamanho, deslocamento e ponteiro antes de usá-lo: bytes
// quaisquer (arquivo danificado, estranho ou truncado) geram ErroTarvik, nunca acesso
// fora do buffer nem laço sem fim.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <cstdint>

#include "data/esquema.h"

namespace paradox {

// Tipos de campo do formato (byte do descritor de campo).
enum TipoParadox : unsigned char {
    kAlpha = 0x01,
    kDate = 0x02,
    kShort = 0x03,
    kLong = 0x04,
    kCurrency = 0x05,
    kNumber = 0x06,
    kLogical = 0x09,
    kMemoBlob = 0x0C,
    kBlob = 0x0D,
    kFmtMemoBlob = 0x0E,
    kOle = 0x0F,
    kGraphic = 0x10,
    kTime = 0x14,
    kTimestamp = 0x15,
    kAutoInc = 0x16,
    kBcd = 0x17,
    kBytes = 0x18,
};

// Blocos de 2 KB no .DB e no .PX: o padrão do motor de banco de dados clássico.
constexpr int kKbPorBloco = 2;
constexpr int kTamanhoBloco = kKbPorBloco * 1024;
constexpr int kCabecalhoBloco = 6; // próximo, anterior, deslocamento do último registro
constexpr int kMaxBlocos = 0xFFFF; // contagens de bloco são palavras de 16 bits

// Número 8 bytes: double big-endian com o bit de sinal invertido (positivos) ou todos os
// bits invertidos (negativos); oito zeros são o valor nulo.
void CodificarNumero(double valor, char* destino);
bool DecodificarNumero(const char* origem, double* valor); // false = nulo

// Lê os registros (na ordem dos blocos) de uma tabela inteira em 'bytes'.
// 'caminho' só entra nas mensagens de erro.
QVector<Registro> LerTabela(QByteArrayView bytes, const Esquema& esquema, const QString& caminho);

// Quantos registros uma tabela do esquema comporta: registros por bloco vezes o número
// máximo de blocos (a contagem de blocos do cabeçalho é de 16 bits).
qsizetype MaximoRegistros(const Esquema& esquema);

struct ArquivosTabela {
    QByteArray db;
    QByteArray px;
};

// Monta .DB e .PX para 'registros' (em ordem de chave, chaves únicas). Textos viram
// Windows-1252 cortados no tamanho do campo. 'horario' (segundos desde 1970) vai no
// cabeçalho do .DB. Lança ErroTarvik, com 'caminhoDb' na mensagem, se os registros não
// couberem no esquema ou as chaves estiverem repetidas ou fora de ordem.
ArquivosTabela MontarTabela(const Esquema& esquema, const QVector<Registro>& registros, const QString& caminhoDb,
                            std::uint32_t horario);

} // namespace paradox
