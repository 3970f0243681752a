#pragma once
// O relatório em PDF comparado com o RTF pelo texto: o do PDF sai do pdftotext, o do RTF é
// lido aqui, à parte do código do programa.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <algorithm>
#include <gtest/gtest.h>

#include "comum/apoio.h"
#include "core/texto.h"

namespace textopdf {

// Um arquivo de examples/.
inline QString Exemplo(const char* nome)
{
    return QStringLiteral(TARVIK_DADOS_TESTE "/../../examples/") + QString::fromLatin1(nome);
}

// Texto do PDF como está na página; as páginas separadas por \f.
inline QString TextoDoPdf(const QByteArray& pdf)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("r.pdf"));
    apoio::GravarArquivo(arquivo, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Texto do RTF lido à parte (sem o código do programa): linhas do arquivo, sem a marcação.
inline QStringList LinhasDoRtf(const QByteArray& rtf)
{
    QString s = DeCp1252(rtf);
    s.remove(QRegularExpression(QStringLiteral("\\{\\\\fonttbl(\\{[^}]*\\}|[^{}])*\\}")));
    s.remove(QRegularExpression(QStringLiteral("\\{\\\\\\*[^}]*\\}")));
    QStringList r;
    for (QString l : s.split(QStringLiteral("\r\n"))) {
        l.replace(QRegularExpression(QStringLiteral("\\\\u(-?\\d+)\\?")), QStringLiteral("\x01\\1\x01"));
        QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\x01(-?\\d+)\x01")).globalMatch(l);
        QString u = l;
        while (it.hasNext()) {
            const auto m = it.next();
            u.replace(m.captured(0),
                      QString(QChar(static_cast<char16_t>(static_cast<quint16>(m.captured(1).toInt())))));
        }
        u.replace(QRegularExpression(QStringLiteral("\\\\(tab|par|line)\\b ?")), QStringLiteral(" "));
        u.remove(QRegularExpression(QStringLiteral("\\\\[a-z]+-?\\d* ?")));
        u.replace(QStringLiteral("\\\\"), QStringLiteral("\x02"));
        u.remove(QRegularExpression(QStringLiteral("(?<!\\\\)[{}]")));
        u.replace(QStringLiteral("\\{"), QStringLiteral("{")).replace(QStringLiteral("\\}"), QStringLiteral("}"));
        u.replace(QStringLiteral("\x02"), QStringLiteral("\\"));
        r << u.simplified();
    }
    return r;
}

// Os números de um texto, com quantas vezes aparecem.
inline QMap<QString, int> Numeros(const QString& texto)
{
    QMap<QString, int> r;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("-?\\d+(?:,\\d+)?")).globalMatch(texto);
    while (it.hasNext())
        ++r[it.next().captured(0)];
    return r;
}

// As linhas das tabelas de discrepâncias do RTF: da linha de cabeçalho ("ID di(...)") até a régua.
inline QStringList LinhasDasTabelas(const QStringList& rtf)
{
    QStringList r;
    bool dentro = false;
    for (const QString& l : rtf) {
        if (l.startsWith(QLatin1String("ID di(")))
            dentro = true;
        else if (dentro && (l.isEmpty() || l.startsWith(QLatin1String("---"))))
            dentro = false;
        if (dentro)
            r << l;
    }
    return r;
}

struct Pdf {
    QString texto;
    QStringList paginas;
    QStringList linhas; // espaços reduzidos a um
};

inline Pdf Ler(const QByteArray& bytes)
{
    Pdf p;
    p.texto = TextoDoPdf(bytes);
    p.paginas = p.texto.split(QLatin1Char('\f'));
    if (!p.paginas.isEmpty() && p.paginas.last().trimmed().isEmpty())
        p.paginas.removeLast();
    for (const QString& l : p.texto.split(QRegularExpression(QStringLiteral("[\n\f]"))))
        p.linhas << l.simplified();
    return p;
}

