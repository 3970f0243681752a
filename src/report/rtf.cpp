/*
 * Builds an RTF document line by line and reads it back as formatted paragraphs. Each Peca carries
 * its output bytes and a type; Documento::Linha appends the bytes to the RTF and keeps the pieces
 * in a parallel record. Ler walks that record with a single Leitor, so bold, size and alignment
 * carry over from line to line, and outside text is taken as given instead of being unescaped.
 * Table lines belong between InicioTabela and FimTabela, because the tab stops are computed from
 * the recorded cells at closing time and inserted back into the bytes.
 */
#include "report/rtf.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "core/texto.h"

namespace rtf {

// ReguaDe repeats these three lengths to recognise a rule; change one side alone and the rule is
// treated as ordinary markup.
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
            // The trailing space ends the control word and is swallowed by the reader; without it
            // a following letter would join the word's name.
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

Peca::Peca(TipoPeca tipo, QByteArray bytes, QString original)
    : m_bytes(std::move(bytes)), m_tipo(tipo), m_original(std::move(original))
{
}

// The literal must be non-null and is not escaped, so backslashes and braces in it act as RTF. The
// type stays Marcacao through the member's default.
Peca::Peca(const char* marcacaoUtf8)
{
    // A marcação é quase toda ASCII: só converte quando há acento.
    const char* p = marcacaoUtf8;
    while (*p && static_cast<unsigned char>(*p) < 0x80)
        ++p;
    m_bytes = *p ? ParaCp1252(QString::fromUtf8(marcacaoUtf8)) : QByteArray(marcacaoUtf8);
}

namespace {
TipoRegua ReguaDe(const QByteArray& b)
{
    if (b.isEmpty())
        return TipoRegua::Nenhuma;
    const char c = b.front();
    const TipoRegua t = c == '_' && b.size() == 75    ? TipoRegua::Sublinhado
                        : c == '-' && b.size() == 115 ? TipoRegua::Tracos
                        : c == '.' && b.size() == 134 ? TipoRegua::Pontos
                                                      : TipoRegua::Nenhuma;
    // Size and first character are not enough: a 75-byte text that merely starts with an
    // underscore must stay markup.
    if (t != TipoRegua::Nenhuma && b.count(c) != b.size())
        return TipoRegua::Nenhuma;
    return t;
}
} // namespace

Peca::Peca(const QByteArray& bytes)
    : m_bytes(bytes), m_tipo(ReguaDe(bytes) == TipoRegua::Nenhuma ? TipoPeca::Marcacao : TipoPeca::Regua)
{
}
Peca::Peca(Fixo4 numero) : Peca(DeNumero(TextoGeral(numero))) {}
Peca::Peca(int contagem) : Peca(DeNumero(QString::number(contagem))) {}
Peca Peca::DeTexto(const QString& texto) { return Peca(TipoPeca::Texto, Escapar(texto), texto); }
// The bytes are not escaped here, so the text must be free of backslashes and braces.
Peca Peca::DeNumero(const QString& texto) { return Peca(TipoPeca::Numero, texto.toLatin1(), texto); }

Peca T(const QString& texto) { return Peca::DeTexto(texto); }
Peca NumeroTabela(double valor) { return Peca::DeNumero(TextoGeral(valor)); }

// ------------------------------------------------------------ leitura

namespace {

// Lê a marcação que o próprio programa escreve: palavras de controle de formatação, grupos,
// escapes e \uN?; destinos ({\fonttbl ...}, {\* ...}) são pulados.
class Leitor {
public:
    void Marcacao(const QByteArray& b);
    void Texto(const QString& t) { Acrescentar(t); }
    void Regua(const QByteArray& b, TipoRegua tipo)
    {
        // The mark belongs to the paragraph being built; FecharParagrafo confirms or drops it,
        // then clears it.
        m_regua = tipo;
        Acrescentar(QString::fromLatin1(b));
    }
    void FimDaLinha() { m_pularInterrogacao = false; }
    // O parágrafo ainda aberto, se tiver algo.
    void Terminar()
    {
        if (!m_atual.trechos.isEmpty())
            FecharParagrafo();
    }
    QVector<Paragrafo> paragrafos;
    int tabela = -1;

private:
    // What an opening brace saves and a closing one restores. Alignment is kept outside, so it
    // survives the end of a group.
    struct Estado {
        bool negrito = false;
        bool italico = false;
        int meiosPontos = 24;
    };
    void Acrescentar(const QString& t);
    void Palavra(const QByteArray& nome, bool temParametro, int parametro);
    void FecharParagrafo();

