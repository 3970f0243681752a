#include "report/Urelatorio_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/erro.h"
#include "report/Urelatorio_figuras.h"

namespace {

#ifndef TARVIK_VERSAO
#define TARVIK_VERSAO "3.5.1"
#endif

// Página A4 desenhada a 300 pontos por polegada: as unidades do documento são esses pontos.
constexpr int kResolucao = 300;
constexpr double kMilimetro = kResolucao / 25.4; // na página (pintor e tamanho do documento)
// Os comprimentos dos formatos (margens, bordas, imagens) são pixels de 96 por polegada, que o
// Qt amplia para a resolução da página.
constexpr double kMm = 96 / 25.4;
constexpr double kMargemLateral = 20 * kMilimetro;
constexpr double kMargemSuperior = 18 * kMilimetro;
constexpr double kMargemInferior = 14 * kMilimetro;
constexpr double kRodape = 10 * kMilimetro; // faixa do rodapé, acima da margem inferior
const QString kFamilia = QStringLiteral("DejaVu Sans");

QFont Fonte(double pontos, bool negrito = false, bool italico = false)
{
    QFont f(kFamilia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    // Sem ligaduras ("fi", "fl"): o texto copiado ou extraído do PDF fica letra a letra.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QTextCharFormat FormatoTexto(double pontos, bool negrito = false, bool italico = false)
{
    QTextCharFormat c;
    c.setFont(Fonte(pontos, negrito, italico));
    return c;
}

// Campo da capa ainda por preencher: uma linha em branco para escrever à mão.
QString OuLinhaEmBranco(const QString& valor)
{
    return valor.trimmed().isEmpty() ? QStringLiteral("______________________________________") : valor;
}

// Tabelas desenhadas à mão, linha a linha: o QTextTable refaz a disposição da tabela inteira a
// cada página, lento demais para dezenas de milhares de linhas.
struct TabelaDesenhada {
    QStringList cabecalho;
    QVector<QStringList> linhas;
    QVector<QVector<double>> avancos; // largura do texto de cada célula
    QVector<bool> direita;
    QVector<double> larguras;
    double alturaLinha = 0;
    double ascendente = 0;
};
constexpr double kPreenchimento = 0.9 * kMilimetro;
// O lugar de um pedaço na página: o cabeçalho, as linhas e uma folga.
double AlturaDoPedaco(const TabelaDesenhada& t, int linhas) { return (linhas + 1) * t.alturaLinha + 0.5 * kMilimetro; }
constexpr int kPropriedadeTabela = QTextFormat::UserProperty + 1;
constexpr int kPropriedadePrimeiraLinha = QTextFormat::UserProperty + 2;
constexpr int kPropriedadeLinhas = QTextFormat::UserProperty + 3;
constexpr int kPropriedadeFigura = QTextFormat::UserProperty + 4;
constexpr int kPropriedadeTitulo = QTextFormat::UserProperty + 5;
constexpr int kPropriedadeDescido = QTextFormat::UserProperty + 6; // lugar mandado à página seguinte

// Figura desenhada à mão no lugar guardado para ela, com a legenda logo abaixo: nunca partida
// entre páginas nem encavalada no texto.
struct FiguraDesenhada {
    QImage imagem;
    QString legenda;
    QSizeF tamanho; // da imagem, na página
    double alturaLegenda = 0;
    double alturaLugar = 0; // figura, legenda e folga
};
constexpr double kEspacoLegenda = 1.5 * kMilimetro;

class MontagemPdf {
public:
    MontagemPdf(QPdfWriter& escritor, const QSizeF& tamanhoPagina)
        : m_cursor(&m_doc), m_escritor(escritor), m_tamanhoPagina(tamanhoPagina)
    {
        m_doc.setDocumentMargin(0);
        m_doc.setDefaultFont(Fonte(10));
        QTextOption opcao = m_doc.defaultTextOption();
        opcao.setTabStopDistance(12 * kMm);
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_doc.setDefaultTextOption(opcao);
    }
    // A disposição nas páginas só depois de montado: com ela ligada, cada célula inserida
    // refaria a disposição da tabela inteira.
    void Paginar()
    {
        m_doc.documentLayout()->setPaintDevice(&m_escritor);
        m_doc.setPageSize(m_tamanhoPagina);
    }

    void Capa(const QVector<rtf::Paragrafo>& titulo, const DadosProduto& dados);
    void Corpo(const rtf::DocumentoLido& lido, int desde);
    void Figuras(const QVector<relatorio_figuras::FiguraRelatorio>& figuras);
    void Assinatura(const DadosProduto& dados);
    // Só os títulos antes do bloco de número ate, se dado (ainda sem os lugares conferidos).
    void ManterTitulosComOSeguinte(int ate = -1);
    void PartirTabelas();
    // Desenha as tabelas que caem na página (o texto já foi desenhado).
    void DesenharTabelas(QPainter& pintor, int pagina);
    void DesenharFiguras(QPainter& pintor, int pagina);
    QTextDocument& Documento() { return m_doc; }

private:
    // Um bloco novo (o primeiro do documento já existe, vazio).
    void NovoBloco(const QTextBlockFormat& f, const QTextCharFormat& c)
    {
        if (m_primeiro) {
            m_cursor.setBlockFormat(f);
            m_cursor.setBlockCharFormat(c);
            m_primeiro = false;
        } else {
            m_cursor.insertBlock(f, c);
        }
    }
    void Paragrafo(const rtf::Paragrafo& p, double espacoAntes, double recuo = 0);
    void LadoALado(const QVector<const rtf::Paragrafo*>& linhas, int colunas, double espacoAntes);
    void Regua();
    void Tabela(const QVector<const rtf::Paragrafo*>& linhas, const QVector<rtf::Alinhamento>& colunas);
    void AjustarAltura(QTextBlock bloco, int linhas);
    void MedirFatorAltura();
    void DimensionarFiguras();
    bool CaberLugares();
    // Os blocos com a propriedade, na ordem do documento (lidos do documento: as posições
    // mudam quando se insere um bloco antes).
    QVector<QTextBlock> Blocos(int propriedade) const;
    void FimDaTabela();

    QTextDocument m_doc;
    QTextCursor m_cursor;
    QPdfWriter& m_escritor;
    QSizeF m_tamanhoPagina;
    QVector<TabelaDesenhada> m_tabelas;
    QVector<FiguraDesenhada> m_figuras;
    QVector<QTextBlock> m_pedacos; // lugares dos pedaços de tabela, depois de partidas
    QVector<QTextBlock> m_lugaresFiguras;
    double m_fatorAltura = kResolucao / 96.0; // altura fixa na página / no formato
    bool m_primeiro = true;
    bool m_ultimoFoiRegua = false;
};

void MontagemPdf::Capa(const QVector<rtf::Paragrafo>& titulo, const DadosProduto& dados)
{
    // Espaço no alto da capa (a margem de cima do primeiro bloco da página não conta).
    QTextBlockFormat alto;
    alto.setLineHeight(35 * kMm, QTextBlockFormat::FixedHeight);
    NovoBloco(alto, FormatoTexto(10));
    m_cursor.insertText(QStringLiteral(" "));
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    bool primeiro = true;
    for (const rtf::Paragrafo& p : titulo) {
        if (p.Vazio())
            continue;
        const rtf::Trecho& t = p.trechos.front();
        // O corpo do título do RTF (\fs, meios pontos), um pouco maior na capa.
        const double pontos = std::max(11.0, t.meiosPontos / 2.0 * 1.1);
        NovoBloco(b, FormatoTexto(pontos, t.negrito));
        m_cursor.insertText(p.Texto().trimmed(), FormatoTexto(pontos, t.negrito));
        b.setTopMargin(primeiro ? 6 * kMm : 4 * kMm);
        primeiro = false;
    }
    // Os dados do produto numa tabela sem bordas.
    QTextBlockFormat antes;
    antes.setTopMargin(35 * kMm);
    NovoBloco(antes, FormatoTexto(10));
    const std::pair<QString, QString> campos[] = {
        {QStringLiteral("Produto"), dados.produto},
        {QStringLiteral("Local"), dados.local},
        {QStringLiteral("Data"), dados.data},
        {QStringLiteral("Responsável técnico"), dados.responsavel},
        {QStringLiteral("Registro profissional"), dados.registro},
        {QStringLiteral("Sistema de referência de coordenadas"), dados.src},
    };
    QTextTableFormat ft;
    ft.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    ft.setCellPadding(2.5 * kMm);
    ft.setCellSpacing(0);
    ft.setAlignment(Qt::AlignHCenter);
    ft.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    ft.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 38), QTextLength(QTextLength::PercentageLength, 62)});
    QTextTable* t = m_cursor.insertTable(static_cast<int>(std::size(campos)), 2, ft);
    for (int i = 0; i < static_cast<int>(std::size(campos)); ++i) {
        t->cellAt(i, 0).firstCursorPosition().insertText(campos[i].first + QLatin1Char(':'), FormatoTexto(11, true));
        t->cellAt(i, 1).firstCursorPosition().insertText(OuLinhaEmBranco(campos[i].second), FormatoTexto(11));
    }
    m_cursor.movePosition(QTextCursor::End);
    QTextBlockFormat quebra;
    quebra.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    m_cursor.setBlockFormat(quebra);
    m_primeiro = false;
}

