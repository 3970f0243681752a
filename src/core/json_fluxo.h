#pragma once
// Saída em fluxo: bytes UTF-8 escritos direto num destino (a saída padrão, um QByteArray nos
// testes) por um buffer de tamanho fixo, e um escritor de JSON por cima que dá exatamente os
// bytes de QJsonDocument::toJson(Indented) para o mesmo documento, sem montar a árvore.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Para onde vão os bytes. Escrever lança ErroTarvik se não conseguir.
class DestinoFluxo {
public:
    virtual ~DestinoFluxo() = default;
    virtual void Escrever(const char* dados, qsizetype n) = 0;
    // Empurra o que o destino guardou (o buffer do FILE*); lança ErroTarvik se falhar.
    virtual void Esvaziar() {}
};

class DestinoBytes : public DestinoFluxo {
public:
    explicit DestinoBytes(QByteArray& bytes) : m_bytes(bytes) {}
    void Escrever(const char* dados, qsizetype n) override { m_bytes.append(dados, n); }

private:
    QByteArray& m_bytes;
};

// Um FILE* aberto (stdout): cada falha de escrita (saída fechada, disco cheio) vira ErroTarvik
// com a mensagem em português.
class DestinoArquivo : public DestinoFluxo {
public:
    explicit DestinoArquivo(std::FILE* arquivo) : m_arquivo(arquivo) {}
    void Escrever(const char* dados, qsizetype n) override;
    void Esvaziar() override;

private:
    std::FILE* m_arquivo;
};

// Mensagem de uma escrita na saída que falhou com 'codigoErro' (errno).
QString MensagemFalhaEscrita(int codigoErro);

// Buffer de bytes à frente de um destino; o que passa do tamanho vai para o destino na hora.
class FluxoSaida {
public:
    explicit FluxoSaida(DestinoFluxo& destino, qsizetype tamanho = 64 * 1024);
    FluxoSaida(const FluxoSaida&) = delete;
    FluxoSaida& operator=(const FluxoSaida&) = delete;
    // Não esvazia: o que não foi Esvaziar()-do se perde, como numa escrita interrompida.
    ~FluxoSaida() = default;

    void Bytes(const char* dados, qsizetype n)
    {
        if (n > m_fim - m_pos)
            Transbordar(dados, n);
        else {
            std::memcpy(m_pos, dados, static_cast<size_t>(n));
            m_pos += n;
        }
    }
    void Byte(char c)
    {
        if (m_pos == m_fim)
            Descarregar();
        *m_pos++ = c;
    }
    void Bytes(const QByteArray& b) { Bytes(b.constData(), b.size()); }
    template <qsizetype N>
    void Literal(const char (&s)[N])
    {
        Bytes(s, N - 1);
    }
    // O texto em UTF-8 como QString::toUtf8 o daria.
    void TextoUtf8(QStringView s);
    // Passa tudo ao destino e o esvazia.
    void Esvaziar();

    // Garante 'n' bytes livres seguidos (n <= tamanho do buffer) e devolve onde escrever;
    // Avancar(k) confirma os k escritos.
    char* Reservar(qsizetype n)
    {
        if (n > m_fim - m_pos)
            Descarregar();
        return m_pos;
    }
    void Avancar(qsizetype n) { m_pos += n; }

private:
    void Descarregar();
    void Transbordar(const char* dados, qsizetype n);

    DestinoFluxo& m_destino;
    std::unique_ptr<char[]> m_buffer;
    char* m_pos;
    char* m_fim;
};

// Escritor de JSON no formato indentado do Qt (4 espaços, "chave": valor, chaves na ordem em
// que QJsonObject as guarda: quem chama dá as chaves de um objeto já em ordem crescente de
// QString::compare; OrdemDasChaves ajuda). Números: um double inteiro até 2^53 sai como inteiro,
// os demais no menor texto que volta ao mesmo double; NaN e infinito saem null.
class EscritorJson {
public:
    explicit EscritorJson(FluxoSaida& fluxo) : m_fluxo(fluxo) {}

    void ComecarObjeto();
    void TerminarObjeto();
    void ComecarLista();
    void TerminarLista();
    void Chave(QStringView chave);
    void Chave(QLatin1StringView chave);
    void Texto(QStringView s);
    void Texto(QLatin1StringView s);
    // Um double como QJsonValue(double) o guarda (inteiro exato até 2^53 vira inteiro).
    void Numero(double d);
    // Um double guardado como double (QJsonValue vindo de CBOR ou de um texto com expoente).
    void NumeroDuplo(double d);
    void Inteiro(qint64 i);
    void Logico(bool b);
    void Nulo();
    void Valor(const QJsonValue& v);
    void Valor(const QJsonObject& o);
    void Valor(const QJsonArray& a);
    // Fecha o documento (a quebra de linha final do Qt) e esvazia o fluxo.
    void Terminar();

    // Documento inteiro de uma vez.
    static QByteArray Documento(const QJsonObject& o);
    static QByteArray Documento(const QJsonArray& a);

private:
    struct Nivel {
        bool objeto;
        bool vazio = true;
#ifndef NDEBUG
        QString ultimaChave;
#endif
    };
    void AntesDoValor();
    void AntesDaChave();
    void Recuo(qsizetype nivel);
    void Comecar(bool objeto);
    void Fechar(bool objeto);
    void TextoEscapado(QStringView s);
    void ConferirOrdem(QStringView chave);

    FluxoSaida& m_fluxo;
    std::vector<Nivel> m_niveis;
    bool m_depoisDaChave = false;
};

// Índices de 'chaves' na ordem em que QJsonObject as guardaria; uma chave repetida fica só na
// última posição (a inserção seguinte substitui a anterior).
QList<int> OrdemDasChaves(const QStringList& chaves);
