#include "data/metadados_projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/trava_projeto.h"

QString CaminhoMetadadosProjeto(const QString& pasta)
{
    return QDir(pasta).filePath(QString::fromLatin1(ArquivoMetadadosProjeto));
}

namespace {
void Ler(QSettings& s, MetadadosProjeto& m)
{
    m.produto = s.value(QStringLiteral("relatorio/produto")).toString();
    m.local = s.value(QStringLiteral("relatorio/local")).toString();
    m.responsavel = s.value(QStringLiteral("relatorio/responsavel")).toString();
    m.registro = s.value(QStringLiteral("relatorio/registro")).toString();
    bool ok = false;
    const int epsg = s.value(QStringLiteral("src/epsg")).toString().trimmed().toInt(&ok);
    m.epsg = ok && epsg > 0 ? epsg : 0;
    m.nomeSrc = s.value(QStringLiteral("src/nome")).toString();
}
} // namespace

MetadadosProjeto LerMetadadosProjeto(const QString& pasta)
{
    MetadadosProjeto m;
    const QString caminho = CaminhoMetadadosProjeto(pasta);
    if (!QFileInfo::exists(caminho))
        return m;
    QSettings s(caminho, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        throw ErroTarvik(
            QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(caminho)));
    Ler(s, m);
    return m;
}

void GravarMetadadosProjeto(const QString& pasta, const MetadadosProjeto& m)
{
    const QString caminho = CaminhoMetadadosProjeto(pasta);
    auto falha = [&](const QString& motivo) {
        return ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(QDir::toNativeSeparators(caminho), motivo));
    };
    // O QSettings escreve o texto num arquivo à parte; o conteúdo vai depois pela gravação atômica.
    QTemporaryDir rascunho;
    if (!rascunho.isValid())
        throw falha(QStringLiteral("não foi possível criar um arquivo temporário."));
    const QString tmp = rascunho.filePath(QStringLiteral("projeto.ini"));
    {
        QSettings s(tmp, QSettings::IniFormat);
        s.setValue(QStringLiteral("relatorio/produto"), m.produto);
        s.setValue(QStringLiteral("relatorio/local"), m.local);
        s.setValue(QStringLiteral("relatorio/responsavel"), m.responsavel);
        s.setValue(QStringLiteral("relatorio/registro"), m.registro);
        s.setValue(QStringLiteral("src/epsg"), m.epsg > 0 ? QString::number(m.epsg) : QString());
        s.setValue(QStringLiteral("src/nome"), m.nomeSrc);
        s.sync();
        if (s.status() != QSettings::NoError)
            throw falha(QStringLiteral("não foi possível montar o conteúdo."));
    }
    QFile in(tmp);
    if (!in.open(QIODevice::ReadOnly))
        throw falha(in.errorString());
    const QByteArray conteudo = in.readAll();
    // A mesma trava das tabelas: um gravador de cada vez no projeto.
    const TravaProjeto trava(pasta);
    try {
        gravacao::GravarArquivoAtomico(caminho, conteudo);
    } catch (const gravacao::ErroGravacao& e) {
        throw falha(e.Motivo() + QLatin1Char('.'));
    }
}