void MontagemPdf::Regua()
{
    if (m_ultimoFoiRegua)
        return; // duas réguas seguidas são uma só na página
    QTextBlockFormat b;
    b.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    b.setTopMargin(1 * kMm);
    b.setBottomMargin(1 * kMm);
    QTextCharFormat c = FormatoTexto(4);
    NovoBloco(b, c);
    m_ultimoFoiRegua = true;
}

void MontagemPdf::Paragrafo(const rtf::Paragrafo& p, double espacoAntes, double recuo)
{
    QTextBlockFormat b;
    b.setLeftMargin(recuo);
    b.setTopMargin(espacoAntes);
    b.setBottomMargin(0.6 * kMm);
    switch (p.alinhamento) {
    case rtf::AlinhamentoParagrafo::Centro:
        b.setAlignment(Qt::AlignHCenter);
        break;
    case rtf::AlinhamentoParagrafo::Justificado:
        b.setAlignment(Qt::AlignJustify);
        break;
    case rtf::AlinhamentoParagrafo::Esquerda:
        b.setAlignment(Qt::AlignLeft);
        break;
    }
    const bool secao = p.titulo && !p.trechos.isEmpty() && p.trechos.front().negrito;
    if (p.titulo) {
        b.setTopMargin(std::max(espacoAntes, (secao ? 7 : 3.5) * kMm));
        b.setAlignment(Qt::AlignLeft);
    }
    if (p.titulo)
        b.setProperty(kPropriedadeTitulo, true);
    NovoBloco(b, FormatoTexto(10));
    for (const rtf::Trecho& t : p.trechos) {
        QString texto = t.texto;
        texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
        if (p.titulo)
            m_cursor.insertText(texto.trimmed(), FormatoTexto(secao ? 12.5 : 10.5, true));
        else
            m_cursor.insertText(texto, FormatoTexto(10, t.negrito, t.italico));
    }
    m_ultimoFoiRegua = false;
}

