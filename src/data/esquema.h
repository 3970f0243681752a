#pragma once
// Estrutura das duas tabelas de pontos: campos em ordem de arquivo, tipos e chave.
#include <QByteArray>
#include <QVarLengthArray>
#include <cstring>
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

// Formato do bloco de valores de um registro (ValoresRegistro): marca de 1 byte e conteúdo.
// Exposto aqui para que as leituras campo a campo das tabelas inteiras fiquem em linha.
namespace bloco_registro {
enum Marca : unsigned char { kNulo = 0, kNumero = 1, kFalso = 2, kVerdadeiro = 3, kLatin1 = 4, kUtf16 = 5 };

// Tamanho de texto em base 128 (1 byte até 127 caracteres).
inline qsizetype LerTamanho(const char*& p)
{
    quint64 u = 0;
    int desloc = 0;
    for (;;) {
        const auto c = static_cast<unsigned char>(*p++);
        u |= quint64(c & 0x7F) << desloc;
        if (!(c & 0x80))
            return static_cast<qsizetype>(u);
        desloc += 7;
    }
}

// Início do valor seguinte ao que começa em 'p'.
inline const char* Pular(const char* p)
{
    switch (static_cast<unsigned char>(*p++)) {
    case kNumero:
        return p + sizeof(double);
    case kLatin1: {
        const qsizetype n = LerTamanho(p);
        return p + n;
    }
    case kUtf16: {
        const qsizetype n = LerTamanho(p);
        return p + n * qsizetype(sizeof(char16_t));
    }
    default:
        return p;
    }
}
} // namespace bloco_registro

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

    // Acesso por posição no bloco, para quem lê ou troca vários campos de cada registro
    // de uma tabela inteira: uma só passada acha as posições de todos os valores.
    // 'saida' recebe size() posições.
    void Posicoes(qsizetype* saida) const { Posicoes(saida, m_n); }
    // Só as posições dos 'quantos' primeiros valores (quem lê só campos do começo do registro).
    void Posicoes(qsizetype* saida, qsizetype quantos) const
    {
        const char* ini = m_b.constData();
        const char* p = ini;
        const qsizetype ate = quantos < m_n ? quantos : m_n;
        for (qsizetype k = 0; k < ate; ++k) {
            saida[k] = p - ini;
            p = bloco_registro::Pular(p);
        }
    }
    // Número no valor que começa em 'pos'; nulo ou de outro tipo lê-se como 0.
    double NumeroNa(qsizetype pos) const
    {
        const char* p = m_b.constData() + pos;
        if (static_cast<unsigned char>(*p) != bloco_registro::kNumero)
            return 0.0;
        double d;
        std::memcpy(&d, p + 1, sizeof(double));
        return d;
    }
    // Lógico no valor que começa em 'pos'; nulo ou de outro tipo lê-se como falso.
    bool LogicoNa(qsizetype pos) const
    {
        return static_cast<unsigned char>(m_b.constData()[pos]) == bloco_registro::kVerdadeiro;
    }
    // O valor em 'pos' é nulo.
    bool NuloNa(qsizetype pos) const
    {
        return static_cast<unsigned char>(m_b.constData()[pos]) == bloco_registro::kNulo;
    }
    // Tipo do valor em 'pos'.
    enum class Tipo { Nulo, Numero, Logico, Texto };
    Tipo TipoNa(qsizetype pos) const
    {
        switch (static_cast<unsigned char>(m_b.constData()[pos])) {
        case bloco_registro::kNumero:
            return Tipo::Numero;
        case bloco_registro::kFalso:
        case bloco_registro::kVerdadeiro:
            return Tipo::Logico;
        case bloco_registro::kLatin1:
        case bloco_registro::kUtf16:
            return Tipo::Texto;
        default:
            return Tipo::Nulo;
        }
    }
    // Troca no lugar o valor que começa em 'pos' quando ele já é do mesmo tipo (número por
    // número, lógico por lógico) e o bloco não é compartilhado; devolve false sem mexer em
    // nada nos demais casos (quem chama usa Definir).
    bool TrocarNumeroNa(qsizetype pos, double v);
    bool TrocarLogicoNa(qsizetype pos, bool v);
    // Texto em 'pos' guardado em Latin-1: os bytes (sem cópia) e true; false nos demais casos.
    bool TextoLatin1Na(qsizetype pos, const char** bytes, qsizetype* n) const
    {
        const char* p = m_b.constData() + pos;
        if (static_cast<unsigned char>(*p++) != bloco_registro::kLatin1)
            return false;
        *n = bloco_registro::LerTamanho(p);
        *bytes = p;
        return true;
    }
    // Posição, no bloco, do valor 'i' (percorre os anteriores).
    qsizetype PosicaoDe(qsizetype i) const { return Deslocamento(i); }

    // Montagem de um bloco valor a valor, sem passar por ValorCampo (leitura do arquivo).
    class Montador {
    public:
        void Nulo();
        void Numero(double v);
        void Logico(bool v);
        // Texto só com caracteres até U+00FF, um byte cada.
        void TextoLatin1(const char* bytes, qsizetype n);
        void Texto(const QString& s);
        // O bloco pronto (do tamanho exato); o montador volta a ficar vazio.
        ValoresRegistro Pronto();

    private:
        QVarLengthArray<char, 512> m_b;
        qsizetype m_n = 0;
    };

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
