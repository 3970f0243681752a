#include "report/arquivo_relatorio.h"

#include <QDir>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/protecao_saida.h"

QStringList NomesFiltrosRelatorio()
{
    return {QStringLiteral("WordPad (RTF)"), QStringLiteral("Microsoft Word (DOC)")};
}

QStringList FiltrosRelatorio()
{
    const QStringList nomes = NomesFiltrosRelatorio();
    return {nomes[0] + QStringLiteral(" (*.rtf)"), nomes[1] + QStringLiteral(" (*.doc)")};
}

int IndiceFiltroRelatorio(const QString& filtro)
{
    const int i = FiltrosRelatorio().indexOf(filtro);
    return i >= 0 ? i : NomesFiltrosRelatorio().indexOf(filtro);
}

QString NomeArquivoRelatorio(const QString& escolhido, int filtro)
{
    return escolhido + (filtro == 0 ? QStringLiteral(".rtf") : QStringLiteral(".doc"));
}

void GravarRelatorio(const QString& caminho, const QByteArray& conteudo)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    auto falha = [&](const QString& motivo) {
        return ErroTarvik(QStringLiteral("Não foi possível gravar o relatório \"%1\": %2").arg(nome, motivo));
    };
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