// O que o PDF tem de ter do RTF e da capa.
inline void ConferirContraORtf(const QByteArray& rtf, const QByteArray& bytesPdf, const QStringList& naCapa)
{
    ASSERT_TRUE(bytesPdf.startsWith("%PDF-"));
    const Pdf pdf = Ler(bytesPdf);
    ASSERT_FALSE(pdf.texto.isEmpty());
    const QStringList linhasRtf = LinhasDoRtf(rtf);

    // Todo número do RTF, tantas vezes quantas lá aparece.
    const QMap<QString, int> noRtf = Numeros(linhasRtf.join(QLatin1Char('\n')));
    const QMap<QString, int> noPdf = Numeros(pdf.texto);
    ASSERT_GT(noRtf.size(), 10);
    for (auto it = noRtf.cbegin(); it != noRtf.cend(); ++it)
        EXPECT_GE(noPdf.value(it.key()), it.value()) << "número " << it.key().toStdString();

    // As linhas das tabelas, na mesma ordem.
    const QStringList tabela = LinhasDasTabelas(linhasRtf);
    EXPECT_GE(tabela.size(), 5) << "cabeçalho e linhas";
    qsizetype de = 0;
    for (const QString& l : tabela) {
        const qsizetype i = pdf.linhas.indexOf(l, de);
        EXPECT_GE(i, 0) << "linha da tabela fora de ordem ou ausente: " << l.toStdString();
        if (i >= 0)
            de = i + 1;
    }

    // Capa na primeira página; rodapé e número em todas.
    for (const QString& c : naCapa)
        EXPECT_TRUE(pdf.paginas.value(0).contains(c)) << c.toStdString();
    const int n = pdf.paginas.size();
    ASSERT_GE(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(pdf.paginas[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n))) << "página " << i + 1;
        EXPECT_TRUE(pdf.paginas[i].contains(QStringLiteral("Tarvik 3.5.1"))) << "página " << i + 1;
    }
}

// Saída de uma ferramenta do poppler sobre o PDF.
inline QString Poppler(const QString& programa, const QByteArray& pdf, const QStringList& args)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("r.pdf"));
    apoio::GravarArquivo(arquivo, pdf);
    QProcess p;
    p.start(programa, QStringList(args) << arquivo << QStringLiteral("-"));
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Página (a partir de 1) de cada imagem, na ordem em que são desenhadas.
inline QVector<int> PaginasDasImagens(const QByteArray& pdf)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("r.pdf"));
    apoio::GravarArquivo(arquivo, pdf);
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo});
    p.waitForFinished(60000);
    QVector<int> r;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList c = l.simplified().split(QLatin1Char(' '));
        if (c.size() > 2 && c[2] == QLatin1String("image"))
            r << c[0].toInt();
    }
    return r;
}

// Palavras fora do lugar do texto: abaixo da área do conteúdo sem estar no rodapé (abaixo do
// fio dele), ou além da largura da página.
inline QStringList PalavrasForaDaArea(const QByteArray& pdf)
{
    // A4 em pontos: o conteúdo acaba 24 mm acima do pé, o fio do rodapé a 19,5 mm.
    constexpr double kFimConteudo = 842 - 24 / 25.4 * 72 + 4;
    constexpr double kFioRodape = 842 - 19.5 / 25.4 * 72;
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QStringList r;
    int pagina = 0;
    for (const QString& l :
         Poppler(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")}).split(QLatin1Char('\n'))) {
        if (l.contains(QLatin1String("<page ")))
            ++pagina;
        const QRegularExpressionMatch m = palavra.match(l);
        if (!m.hasMatch())
            continue;
        const double yMin = m.captured(2).toDouble(), xMax = m.captured(3).toDouble(), yMax = m.captured(4).toDouble();
        if ((yMax > kFimConteudo && yMin < kFioRodape) || xMax > 595)
            r << QStringLiteral("página %1: %2 (%3)").arg(pagina).arg(m.captured(5)).arg(yMax);
    }
    return r;
}

// Cada figura inteira numa página, com a legenda "Figura N – ..." na mesma página, em ordem;
// nenhum texto abaixo da área do conteúdo; a assinatura depois da última.
inline void ConferirFiguras(const QByteArray& bytes, int n)
{
    const Pdf pdf = Ler(bytes);
    const QVector<int> imagens = PaginasDasImagens(bytes);
    ASSERT_EQ(imagens.size(), n);
    qsizetype de = 0;
    for (int i = 1; i <= n; ++i) {
        const QString legenda = QStringLiteral("Figura %1 – ").arg(i);
        const qsizetype k = pdf.texto.indexOf(legenda, de);
        ASSERT_GE(k, 0) << "legenda ausente ou fora de ordem: " << legenda.toStdString();
        de = k + legenda.size();
        const int pagina = static_cast<int>(pdf.texto.left(k).count(QLatin1Char('\f'))) + 1;
        EXPECT_EQ(imagens[i - 1], pagina) << legenda.toStdString() << "na página da figura";
        EXPECT_LE(std::count(imagens.begin(), imagens.end(), pagina), 2) << "página " << pagina;
    }
    EXPECT_FALSE(pdf.texto.contains(QStringLiteral("Figura %1 – ").arg(n + 1)));
    EXPECT_GT(pdf.texto.lastIndexOf(QStringLiteral("Registro profissional: ")), de) << "assinatura depois das figuras";
    EXPECT_EQ(PalavrasForaDaArea(bytes).join(QStringLiteral("; ")).toStdString(), "");
}

} // namespace textopdf