    Estado m_estado;
    QVector<Estado> m_pilha;
    AlinhamentoParagrafo m_alinhamento = AlinhamentoParagrafo::Esquerda;
    Paragrafo m_atual;
    TipoRegua m_regua = TipoRegua::Nenhuma;
    int m_pular = 0; // profundidade dentro de um destino pulado
    bool m_pularInterrogacao = false;
    bool m_pardDesdeUltimo = false; // título só num parágrafo aberto com \pard
};

void Leitor::Acrescentar(const QString& t)
{
    if (t.isEmpty())
        return;
    QString s = t;
    if (s.contains(QLatin1Char('\r'))) {
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    if (!m_atual.trechos.isEmpty()) {
        Trecho& u = m_atual.trechos.last();
        // Text with unchanged formatting joins the last run, so a paragraph splits only where
        // bold, italic or size really differ.
        if (u.negrito == m_estado.negrito && u.italico == m_estado.italico && u.meiosPontos == m_estado.meiosPontos) {
            u.texto += s;
            return;
        }
    }
    m_atual.trechos.append({s, m_estado.negrito, m_estado.italico, m_estado.meiosPontos});
}

void Leitor::FecharParagrafo()
{
    m_atual.alinhamento = m_alinhamento;
    m_atual.tabela = tabela;
    const QString texto = m_atual.Texto().trimmed();
    // A rule piece sharing its paragraph with words does not make it a rule: once the rule
    // characters are removed, nothing but blanks may remain.
    if (m_regua != TipoRegua::Nenhuma) {
        QString semRegua = texto;
        semRegua.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('_'));
        if (semRegua.trimmed().isEmpty())
            m_atual.regua = m_regua;
    }
    if (m_atual.regua == TipoRegua::Nenhuma && tabela < 0 && m_pardDesdeUltimo) {
        bool letra = false;
        bool minuscula = false;
        for (QChar c : texto) {
            letra = letra || c.isLetter();
            minuscula = minuscula || c.isLower();
        }
        m_atual.titulo = letra && !minuscula && texto.size() < 100;
    }
    // Only what belongs to this paragraph is reset. Alignment and character formatting stay, as
    // RTF keeps them after \par until something changes them.
    paragrafos.append(std::move(m_atual));
    m_atual = Paragrafo();
    m_regua = TipoRegua::Nenhuma;
    m_pardDesdeUltimo = false;
}

void Leitor::Palavra(const QByteArray& nome, bool temParametro, int parametro)
{
    if (nome == "par") {
        FecharParagrafo();
    } else if (nome == "pard") {
        m_alinhamento = AlinhamentoParagrafo::Esquerda;
        m_pardDesdeUltimo = true;
    } else if (nome == "qc") {
        m_alinhamento = AlinhamentoParagrafo::Centro;
    } else if (nome == "qj") {
        m_alinhamento = AlinhamentoParagrafo::Justificado;
    } else if (nome == "ql") {
        m_alinhamento = AlinhamentoParagrafo::Esquerda;
    } else if (nome == "b") {
        // Plain \b switches bold on and \b0 switches it off; \i follows the same rule.
        m_estado.negrito = !temParametro || parametro != 0;
    } else if (nome == "i") {
        m_estado.italico = !temParametro || parametro != 0;
    } else if (nome == "fs") {
        if (temParametro && parametro > 0)
            m_estado.meiosPontos = parametro;
    } else if (nome == "tab") {
        Acrescentar(QStringLiteral("\t"));
    } else if (nome == "line") {
        Acrescentar(QStringLiteral("\n"));
    } else if (nome == "u" && temParametro) {
        Acrescentar(QString(QChar(static_cast<char16_t>(static_cast<quint16>(parametro)))));
        m_pularInterrogacao = true;
    }
    // As outras (fonte, espaçamento, paradas, idioma) não mudam o texto lido.
}

void Leitor::Marcacao(const QByteArray& b)
{
    // Collects page 1252 bytes until something may change the formatting. It has to be flushed
    // first, otherwise text before a \b would come out bold.
    QByteArray literal;
    auto soltar = [&] {
        if (!literal.isEmpty() && m_pular == 0)
            Acrescentar(DeCp1252(literal));
        literal.clear();
    };
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = b[i];
        // The flag covers just the next byte. If that is not the substitute, it is handled as
        // usual.
        if (m_pularInterrogacao) {
            m_pularInterrogacao = false;
            if (c == '?')
                continue;
        }
        if (c == '{') {
            soltar();
            if (m_pular > 0) {
                ++m_pular;
                continue;
            }
            // The state is pushed even for a skipped group, so its closing brace has something to
            // pop. In {\fonttbl{\f0 X;}} the depth goes 1, 2, 1, 0 and the pop happens at 0.
            m_pilha.append(m_estado);
            // Destinos que não são texto do documento.
            if (b.mid(i + 1, 8) == "\\fonttbl" || b.mid(i + 1, 2) == "\\*")
                m_pular = 1;
        } else if (c == '}') {
            soltar();
            if (m_pular > 0) {
                --m_pular;
                if (m_pular > 0)
                    continue;
            }
            if (!m_pilha.isEmpty())
                m_estado = m_pilha.takeLast();
        } else if (c == '\\' && i + 1 < n) {
            const char d = b[i + 1];
            if (d == '\\' || d == '{' || d == '}') {
                literal.append(d);
                ++i;
                continue;
            }
            soltar();
            if (d == '\'' && i + 3 < n) {
                literal.append(static_cast<char>(b.mid(i + 2, 2).toInt(nullptr, 16)));
                i += 3;
                continue;
            }
            if (!((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))) {
                ++i; // símbolo de controle (\* e outros)
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && ((b[j] >= 'a' && b[j] <= 'z') || (b[j] >= 'A' && b[j] <= 'Z')))
                ++j;
            const QByteArray nome = b.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && b[k] == '-')
                ++k;
            while (k < n && b[k] >= '0' && b[k] <= '9')
                ++k;
            const bool temParametro = k > j && !(k == j + 1 && b[j] == '-');
            const int parametro = temParametro ? b.mid(j, k - j).toInt() : 0;
            // One space after a control word belongs to it; a second one is text. In "\fs20 Total"
            // the name is fs, the parameter 20, and the text starts at T.
            if (k < n && b[k] == ' ')
                ++k;
            i = k - 1;
            if (m_pular == 0)
                Palavra(nome, temParametro, parametro);
        } else if (c == '\r' || c == '\n') {
            continue;
        } else {
            literal.append(c);
        }
    }
    // The next piece may add its text directly, so nothing can be left pending here.
    soltar();
}

