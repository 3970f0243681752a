#pragma once
// Estrutura das duas tabelas de pontos: campos em ordem de arquivo, tipos e chave.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <initializer_list>
#include <iterator>
#include <variant>

enum class TipoCampo { Texto, Numero, Logico };

struct DefinicaoCampo {
    QString nome; // como o usuário vê, com acentos ("Descrição")
    TipoCampo tipo;
    int tamanho = 0; // caracteres, só para texto
};

struct Esquema {
    QString nomeTabela;    // "tbDados" ou "tbNbr"
    QString arquivo;       // "dadospec.DB" ou "dadosnbr.DB"
    QString arquivoIndice; // "dadospec.PX" ou "dadosnbr.PX"
    QString nomeIndice;    // "tbDadosIndex1" ou "tbNbrIndex1"
    QVector<DefinicaoCampo> campos;
    int chave = 0; // índice do campo chave (primeiro campo)

    int IndiceCampo(const QString& nome) const; // -1 se não existe
};

const Esquema& EsquemaDados(); // tbDados, dadospec.DB, chave Ponto
const Esquema& EsquemaNbr();   // tbNbr, dadosnbr.DB, chave ID

// Nomes dos campos das duas tabelas (os que as análises gravam e os digitados).
namespace campos {
// tbDados
inline const QString Ponto = QStringLiteral("Ponto");
inline const QString Descricao = QStringLiteral("Descrição"); // nas duas tabelas
inline const QString EImagem = QStringLiteral("E_Imagem");
inline const QString NImagem = QStringLiteral("N_Imagem");
inline const QString HImagem = QStringLiteral("H_Imagem");
inline const QString ECampo = QStringLiteral("E_Campo");
inline const QString NCampo = QStringLiteral("N_Campo");
inline const QString HCampo = QStringLiteral("H_Campo");
inline const QString ResiduoE = QStringLiteral("Residuo_E");
inline const QString ResiduoN = QStringLiteral("Residuo_N");
inline const QString ResiduoAbs = QStringLiteral("Residuo_Abs");
inline const QString Azimute = QStringLiteral("Azimute"); // nas duas tabelas
inline const QString ResiduoH = QStringLiteral("Residuo_H");
inline const QString Exclusao = QStringLiteral("Exclusão");
inline const QString ExcAlt = QStringLiteral("Exc_alt");      // nas duas tabelas
inline const QString Grosseiro = QStringLiteral("Grosseiro"); // nas duas tabelas
// tbNbr
inline const QString Id = QStringLiteral("ID");
inline const QString DPlanta = QStringLiteral("D_planta");
inline const QString DTerreno = QStringLiteral("D_terreno");
inline const QString Di = QStringLiteral("Di");
inline const QString HPlanta = QStringLiteral("H_planta");
inline const QString HTerreno = QStringLiteral("H_terreno");
inline const QString Hi = QStringLiteral("Hi");
inline const QString ExclusaoNbr = QStringLiteral("Exclusao"); // sem acento na tabela da NBR
} // namespace campos

// Valor de um campo: nulo, número, lógico ou texto.
using ValorCampo = std::variant<std::monostate, double, bool, QString>;

// Valores de um registro guardados juntos num só bloco de bytes: uma tabela cheia tem
// centenas de milhares de registros, e um vetor de variantes custaria mais de 1 kB cada.
// Cada valor é uma marca de 1 byte seguida do conteúdo (número: os 8 bytes do double;
// texto: tamanho e caracteres, 1 byte cada quando todos cabem em Latin-1). Ler devolve
// uma cópia do valor; mudar refaz o bloco.
class ValoresRegistro {
public:
    ValoresRegistro() = default;
    ValoresRegistro(std::initializer_list<ValorCampo> valores);
    ValoresRegistro(const ValorCampo* valores, qsizetype n);

    qsizetype size() const { return m_n; }
    bool isEmpty() const { return m_n == 0; }
    // Novos valores são nulos.
    void resize(qsizetype n);
    void append(const ValorCampo& v);
    void Definir(qsizetype i, const ValorCampo& v);
    ValorCampo at(qsizetype i) const;
    ValorCampo operator[](qsizetype i) const { return at(i); }

    // Referência a um valor para ler ou atribuir (r.valores[i] = 2.5).
    class Ref {
    public:
        Ref& operator=(const ValorCampo& v)
        {
            m_dono.Definir(m_i, v);
            return *this;
        }
        Ref& operator=(const Ref& o) { return *this = static_cast<ValorCampo>(o); }
        operator ValorCampo() const { return m_dono.at(m_i); }
        bool operator==(const ValorCampo& v) const { return m_dono.at(m_i) == v; }

    private:
        friend class ValoresRegistro;
        Ref(ValoresRegistro& dono, qsizetype i) : m_dono(dono), m_i(i) {}
        ValoresRegistro& m_dono;
        qsizetype m_i;
    };
    Ref operator[](qsizetype i) { return Ref(*this, i); }

    // Percorre os valores em ordem, sem voltar ao início a cada um.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ValorCampo;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ValorCampo;

        const_iterator() = default;
        ValorCampo operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int)
        {
            const_iterator c = *this;
            ++*this;
            return c;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }

    private:
        friend class ValoresRegistro;
        const_iterator(const char* p, qsizetype i) : m_p(p), m_i(i) {}
        const char* m_p = nullptr;
        qsizetype m_i = 0;
    };
    const_iterator begin() const;
    const_iterator end() const { return const_iterator(nullptr, m_n); }

    bool operator==(const ValoresRegistro& o) const;

private:
    // Posição, no bloco, do valor 'i'.
    qsizetype Deslocamento(qsizetype i) const;
    // Troca os bytes [ini, fim) pelo valor 'v' (nada, se nulo o ponteiro).
    void Trocar(qsizetype ini, qsizetype fim, const ValorCampo* v);

    QByteArray m_b;
    qsizetype m_n = 0;
};

struct Registro {
    ValoresRegistro valores; // um por campo, na ordem do esquema
};
