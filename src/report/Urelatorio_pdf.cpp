#include "report/Urelatorio_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <memory>

#include "analysis/Udesenho_grafico.h"
#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "core/erro.h"
#include "data/Tabela.h"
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

class MontagemPdf {
public:
    MontagemPdf(QPdfWriter& escritor, const QSizeF& tamanhoPagina) : m_cursor(&m_doc)
    {
        m_doc.documentLayout()->setPaintDevice(&escritor);
        m_doc.setDocumentMargin(0);
        m_doc.setDefaultFont(Fonte(10));
        m_doc.setPageSize(tamanhoPagina);
        QTextOption opcao = m_doc.defaultTextOption();
        opcao.setTabStopDistance(12 * kMm);
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_doc.setDefaultTextOption(opcao);
        m_primeiro = true;
    }

    void Capa(const QVector<rtf::Paragrafo>& titulo, const DadosProduto& dados);
    void Corpo(const rtf::DocumentoLido& lido, int desde);
    void Figuras(const QVector<figuras::Figura>& figuras);
    void Assinatura(const DadosProduto& dados);
    void ManterTitulosComOSeguinte();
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
    void FimDaTabela();

    QTextDocument m_doc;
    QTextCursor m_cursor;
    bool m_primeiro = true;
    bool m_ultimoFoiRegua = false;
    QVector<int> m_titulos; // posição dos blocos de título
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
    NovoBloco(b, FormatoTexto(10));
    if (p.titulo)
        m_titulos << m_cursor.block().position();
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
    QVector<QStringList> celulas;
    int n = colunas.size();
    for (const rtf::Paragrafo* p : linhas) {
        celulas << rtf::Celulas(p->Texto());
        n = std::max<int>(n, celulas.last().size());
    }
    if (celulas.isEmpty() || n == 0)
        return;
    // Sem alinhamento dado: coluna de números à direita.
    QVector<bool> direita(n, false);
    for (int c = 0; c < n; ++c) {
        if (c < colunas.size()) {
            direita[c] = colunas[c] == rtf::Alinhamento::Direita;
            continue;
        }
        bool numeros = c > 0;
        bool algum = false;
        static const QRegularExpression re(QStringLiteral("^[-+]?[0-9][0-9.,]*([eE][-+]?[0-9]+)?%?$"));
        for (int r = 1; r < celulas.size() && numeros; ++r)
            if (c < celulas[r].size() && !celulas[r][c].isEmpty()) {
                algum = true;
                numeros = re.match(celulas[r][c]).hasMatch();
            }
        direita[c] = numeros && algum;
    }
    QTextBlockFormat antes;
    antes.setTopMargin(1.5 * kMm);
    NovoBloco(antes, FormatoTexto(3));
    QTextTableFormat ft;
    ft.setBorder(1);
    ft.setBorderBrush(QColor(0x70, 0x70, 0x70));
    ft.setBorderCollapse(true);
    ft.setCellPadding(1.2 * kMm);
    ft.setCellSpacing(0);
    ft.setHeaderRowCount(1);
    ft.setAlignment(Qt::AlignLeft);
    // Colunas iguais, a tabela só tão larga quanto precisa (poucas colunas não ocupam a página).
    ft.setWidth(QTextLength(QTextLength::PercentageLength, std::min(100, 16 * n)));
    QTextTable* t = m_cursor.insertTable(celulas.size(), n, ft);
    const QTextCharFormat cabecalho = FormatoTexto(9, true);
    const QTextCharFormat corpo = FormatoTexto(9);
    QTextBlockFormat esquerda;
    esquerda.setAlignment(Qt::AlignLeft);
    QTextBlockFormat aDireita;
    aDireita.setAlignment(Qt::AlignRight);
    QTextCharFormat fundo;
    fundo.setBackground(QColor(0xE6, 0xE6, 0xE6));
    for (int c = 0; c < n; ++c)
        t->cellAt(0, c).setFormat(fundo);
    for (int r = 0; r < celulas.size(); ++r)
        for (int c = 0; c < n && c < celulas[r].size(); ++c) {
            QTextCursor k = t->cellAt(r, c).firstCursorPosition();
            k.setBlockFormat(direita[c] ? aDireita : esquerda);
            k.insertText(celulas[r][c], r == 0 ? cabecalho : corpo);
        }
    m_cursor.movePosition(QTextCursor::End);
    m_ultimoFoiRegua = false;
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

void MontagemPdf::Figuras(const QVector<figuras::Figura>& lista)
{
    if (lista.isEmpty())
        return;
    rtf::Paragrafo titulo;
    titulo.trechos = {{QStringLiteral("FIGURAS"), true, false, 24}};
    titulo.titulo = true;
    Paragrafo(titulo, 8 * kMm);
    Regua();
    const double largura = m_doc.pageSize().width();
    for (int i = 0; i < lista.size(); ++i) {
        const figuras::Figura& f = lista[i];
        if (f.imagem.isNull())
            continue;
        const QString nome = QStringLiteral("figura%1.png").arg(i);
        // Na resolução da página, o tamanho dado à imagem é o da página.
        QImage imagem = f.imagem;
        imagem.setDotsPerMeterX(qRound(kResolucao / 0.0254));
        imagem.setDotsPerMeterY(qRound(kResolucao / 0.0254));
        m_doc.addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        b.setTopMargin(5 * kMm);
        NovoBloco(b, FormatoTexto(10));
        QTextImageFormat img;
        img.setName(nome);
        // A largura dada é ampliada como os outros comprimentos dos formatos (96 por polegada).
        const double w = largura * 0.9 * 96 / kResolucao;
        img.setWidth(w);
        img.setHeight(w * f.imagem.height() / f.imagem.width());
        m_cursor.insertImage(img);
        QTextBlockFormat legenda;
        legenda.setAlignment(Qt::AlignHCenter);
        legenda.setTopMargin(1.5 * kMm);
        NovoBloco(legenda, FormatoTexto(9, false, true));
        m_cursor.insertText(QStringLiteral("Figura %1 – %2").arg(i + 1).arg(f.legenda), FormatoTexto(9, false, true));
    }
    m_ultimoFoiRegua = false;
}

void MontagemPdf::Assinatura(const DadosProduto& dados)
{
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setTopMargin(25 * kMm);
    b.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    NovoBloco(b, FormatoTexto(10));
    m_titulos << m_cursor.block().position(); // a linha e o nome ficam juntos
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
void MontagemPdf::ManterTitulosComOSeguinte()
{
    const double altura = m_doc.pageSize().height();
    QAbstractTextDocumentLayout* layout = m_doc.documentLayout();
    auto topo = [&](const QTextBlock& bloco) {
        QTextCursor k(bloco);
        if (QTextTable* t = k.currentTable())
            return layout->frameBoundingRect(t).top();
        // A primeira linha, abaixo da margem de cima do bloco.
        const QTextLayout* l = bloco.layout();
        const double y = layout->blockBoundingRect(bloco).top();
        return l && l->lineCount() > 0 ? y + l->lineAt(0).y() + bloco.blockFormat().topMargin() * kResolucao / 96 : y;
    };
    for (int volta = 0; volta < 4; ++volta) {
        bool mudou = false;
        for (int pos : m_titulos) {
            const QTextBlock bloco = m_doc.findBlock(pos);
            if (bloco.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            // As duas primeiras linhas do que vem depois do título (réguas e blocos vazios não
            // contam; uma tabela conta inteira como uma).
            QTextBlock seguinte = bloco.next();
            QTextBlock ultimo;
            for (int achados = 0, vistos = 0; seguinte.isValid() && achados < 2 && vistos < 8; ++vistos) {
                QTextCursor k(seguinte);
                if (k.currentTable()) {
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
                mudou = true;
            }
        }
        if (!mudou)
            break;
    }
}

// Desenha página a página: o conteúdo, o rodapé com o programa e o número da página.
QByteArray Pintar(QTextDocument& doc, QPdfWriter& escritor, QBuffer& buffer)
{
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
        ctx.clip = QRectF(0, i * pagina.height(), pagina.width(), pagina.height());
        pintor.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&pintor, ctx);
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
                    const QVector<figuras::Figura>& listaFiguras, const QString& tituloPdf)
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
    m.ManterTitulosComOSeguinte();
    return Pintar(m.Documento(), escritor, buffer);
}

} // namespace

QByteArray GerarRelatorioAcuraciaPdf(const EntradaRelatorioAcuracia& e)
{
    const rtf::Documento d = DocumentoRelatorioAcuracia(e);
    return GerarPdf(d, e.dados, figuras::FigurasRelatorioAcuracia(e),
                    QStringLiteral("Relatório de processamento – %1").arg(e.dados.produto));
}

QByteArray GerarRelatorioIncraPdf(const EntradaRelatorioIncra& e)
{
    const rtf::Documento d = DocumentoRelatorioIncra(e);
    return GerarPdf(d, e.dados, figuras::FigurasRelatorioIncra(e),
                    QStringLiteral("Relatório de processamento INCRA – %1").arg(e.dados.produto));
}
