#pragma once
// Marca de presença: cada janela do Tarvik que tem um projeto aberto deixa na pasta dele um
// arquivo ".tarvik-presenca-<máquina>-<processo>" dizendo quem é. Quem for gravar no mesmo
// projeto (o CLI, outra janela) pode avisar quem mais o tem aberto. A marca de um processo
// que já terminou nesta máquina é ignorada e apagada.
#include <QDateTime>
#include <QString>
#include <QVector>

// Começo do nome de toda marca de presença.
inline constexpr const char* PrefixoMarcaPresenca = ".tarvik-presenca-";

struct Presenca {
    qint64 processo = 0;
    QString usuario;
    QString maquina;
    QDateTime desde;
    QString arquivo; // caminho da marca
};

// "<usuário>@<máquina> (processo <pid>) desde <dd/MM/aaaa hh:mm>".
QString DescreverPresenca(const Presenca& p);

// Marcas de outros processos vivos (ou de outra máquina, que não há como conferir) na pasta.
// A deste processo não entra; as vencidas desta máquina são apagadas.
QVector<Presenca> OutrasPresencas(const QString& pasta);

// Texto de aviso para quem vai gravar: "O projeto está aberto no Tarvik por …." (uma frase
// por marca); vazio se ninguém mais o tem aberto.
QString TextoOutrasPresencas(const QVector<Presenca>& presencas);

// A marca deste processo numa pasta; sai ao trocar de pasta, ao Retirar e na destruição.
class MarcaPresenca {
public:
    MarcaPresenca() = default;
    ~MarcaPresenca();
    MarcaPresenca(const MarcaPresenca&) = delete;
    MarcaPresenca& operator=(const MarcaPresenca&) = delete;

    // Grava a marca na pasta (retira antes a de outra pasta). Falhar ao gravar não impede
    // o uso do projeto (pasta só de leitura, por exemplo): devolve false.
    bool Registrar(const QString& pasta);
    void Retirar();
    const QString& Arquivo() const { return m_arquivo; }

private:
    QString m_pasta;
    QString m_arquivo;
};