void Ler(Leitor& l, const Peca& p)
{
    switch (p.Tipo()) {
    case TipoPeca::Texto:
        l.Texto(p.Original());
        break;
    case TipoPeca::Numero:
        l.Texto(p.Original());
        break;
    case TipoPeca::Regua:
        l.Regua(p.Bytes(), ReguaDe(p.Bytes()));
        break;
    case TipoPeca::Marcacao:
        l.Marcacao(p.Bytes());
        break;
    }
}

// O texto de uma linha sozinha (sem o estado das anteriores).
QString TextoDaLinha(const QVector<Peca>& pecas)
{
    // A fresh reader starts with default formatting and no table. Terminar picks up text not
    // closed by \par.
    Leitor l;
    for (const Peca& p : pecas)
        Ler(l, p);
    l.Terminar();
    QString t;
    for (const Paragrafo& p : l.paragrafos)
        t += p.Texto();
    return t;
}

// Linha de título: começa um parágrafo novo (\pard), termina com \par e o texto é todo em
// maiúsculas.
bool LinhaDeTitulo(const QVector<Peca>& pecas)
{
    // The \pard prefix is also what lets Linha insert \keepn at a fixed offset, so the two must
    // agree.
    if (pecas.isEmpty() || pecas.front().Tipo() != TipoPeca::Marcacao || !pecas.front().Bytes().startsWith("\\pard") ||
        !pecas.back().Bytes().endsWith("\\par"))
        return false;
    for (const Peca& p : pecas)
        if (p.Tipo() == TipoPeca::Regua)
            return false;
    const QString t = TextoDaLinha(pecas);
    bool letra = false;
    for (QChar c : t) {
        if (c.isLower())
            return false;
        letra = letra || c.isLetter();
    }
    return letra;
}