void MontagemPdf::Tabela(const QVector<const rtf::Paragrafo*>& linhas, const QVector<rtf::Alinhamento>& colunas)
{
    TabelaDesenhada t;
    int n = colunas.size();
    QVector<QStringList> celulas;
    for (const rtf::Paragrafo* p : linhas) {
        celulas << rtf::Celulas(p->Texto());
        n = std::max<int>(n, celulas.last().size());
    }
    if (celulas.isEmpty() || n == 0)
        return;
    t.cabecalho = celulas.takeFirst();
    t.linhas = std::move(celulas);
    // Sem alinhamento dado: coluna de números à direita.
    t.direita.fill(false, n);
    static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9][0-9.,]*([eE][-+]?[0-9]+)?%?$"));
    for (int c = 0; c < n; ++c) {
        if (c < colunas.size()) {
            t.direita[c] = colunas[c] == rtf::Alinhamento::Direita;
            continue;
        }
        bool numeros = c > 0;
        bool algum = false;
        for (int r = 0; r < t.linhas.size() && numeros; ++r)
            if (c < t.linhas[r].size() && !t.linhas[r][c].isEmpty()) {
                algum = true;
                numeros = numero.match(t.linhas[r][c]).hasMatch();
            }
        t.direita[c] = numeros && algum;
    }
    // Larguras pelo texto mais largo de cada coluna, medido na página.
    const QFontMetricsF corpo(Fonte(9), &m_escritor);
    const QFontMetricsF negrito(Fonte(9, true), &m_escritor);
    t.larguras.fill(0, n);
    for (int c = 0; c < n && c < t.cabecalho.size(); ++c)
        t.larguras[c] = negrito.horizontalAdvance(t.cabecalho[c]);
    t.avancos.resize(t.linhas.size());
    for (int r = 0; r < t.linhas.size(); ++r) {
        QVector<double>& av = t.avancos[r];
        av.resize(t.linhas[r].size());
        for (int c = 0; c < t.linhas[r].size() && c < n; ++c) {
            av[c] = corpo.horizontalAdvance(t.linhas[r][c]);
            t.larguras[c] = std::max(t.larguras[c], av[c]);
        }
    }
    double total = 0;
    for (double& w : t.larguras) {
        w = std::max(w + 2 * kPreenchimento, 12 * kMilimetro);
        total += w;
    }
    if (total > m_tamanhoPagina.width())
        for (double& w : t.larguras)
            w *= m_tamanhoPagina.width() / total;
    t.alturaLinha = corpo.height() + 2 * kPreenchimento;
    t.ascendente = corpo.ascent();
    m_tabelas.append(std::move(t));

    // O lugar da tabela no texto: um bloco de altura fixa por página, medido depois da
    // disposição (PartirTabelas).
    QTextBlockFormat antes;
    antes.setTopMargin(1 * kMm);
    NovoBloco(antes, FormatoTexto(3));
    QTextBlockFormat b;
    b.setProperty(kPropriedadeTabela, static_cast<int>(m_tabelas.size() - 1));
    b.setProperty(kPropriedadePrimeiraLinha, 0);
    b.setProperty(kPropriedadeLinhas, static_cast<int>(m_tabelas.last().linhas.size()));
    NovoBloco(b, FormatoTexto(9));
    m_ultimoFoiRegua = false;
}

