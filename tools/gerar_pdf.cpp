// Gera um PDF a partir de uma página HTML (usado na compilação para os documentos da instalação).
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <cstdio>

// Reads an HTML file as UTF-8, lays it out as a rich text document and prints it to an A4 PDF with
// the given title. It returns 2 on wrong usage and 1 if the input can't be opened.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "uso: gerar_pdf ENTRADA.html SAIDA.pdf TITULO\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "não foi possível ler %s\n", argv[1]);
        return 1;
    }
    const QString html = QString::fromUtf8(f.readAll());
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(QString::fromUtf8(argv[3]));
    pdf.setCreator(QStringLiteral("Tarvik"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    pdf.setResolution(300);
    QTextDocument doc;
    // Layout has to measure with the PDF's 300 dpi, so the resolution is set before this.
    doc.documentLayout()->setPaintDevice(&pdf);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(10.5);
    doc.setDefaultFont(fonte);
    doc.setHtml(html);
    // The page is the area inside the margins, 170 by 257 mm, or about 2008 by 3035 pixels.
    doc.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
    doc.print(&pdf);
    return 0;
}
