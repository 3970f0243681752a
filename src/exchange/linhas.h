#pragma once
// Leitura de texto delimitado: escolha da codificação, quebra em linhas, divisão de
// uma linha em campos e leitura dos números. Funções puras, sem disco nem tabela.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

class QIODevice;

namespace troca {

enum class Codificacao { Cp1252, Utf8 };

// Confere se os bytes formam UTF-8 válido, em pedaços (uma sequência pode ficar entre
// dois pedaços). UTF-8 só vale quando há texto não ASCII: ASCII puro é igual nas duas.
class DetectorCodificacao {
public:
    void Alimentar(QByteArrayView bytes);
    Codificacao Resultado() const;
    // Um byte inválido decide: o resto do arquivo não muda o resultado.
    bool Decidido() const { return !m_valido; }

private:
    bool m_valido = true;
    bool m_naoAscii = false;
    int m_faltam = 0;           // bytes de continuação ainda esperados
    unsigned char m_min = 0x80; // faixa permitida do próximo byte de continuação
    unsigned char m_max = 0xBF;
};

Codificacao DetectarCodificacao(QByteArrayView bytes);

// Texto de uma linha (sem o fim de linha). A marca de ordem de bytes UTF-8 no início
// do arquivo é sempre descartada ('primeira' = primeira linha do arquivo).
QString DecodificarLinha(QByteArrayView linha, Codificacao c, bool primeira);

// Lê linhas de um dispositivo: terminam em CR LF, LF ou CR; a última pode vir sem fim de
// linha; um arquivo que termina num fim de linha não tem linha vazia depois dele.
class LeitorLinhas {
public:
    enum class Estado { Linha, Fim, LongaDemais, ErroLeitura };
    static constexpr qsizetype kMaximoPadrao = 4 * 1024 * 1024;

    explicit LeitorLinhas(QIODevice& dispositivo, qsizetype maximo = kMaximoPadrao);
    // Próxima linha em 'linha'. LongaDemais: a linha passou do máximo (foi pulada inteira).
    Estado Proxima(QByteArray& linha);

private:
    bool Encher();

    QIODevice& m_dev;
    qsizetype m_maximo;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_pularLf = false; // um CR terminou a linha anterior: um LF logo depois é do mesmo fim
    bool m_erro = false;
};

// Campos de uma linha: quantos há e o texto dos primeiros 'guardar' (todos se < 0).
struct CamposLinha {
    int total = 0;
    QStringList campos;
};

// Divide a linha pelo separador:
// 1. no início de cada campo pulam-se espaços, CR e LF;
// 2. o campo termina no separador ou no fim da linha;
// 3. campo vazio não conta (separadores seguidos valem um; separador no fim não soma);
// 4. aspa simples ou dupla abre um trecho que vai até a próxima aspa do mesmo tipo; ali o
//    separador não divide, e as aspas ficam no campo.
CamposLinha DividirCampos(QStringView linha, QChar separador, int guardar = -1);

// Números das coordenadas: todo ponto vira vírgula antes da leitura (12.5 = 12,5).
std::optional<double> LerCoordenada(QStringView campo);
// Números das distâncias: lidos como estão; só a vírgula é separador decimal.
std::optional<double> LerDistancia(QStringView campo);

// Texto de um campo para uma mensagem: curto e sem caracteres de controle.
QString TextoParaMensagem(QStringView campo);

} // namespace troca