void MontagemPdf::AjustarAltura(QTextBlock bloco, int linhas)
{
    const TabelaDesenhada& t = m_tabelas[bloco.blockFormat().intProperty(kPropriedadeTabela)];
    QTextBlockFormat f = bloco.blockFormat();
    f.setProperty(kPropriedadeLinhas, linhas);
    // Como as margens, a altura fixa é dada em pixels de 96 por polegada.
    f.setLineHeight(AlturaDoPedaco(t, linhas) / m_fatorAltura, QTextBlockFormat::FixedHeight);
    QTextCursor(bloco).setBlockFormat(f);
}

QVector<QTextBlock> MontagemPdf::Blocos(int propriedade) const
{
    QVector<QTextBlock> r;
    for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().hasProperty(propriedade))
            r << b;
    return r;
}

// Quanto a altura fixa do formato mede na página: do alto de um lugar guardado ao alto do
// seguinte.
void MontagemPdf::MedirFatorAltura()
{
    QVector<QTextBlock> lugares = Blocos(kPropriedadeTabela);
    if (lugares.isEmpty())
        lugares = Blocos(kPropriedadeFigura);
    if (lugares.isEmpty() || !lugares.front().next().isValid())
        return;
    const QTextBlock b = lugares.front();
    const QTextBlockFormat original = b.blockFormat();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    auto medir = [&](double h) {
        QTextBlockFormat f = original;
        f.setLineHeight(h, QTextBlockFormat::FixedHeight);
        QTextCursor(b).setBlockFormat(f);
        m_doc.pageCount();
        return layout->blockBoundingRect(b.next()).top() - layout->blockBoundingRect(b).top();
    };
    const double a = medir(10);
    const double d = medir(40) - a;
    if (d > 0)
        m_fatorAltura = d / 30;
    QTextCursor(b).setBlockFormat(original);
}

// Cada figura com a legenda numa linha só, da altura das duas: a linha inteira desce para a
// página seguinte quando não cabe.
void MontagemPdf::DimensionarFiguras()
{
    m_lugaresFiguras = Blocos(kPropriedadeFigura);
    const QFontMetricsF metricas(Fonte(9, false, true), &m_escritor);
    for (const QTextBlock& bloco : m_lugaresFiguras) {
        FiguraDesenhada& fig = m_figuras[bloco.blockFormat().intProperty(kPropriedadeFigura)];
        const double largura = m_tamanhoPagina.width();
        fig.alturaLegenda =
            metricas.boundingRect(QRectF(0, 0, largura, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, fig.legenda)
                .height();
        QSizeF tamanho(largura * 0.9, largura * 0.9 * fig.imagem.height() / std::max(1, fig.imagem.width()));
        // Nunca mais alta que uma página, com a legenda e uma folga.
        const double maxima = m_tamanhoPagina.height() - fig.alturaLegenda - kEspacoLegenda - 10 * kMilimetro;
        if (tamanho.height() > maxima)
            tamanho *= maxima / tamanho.height();
        fig.tamanho = tamanho;
        QTextBlockFormat f = bloco.blockFormat();
        fig.alturaLugar = tamanho.height() + kEspacoLegenda + fig.alturaLegenda + 1 * kMilimetro;
        f.setLineHeight(fig.alturaLugar / m_fatorAltura, QTextBlockFormat::FixedHeight);
        QTextCursor(bloco).setBlockFormat(f);
    }
}

// Cada tabela em pedaços de uma página: o primeiro no espaço que sobra na página em que ela
// começa, os outros numa página inteira cada, com o cabeçalho repetido.
void MontagemPdf::PartirTabelas()
{
    MedirFatorAltura();
    DimensionarFiguras();
    const double altura = m_tamanhoPagina.height();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    // Os pedaços novos entram logo depois do primeiro; os blocos seguem válidos.
    for (QTextBlock bloco : Blocos(kPropriedadeTabela)) {
        const int indice = bloco.blockFormat().intProperty(kPropriedadeTabela);
        const TabelaDesenhada& t = m_tabelas[indice];
        const int total = t.linhas.size();
        AjustarAltura(bloco, 1);
        // O título de cima, se descer, leva a tabela: o espaço que sobra é medido depois.
        ManterTitulosComOSeguinte(bloco.blockNumber());
        m_doc.pageCount(); // a disposição em dia até aqui
        const double topo = layout->blockBoundingRect(bloco).top();
        const double resto = (std::floor(topo / altura) + 1) * altura - topo;
        const int porPagina = std::max(1, static_cast<int>(altura / t.alturaLinha) - 2);
        // Uma linha de folga: o pedaço que passasse do pé da página empurraria o seguinte.
        int primeiro = static_cast<int>(resto / t.alturaLinha) - 3;
        if (primeiro < std::min(3, total))
            primeiro = std::min(std::max(1, porPagina - 4), total); // na seguinte, com lugar para o título
        primeiro = std::min(primeiro, total);
        AjustarAltura(bloco, primeiro);
        QTextCursor k(bloco);
        k.movePosition(QTextCursor::EndOfBlock);
        for (int de = primeiro; de < total; de += porPagina) {
            QTextBlockFormat f = bloco.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            f.setProperty(kPropriedadePrimeiraLinha, de);
            k.insertBlock(f, FormatoTexto(9));
            AjustarAltura(k.block(), std::min(porPagina, total - de));
        }
    }
    m_pedacos = Blocos(kPropriedadeTabela);
}

// Pedaços não vazios entre tabulações.
QStringList PartesLadoALado(const rtf::Paragrafo& p)
{
    QStringList r;
    for (const QString& c : p.Texto().split(QLatin1Char('\t')))
        if (!c.trimmed().isEmpty())
            r << c.trimmed();
    return r;
}

int ColunasLadoALado(const rtf::Paragrafo& p) { return PartesLadoALado(p).size(); }

void MontagemPdf::LadoALado(const QVector<const rtf::Paragrafo*>& linhas, int colunas, double espacoAntes)
{
    QTextBlockFormat antes;
    antes.setTopMargin(espacoAntes);
    NovoBloco(antes, FormatoTexto(2));
    QTextTableFormat ft;
    ft.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    ft.setBorder(0);
    ft.setCellPadding(0.5 * kMm);
    ft.setCellSpacing(0);
    ft.setLeftMargin(4 * kMm);
    QTextTable* t = m_cursor.insertTable(linhas.size(), colunas, ft);
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList partes = PartesLadoALado(*linhas[r]);
        const bool negrito = !linhas[r]->trechos.isEmpty() && linhas[r]->trechos.front().negrito;
        for (int c = 0; c < colunas && c < partes.size(); ++c)
            t->cellAt(r, c).firstCursorPosition().insertText(partes[c], FormatoTexto(10, negrito));
    }
    m_cursor.movePosition(QTextCursor::End);
    m_ultimoFoiRegua = false;
}

