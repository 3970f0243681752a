#pragma once
// Estrutura das duas tabelas de pontos: campos em ordem de arquivo, tipos e chave.
#include <QString>
#include <QVector>
#include <variant>

enum class TipoCampo { Texto, Numero, Logico };

struct DefinicaoCampo {
    QString nome;     // como o usuário vê, com acentos ("Descrição")
    TipoCampo tipo;
    int tamanho = 0;  // caracteres, só para texto
};

struct Esquema {
    QString nomeTabela;   // "tbDados" ou "tbNbr"
    QString arquivo;      // "dadospec.DB" ou "dadosnbr.DB"
    QString arquivoIndice;// "dadospec.PX" ou "dadosnbr.PX"
    QString nomeIndice;   // "tbDadosIndex1" ou "tbNbrIndex1"
    QVector<DefinicaoCampo> campos;
    int chave = 0;        // índice do campo chave (primeiro campo)

    int IndiceCampo(const QString& nome) const;  // -1 se não existe
};

const Esquema& EsquemaDados(); // tbDados, dadospec.DB, chave Ponto
const Esquema& EsquemaNbr();   // tbNbr, dadosnbr.DB, chave ID

// Valor de um campo: nulo, número, lógico ou texto.
using ValorCampo = std::variant<std::monostate, double, bool, QString>;

struct Registro {
    QVector<ValorCampo> valores; // um por campo, na ordem do esquema
};