bool PareceNumero(const QString& s)
{
    // Accepts forms such as 1.234,5 or -2E-5 or 12%. An empty cell, or one starting with a
    // separator, does not match.
    static const QRegularExpression re(QStringLiteral("^[-+]?[0-9][0-9.,]*([eE][-+]?[0-9]+)?%?$"));
    return re.match(s).hasMatch();
}

// Paradas (em twips) de uma tabela: a coluna à esquerda começa na parada; a da direita
// termina nela. Larguras pelo texto mais longo de cada coluna, cabendo na linha.
QByteArray ParadasTabela(const QVector<QStringList>& linhas, QVector<Alinhamento> colunas)
{
    constexpr int kTwipsPorCaractere = 120; // corpo 11 pt
    constexpr int kEspaco = 360;
    constexpr int kLarguraTexto = 8640; // 6 polegadas: carta com margens de 1,25"
    // Rows may have more cells than there are declared columns; the widest row decides.
    int n = colunas.size();
    for (const QStringList& l : linhas)
        n = std::max<int>(n, l.size());
    if (n == 0)
        return {};
    QVector<int> largura(n, 0);
    QVector<bool> numerica(n, true);
    QVector<bool> temValor(n, false);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) {
            const QString& x = linhas[r][c];
            largura[c] = std::max<int>(largura[c], x.size());
            // Row 0 is the header: it counts for the width, but its words must not stop a column
            // from being numeric.
            if (r > 0 && !x.isEmpty()) {
                temValor[c] = true;
                numerica[c] = numerica[c] && PareceNumero(x);
            }
        }
    if (colunas.size() < n) {
        for (int c = colunas.size(); c < n; ++c)
            colunas << (c > 0 && temValor[c] && numerica[c] ? Alinhamento::Direita : Alinhamento::Esquerda);
    }
    QVector<std::pair<int, bool>> paradas;
    int x = 0;
    for (int c = 0; c < n; ++c) {
        const int w = largura[c] * kTwipsPorCaractere;
        // With a left column of 10 characters and a right one of 5, the first stop is at 360 and
        // the column ends at 1560; the second stop is 1560 + 360 + 600 = 2520, giving
        // \tx360\tqr\tx2520.
        if (colunas[c] == Alinhamento::Direita) {
            x += kEspaco + w;
            paradas.append({x, true});
        } else {
            x += kEspaco;
            paradas.append({x, false});
            x += w;
        }
    }
    // Only shrinks: a total of 17280 twips halves each stop, while a narrow table keeps its
    // natural size.
    const double escala = x > kLarguraTexto ? double(kLarguraTexto) / x : 1.0;
    QByteArray r;
    for (const auto& [pos, direita] : paradas) {
        if (direita)
            r += "\\tqr";
        r += "\\tx" + QByteArray::number(static_cast<int>(pos * escala));
    }
    return r;
}

