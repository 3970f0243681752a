#include "report/rtf.h"

#include "core/texto.h"

namespace rtf {

QByteArray Sublinhado() { return QByteArray(75, '_'); }
QByteArray Tracos() { return QByteArray(115, '-'); }
QByteArray Pontos() { return QByteArray(134, '.'); }

namespace {
// Escrito como byte só o que a página 1252 tem e que não é caractere de controle.
bool ByteDireto(char16_t u)
{
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
        return false;
    return ExisteEmCp1252(QChar(u));
}
} // namespace

QByteArray Escapar(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r.append('\\').append(static_cast<char>(u));
        } else if (u == u'\t') {
            r.append("\\tab ");
        } else if (u == u'\r' || u == u'\n') {
            if (u == u'\r' && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
            r.append("\\line ");
        } else if (u >= 0x20 && u < 0x7F) {
            r.append(static_cast<char>(u));
        } else if (ByteDireto(u)) {
            r.append(ParaCp1252(QString(QChar(u))));
        } else {
            // \uN com N em 16 bits com sinal; "?" é o substituto para leitores antigos (\uc1).
            r.append("\\u").append(QByteArray::number(static_cast<qint16>(u))).append('?');
        }
    }
    return r;
}

Peca::Peca(const char* marcacaoUtf8)
{
    // A marcação é quase toda ASCII: só converte quando há acento.
    const char* p = marcacaoUtf8;
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    m_bytes = *p ? ParaCp1252(QString::fromUtf8(marcacaoUtf8)) : QByteArray(marcacaoUtf8);
}
Peca::Peca(Fixo4 numero) : m_bytes(TextoGeral(numero).toLatin1()) {}
Peca::Peca(int contagem) : m_bytes(QByteArray::number(contagem)) {}

Peca T(const QString& texto) { return Peca(Escapar(texto)); }
Peca NumeroTabela(double valor) { return Peca(TextoGeral(valor).toLatin1()); }

void Documento::Linha(std::initializer_list<Peca> pecas)
{
    for (const Peca& p : pecas)
        m_bytes.append(p.Bytes());
    m_bytes.append("\r\n");
}

void Documento::Repetir(int vezes, std::initializer_list<Peca> pecas)
{
    for (int i = 0; i < vezes; ++i)
        Linha(pecas);
}

} // namespace rtf