void MontagemPdf::Corpo(const rtf::DocumentoLido& lido, int desde)
{
    const QVector<rtf::Paragrafo>& ps = lido.paragrafos;
    double espaco = 0;
    for (int i = desde; i < ps.size(); ++i) {
        const rtf::Paragrafo& p = ps[i];
        if (p.tabela >= 0) {
            QVector<const rtf::Paragrafo*> linhas;
            const int tabela = p.tabela;
            for (; i < ps.size() && ps[i].tabela == tabela; ++i)
                if (!ps[i].Vazio())
                    linhas << &ps[i];
            --i;
            Tabela(linhas, lido.tabelas.value(tabela).colunas);
            espaco = 0;
            continue;
        }
        if (p.regua != rtf::TipoRegua::Nenhuma) {
            Regua();
            espaco = 0;
            continue;
        }
        if (p.Texto().contains(QLatin1Char('\t'))) {
            // Valores lado a lado separados por tabulações: uma grade sem bordas, que alinha
            // as linhas seguidas com o mesmo número de colunas.
            const int n = ColunasLadoALado(p);
            if (n >= 2) {
                QVector<const rtf::Paragrafo*> linhas;
                for (; i < ps.size() && ps[i].tabela < 0 && ps[i].regua == rtf::TipoRegua::Nenhuma &&
                       ps[i].Texto().contains(QLatin1Char('\t')) && ColunasLadoALado(ps[i]) == n;
                     ++i)
                    linhas << &ps[i];
                --i;
                LadoALado(linhas, n, espaco);
            } else {
                rtf::Paragrafo recuado = p;
                for (rtf::Trecho& t : recuado.trechos)
                    t.texto.replace(QLatin1Char('\t'), QLatin1Char(' '));
                Paragrafo(recuado, espaco, p.Texto().trimmed().isEmpty() ? 0 : 8 * kMm);
            }
            espaco = 0;
            continue;
        }
        if (p.Vazio()) {
            // As linhas vazias do RTF viram um espaço só, limitado.
            espaco = std::min(espaco + 2.5 * kMm, 5 * kMm);
            continue;
        }
        Paragrafo(p, espaco);
        espaco = 0;
    }
}