// Uma régua no tamanho de letra em que cabe na linha (o texto dela fica o mesmo).
QByteArray ReguaQueCabe(const QByteArray& b)
{
    // The group confines the smaller size to the rule. This affects the RTF bytes alone; the
    // recorded piece keeps its plain characters.
    const char* tamanho = ReguaDe(b) == TipoRegua::Sublinhado ? "{\\fs20 " : "{\\fs18 ";
    return tamanho + b + '}';
}

} // namespace

QString Paragrafo::Texto() const
{
    QString t;
    for (const Trecho& x : trechos)
        t += x.texto;
    return t;
}

bool Paragrafo::Vazio() const { return Texto().trimmed().isEmpty(); }

QStringList Celulas(const QString& texto)
{
    // Just one blank leading cell is dropped: "\tA\t12" gives A and 12, while "\t\tA" keeps an
    // empty first column. Empty text gives no cells.
    QStringList c = texto.split(QLatin1Char('\t'));
    if (!c.isEmpty() && c.front().trimmed().isEmpty())
        c.removeFirst();
    for (QString& x : c)
        x = x.trimmed();
    return c;
}

DocumentoLido Ler(const Documento& d)
{
    DocumentoLido r;
    Leitor l;
    for (const ItemDocumento& item : d.Itens()) {
        switch (item.tipo) {
        case ItemDocumento::Tipo::InicioTabela:
            // The open paragraph must be closed before the index changes, or it would be assigned
            // to the wrong table.
            l.Terminar();
            l.tabela = r.tabelas.size();
            r.tabelas.append({item.colunas});
            break;
        case ItemDocumento::Tipo::FimTabela:
            l.Terminar();
            l.tabela = -1;
            break;
        case ItemDocumento::Tipo::Linha:
            for (const Peca& p : item.pecas)
                Ler(l, p);
            l.FimDaLinha();
            break;
        }
    }
    l.Terminar();
    r.paragrafos = std::move(l.paragrafos);
    return r;
}

void Documento::Linha(std::initializer_list<Peca> pecas)
{
    ItemDocumento item;
    item.pecas = QVector<Peca>(pecas);
    const qsizetype inicio = m_bytes.size();
    for (const Peca& p : pecas)
        m_bytes.append(p.Tipo() == TipoPeca::Regua ? ReguaQueCabe(p.Bytes()) : p.Bytes());
    m_bytes.append("\r\n");
    // Título fica na mesma página que o que vem depois dele.
    if (LinhaDeTitulo(item.pecas))
        m_bytes.insert(inicio + 5, "\\keepn");
    m_itens.append(std::move(item));
}

void Documento::Repetir(int vezes, std::initializer_list<Peca> pecas)
{
    for (int i = 0; i < vezes; ++i)
        Linha(pecas);
}

void Documento::InicioTabela(const QVector<Alinhamento>& colunas)
{
    // Tables do not nest: opening one closes the one before it, including its tab stops.
    if (m_itemTabela >= 0)
        FimTabela();
    m_itens.append({ItemDocumento::Tipo::InicioTabela, {}, colunas});
    m_itemTabela = m_itens.size() - 1;
    m_inicioTabela = m_bytes.size();
}

void Documento::FimTabela()
{
    if (m_itemTabela < 0)
        return;
    // Column widths need all the rows, so they are measured here from the record rather than while
    // lines are written.
    QVector<QStringList> linhas;
    for (qsizetype i = m_itemTabela + 1; i < m_itens.size(); ++i)
        if (m_itens[i].tipo == ItemDocumento::Tipo::Linha)
            linhas.append(Celulas(TextoDaLinha(m_itens[i].pecas)));
    // As paradas valem do primeiro parágrafo da tabela até o próximo \pard.
    qsizetype pos = m_inicioTabela;
    // The stops go after \pard because \pard clears them; placed before it they would have no
    // effect.
    if (QByteArrayView(m_bytes).sliced(pos).startsWith("\\pard"))
        pos += 5;
    m_bytes.insert(pos, ParadasTabela(linhas, m_itens[m_itemTabela].colunas));
    m_itens.append({ItemDocumento::Tipo::FimTabela, {}, {}});
    m_itemTabela = -1;
    m_inicioTabela = -1;
}

} // namespace rtf
