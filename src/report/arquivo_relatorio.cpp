#include "report/arquivo_relatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/erro.h"

QStringList NomesFiltrosRelatorio() { return {QStringLiteral("WordPad (RTF)"), QStringLiteral("Microsoft Word (DOC)")}; }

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
    const QFileInfo info(caminho);
    if (!info.absoluteDir().exists())
        throw falha(QStringLiteral("a pasta não existe."));
    if (info.isDir())
        throw falha(QStringLiteral("já existe uma pasta com esse nome."));
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw falha(QStringLiteral("não há permissão para criar o arquivo nessa pasta."));
    if (f.write(conteudo) != conteudo.size()) {
        f.cancelWriting();
        throw falha(QStringLiteral("erro de escrita (disco cheio?)."));
    }
    if (!f.commit())
        throw falha(QStringLiteral("o arquivo não pôde ser substituído (está protegido ou em uso?)."));
}