void MontagemPdf::Figuras(const QVector<relatorio_figuras::FiguraRelatorio>& lista)
{
    if (lista.isEmpty())
        return;
    rtf::Paragrafo titulo;
    titulo.trechos = {{QStringLiteral("FIGURAS"), true, false, 24}};
    titulo.titulo = true;
    Paragrafo(titulo, 8 * kMm);
    Regua();
    for (int i = 0; i < lista.size(); ++i) {
        const relatorio_figuras::FiguraRelatorio& f = lista[i];
        if (f.imagem.isNull())
            continue;
        m_figuras.append({f.imagem, QStringLiteral("Figura %1 – %2").arg(i + 1).arg(f.legenda), {}, 0});
        // O lugar da figura e da legenda: a altura vem depois, medida na página.
        QTextBlockFormat b;
        b.setTopMargin(5 * kMm);
        b.setProperty(kPropriedadeFigura, static_cast<int>(m_figuras.size() - 1));
        NovoBloco(b, FormatoTexto(9));
    }
    m_ultimoFoiRegua = false;
}

void MontagemPdf::Assinatura(const DadosProduto& dados)
{
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setTopMargin(25 * kMm);
    b.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextBlockFormat linha = b;
    linha.setProperty(kPropriedadeTitulo, true); // a linha e o nome ficam juntos
    NovoBloco(linha, FormatoTexto(10));
    m_cursor.insertText(QStringLiteral("_____________________________________________"), FormatoTexto(10));
    b.setTopMargin(1.5 * kMm);
    NovoBloco(b, FormatoTexto(10));
    m_cursor.insertText(dados.responsavel.trimmed().isEmpty() ? QStringLiteral("Responsável técnico")
                                                              : dados.responsavel,
                        FormatoTexto(10, true));
    NovoBloco(b, FormatoTexto(10));
    m_cursor.insertText(QStringLiteral("Registro profissional: ") + OuLinhaEmBranco(dados.registro), FormatoTexto(9));
}

