/*
 * Supplies the save dialog's filters, settles the report's file name and writes finished bytes to
 * disk. A caller should settle the name first, since GravarRelatorio uses the path exactly as
 * given and adds no extension. The functions share no state.
 */
#include "report/arquivo_relatorio.h"

#include <QDir>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"

QString FiltroRelatorio(FormatoRelatorio formato)
{
    return formato == FormatoRelatorio::Pdf ? QStringLiteral("Documento PDF (*.pdf)")
                                            : QStringLiteral("Documento RTF (*.rtf *.doc)");
}

QStringList FiltrosRelatorio()
{
    return {FiltroRelatorio(FormatoRelatorio::Rtf), FiltroRelatorio(FormatoRelatorio::Pdf)};
}

QString ExtensaoRelatorio(FormatoRelatorio formato)
{
    return formato == FormatoRelatorio::Pdf ? QStringLiteral(".pdf") : QStringLiteral(".rtf");
}

QString NomeArquivoRelatorio(const QString& escolhido, FormatoRelatorio formato)
{
    const QStringList aceitas = formato == FormatoRelatorio::Pdf
                                    ? QStringList{QStringLiteral(".pdf")}
                                    : QStringList{QStringLiteral(".rtf"), QStringLiteral(".doc")};
    // For Pdf, "a.PDF" returns unchanged, "a.rtf" becomes "a.rtf.pdf" and an empty name becomes
    // ".pdf".
    for (const QString& ext : aceitas)
        if (escolhido.endsWith(ext, Qt::CaseInsensitive))
            return escolhido;
    return escolhido + ExtensaoRelatorio(formato);
}

void GravarRelatorio(const QString& caminho, const QByteArray& conteudo)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    auto falha = [&](const QString& motivo) {
        // Both values go in through one arg call, so a "%2" inside the file name stays literal.
        return ErroTarvik(QStringLiteral("Não foi possível gravar o relatório \"%1\": %2").arg(nome, motivo));
    };
    // Runs before any write and outside the try, so its own exceptions reach the caller without
    // falha's wording.
    ConferirSaida(caminho);
    try {
        gravacao::GravarArquivoAtomico(caminho, conteudo);
    } catch (const gravacao::ErroGravacao& e) {
        throw falha(e.Motivo() + QLatin1Char('.'));
    }
}

FormatoRelatorio FormatoPeloNome(const QString& caminho)
{
    return caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? FormatoRelatorio::Pdf : FormatoRelatorio::Rtf;
}