// O Qt não tem "manter com o seguinte": um título que ficaria no pé da página, separado do
// que vem depois dele, passa a começar a página seguinte.
void MontagemPdf::ManterTitulosComOSeguinte(int ate)
{
    const double altura = m_doc.pageSize().height();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    auto topo = [&](const QTextBlock& bloco) {
        QTextCursor k(bloco);
        if (QTextTable* t = k.currentTable())
            return layout->frameBoundingRect(t).top();
        // A primeira linha, abaixo da margem de cima do bloco; o lugar de uma tabela, do alto.
        const QTextLayout* l = bloco.layout();
        const double y = layout->blockBoundingRect(bloco).top();
        if (bloco.blockFormat().hasProperty(kPropriedadeTabela) || bloco.blockFormat().hasProperty(kPropriedadeFigura))
            return y;
        return l && l->lineCount() > 0 ? y + l->lineAt(0).y() + bloco.blockFormat().topMargin() * kResolucao / 96 : y;
    };
    const QVector<QTextBlock> titulos = Blocos(kPropriedadeTitulo);
    for (int volta = 0; volta < 8; ++volta) {
        bool mudou = false;
        for (const QTextBlock& bloco : titulos) {
            if (ate >= 0 && bloco.blockNumber() >= ate)
                break;
            if (bloco.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            // As duas primeiras linhas do que vem depois do título (réguas e blocos vazios não
            // contam; uma tabela conta inteira como uma).
            QTextBlock seguinte = bloco.next();
            QTextBlock ultimo;
            for (int achados = 0, vistos = 0; seguinte.isValid() && achados < 2 && vistos < 8; ++vistos) {
                QTextCursor k(seguinte);
                if (k.currentTable() || seguinte.blockFormat().hasProperty(kPropriedadeTabela) ||
                    seguinte.blockFormat().hasProperty(kPropriedadeFigura)) {
                    ultimo = seguinte;
                    break;
                }
                if (!seguinte.text().trimmed().isEmpty()) {
                    ultimo = seguinte;
                    ++achados;
                }
                seguinte = seguinte.next();
            }
            seguinte = ultimo;
            if (!seguinte.isValid())
                continue;
            const int paginaTitulo = static_cast<int>(topo(bloco) / altura);
            // O seguinte precisa caber com ao menos uma linha na página do título.
            const double fimSeguinte = topo(seguinte) + 5 * kMilimetro;
            if (static_cast<int>(fimSeguinte / altura) != paginaTitulo) {
                QTextCursor k(bloco);
                QTextBlockFormat f = bloco.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                k.setBlockFormat(f);
                // O que fora mandado à página seguinte vai agora com o título.
                for (QTextBlock b = bloco.next(); b.isValid(); b = b.next()) {
                    QTextBlockFormat fb = b.blockFormat();
                    if (fb.hasProperty(kPropriedadeDescido)) {
                        fb.clearProperty(kPropriedadeDescido);
                        fb.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
                        QTextCursor(b).setBlockFormat(fb);
                    }
                    if (b == seguinte)
                        break;
                }
                mudou = true;
            }
        }
        if ((ate >= 0 || !CaberLugares()) && !mudou)
            break;
    }
}

// O lugar (pedaço de tabela ou figura) que não cabe no resto da página começa a seguinte: o
// Qt desceria só a linha, e o desenho ficaria na página de cima. Acontece quando um título
// descido para a página seguinte empurra o que vem depois dele.
bool MontagemPdf::CaberLugares()
{
    const double altura = m_tamanhoPagina.height();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    bool mudou = false;
    auto caber = [&](const QTextBlock& bloco, double alturaLugar) {
        QTextBlockFormat f = bloco.blockFormat();
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return;
        m_doc.pageCount(); // a disposição em dia
        const double topo = layout->blockBoundingRect(bloco).top();
        const double fimDaPagina = (std::floor((topo + 1) / altura) + 1) * altura;
        if (topo + alturaLugar + 1 * kMilimetro > fimDaPagina) {
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            f.setProperty(kPropriedadeDescido, true);
            QTextCursor(bloco).setBlockFormat(f);
            mudou = true;
        }
    };
    for (const QTextBlock& bloco : m_pedacos) {
        const QTextBlockFormat f = bloco.blockFormat();
        caber(bloco, AlturaDoPedaco(m_tabelas[f.intProperty(kPropriedadeTabela)], f.intProperty(kPropriedadeLinhas)));
    }
    for (const QTextBlock& bloco : m_lugaresFiguras)
        caber(bloco, m_figuras[bloco.blockFormat().intProperty(kPropriedadeFigura)].alturaLugar);
    return mudou;
}

void MontagemPdf::DesenharTabelas(QPainter& pintor, int pagina)
{
    const double altura = m_tamanhoPagina.height();
    const QFont corpo = Fonte(9);
    const QFont negrito = Fonte(9, true);
    const QPen borda(QColor(0x70, 0x70, 0x70), 0.2 * kMilimetro);
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    for (const QTextBlock& bloco : m_pedacos) {
        const double topo = layout->blockBoundingRect(bloco).top();
        if (static_cast<int>((topo + 1) / altura) != pagina)
            continue;
        const QTextBlockFormat f = bloco.blockFormat();
        const TabelaDesenhada& t = m_tabelas[f.intProperty(kPropriedadeTabela)];
        const int de = f.intProperty(kPropriedadePrimeiraLinha);
        const int n = f.intProperty(kPropriedadeLinhas);
        const double y0 = topo - pagina * altura;
        double largura = 0;
        for (double w : t.larguras)
            largura += w;
        const double h = t.alturaLinha;
        pintor.fillRect(QRectF(0, y0, largura, h), QColor(0xE6, 0xE6, 0xE6));
        auto linha = [&](double y, const QStringList& celulas, const QVector<double>* avancos) {
            double x = 0;
            for (int c = 0; c < t.larguras.size(); ++c) {
                if (c < celulas.size()) {
                    const double w =
                        avancos ? avancos->value(c) : QFontMetricsF(negrito, &m_escritor).horizontalAdvance(celulas[c]);
                    const double xt = t.direita[c] ? x + t.larguras[c] - kPreenchimento - w : x + kPreenchimento;
                    pintor.drawText(QPointF(xt, y + kPreenchimento + t.ascendente), celulas[c]);
                }
                x += t.larguras[c];
            }
        };
        pintor.setPen(Qt::black);
        pintor.setFont(negrito);
        linha(y0, t.cabecalho, nullptr);
        pintor.setFont(corpo);
        for (int i = 0; i < n; ++i)
            linha(y0 + (i + 1) * h, t.linhas[de + i], &t.avancos[de + i]);
        // A grade: linhas entre as linhas e entre as colunas.
        QVector<QLineF> grade;
        for (int i = 0; i <= n + 1; ++i)
            grade << QLineF(0, y0 + i * h, largura, y0 + i * h);
        double x = 0;
        grade << QLineF(0, y0, 0, y0 + (n + 1) * h);
        for (double w : t.larguras) {
            x += w;
            grade << QLineF(x, y0, x, y0 + (n + 1) * h);
        }
        pintor.setPen(borda);
        pintor.drawLines(grade);
    }
}

void MontagemPdf::DesenharFiguras(QPainter& pintor, int pagina)
{
    const double altura = m_tamanhoPagina.height();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    for (const QTextBlock& bloco : m_lugaresFiguras) {
        const double topo = layout->blockBoundingRect(bloco).top();
        if (static_cast<int>((topo + 1) / altura) != pagina)
            continue;
        const FiguraDesenhada& fig = m_figuras[bloco.blockFormat().intProperty(kPropriedadeFigura)];
        const double y0 = topo - pagina * altura;
        const QRectF r((m_tamanhoPagina.width() - fig.tamanho.width()) / 2, y0, fig.tamanho.width(),
                       fig.tamanho.height());
        pintor.drawImage(r, fig.imagem);
        pintor.setPen(Qt::black);
        pintor.setFont(Fonte(9, false, true));
        pintor.drawText(QRectF(0, r.bottom() + kEspacoLegenda, m_tamanhoPagina.width(), fig.alturaLegenda + 1),
                        Qt::AlignHCenter | Qt::TextWordWrap, fig.legenda);
    }
}

// Desenha página a página: o conteúdo, o rodapé com o programa e o número da página.
QByteArray Pintar(MontagemPdf& m, QPdfWriter& escritor, QBuffer& buffer)
{
    QTextDocument& doc = m.Documento();
    QPainter pintor;
    if (!pintor.begin(&escritor))
        throw ErroTarvik(QStringLiteral("Não foi possível montar o PDF do relatório."));
    const QSizeF pagina = doc.pageSize();
    const int total = doc.pageCount();
    const QRectF areaPagina = escritor.pageLayout().fullRectPixels(kResolucao);
    for (int i = 0; i < total; ++i) {
        if (i > 0)
            escritor.newPage();
        pintor.save();
        pintor.translate(kMargemLateral, kMargemSuperior - i * pagina.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        const QRectF estaPagina(0, i * pagina.height(), pagina.width(), pagina.height());
        pintor.setClipRect(estaPagina);
        // O Qt desenha a linha que só encosta na borda (a primeira da página seguinte): cortada
        // na tela, mas o texto iria duas vezes para o PDF.
        ctx.clip = estaPagina.adjusted(0, 0.5, 0, -0.5);
        doc.documentLayout()->draw(&pintor, ctx);
        pintor.restore();
        pintor.save();
        pintor.translate(kMargemLateral, kMargemSuperior);
        m.DesenharTabelas(pintor, i);
        m.DesenharFiguras(pintor, i);
        pintor.restore();

        const double yRodape = areaPagina.height() - kMargemInferior - kRodape * 0.55;
        pintor.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.2 * kMilimetro));
        pintor.drawLine(QPointF(kMargemLateral, yRodape), QPointF(areaPagina.width() - kMargemLateral, yRodape));
        pintor.setPen(Qt::black);
        pintor.setFont(Fonte(8));
        const QRectF faixa(kMargemLateral, yRodape + 1 * kMilimetro, areaPagina.width() - 2 * kMargemLateral,
                           kRodape * 0.5);
        pintor.drawText(
            faixa, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Tarvik %1 – Avaliação da Acurácia Posicional").arg(QStringLiteral(TARVIK_VERSAO)));
        pintor.drawText(faixa, Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("Página %1 de %2").arg(i + 1).arg(total));
    }
    if (!pintor.end())
        throw ErroTarvik(QStringLiteral("Não foi possível montar o PDF do relatório."));
    return buffer.data();
}

QByteArray GerarPdf(const rtf::Documento& documento, const DadosProduto& dados,
                    const QVector<relatorio_figuras::FiguraRelatorio>& listaFiguras, const QString& tituloPdf)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&buffer);
    escritor.setResolution(kResolucao);
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    escritor.setTitle(tituloPdf);
    escritor.setCreator(QStringLiteral("Tarvik %1").arg(QStringLiteral(TARVIK_VERSAO)));
    const QRectF pagina = escritor.pageLayout().fullRectPixels(kResolucao);
    const QSizeF conteudo(pagina.width() - 2 * kMargemLateral,
                          pagina.height() - kMargemSuperior - kMargemInferior - kRodape);

    const rtf::DocumentoLido lido = rtf::Ler(documento);
    // A capa leva o título do documento: o que vem antes da primeira régua de sublinhados.
    int inicioCorpo = 0;
    for (int i = 0; i < lido.paragrafos.size(); ++i)
        if (lido.paragrafos[i].regua == rtf::TipoRegua::Sublinhado) {
            inicioCorpo = i + 1;
            break;
        }
    MontagemPdf m(escritor, conteudo);
    m.Capa(lido.paragrafos.mid(0, inicioCorpo > 0 ? inicioCorpo - 1 : 0), dados);
    m.Corpo(lido, inicioCorpo);
    m.Figuras(listaFiguras);
    m.Assinatura(dados);
    m.Paginar();
    m.PartirTabelas();
    m.ManterTitulosComOSeguinte();
    return Pintar(m, escritor, buffer);
}

} // namespace

QByteArray GerarRelatorioAcuraciaPdf(const EntradaRelatorioAcuracia& e)
{
    const rtf::Documento d = DocumentoRelatorioAcuracia(e);
    return GerarPdf(d, e.dados, relatorio_figuras::FigurasRelatorioAcuracia(e),
                    QStringLiteral("Relatório de processamento – %1").arg(e.dados.produto));
}

QByteArray GerarRelatorioIncraPdf(const EntradaRelatorioIncra& e)
{
    const rtf::Documento d = DocumentoRelatorioIncra(e);
    return GerarPdf(d, e.dados, relatorio_figuras::FigurasRelatorioIncra(e),
                    QStringLiteral("Relatório de processamento INCRA – %1").arg(e.dados.produto));
}
