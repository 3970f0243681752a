// Subcomando projeto: lê e muda os metadados do projeto (relatório e sistema de coordenadas).
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include "cli/comandos.h"
#include "core/erro.h"
#include "data/metadados_projeto.h"
#include "sig/src_coordenadas.h"

namespace {

// Loads a project's metadata, applies just the options given, saves when something changed and
// prints the resulting metadata as JSON. All edits are made on a copy in memory, and the single
// write comes last, so an option refused midway leaves the stored metadata as it was. In the
// output, the coordinate system's code and name are either both filled or both null.
QJsonObject Json(const MetadadosProjeto& m)
{
    const QJsonValue nulo(QJsonValue::Null);
    return QJsonObject{
        {QStringLiteral("produto"), m.produto},
        {QStringLiteral("local"), m.local},
        {QStringLiteral("responsavel"), m.responsavel},
        {QStringLiteral("registro"), m.registro},
        {QStringLiteral("src"), QJsonObject{{QStringLiteral("epsg"), m.TemSrc() ? QJsonValue(m.epsg) : nulo},
                                            {QStringLiteral("nome"), m.TemSrc() ? QJsonValue(m.nomeSrc) : nulo}}}};
}

int Projeto(const QStringList& args)
{
    const auto a = cli::Separar(args, {QStringLiteral("src"), QStringLiteral("produto"), QStringLiteral("local"),
                                       QStringLiteral("responsavel"), QStringLiteral("registro")});
    if (a.posicionais.size() != 1)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto."));
    const QString pasta = a.posicionais[0];
    if (!QFileInfo(pasta).isDir())
        throw ErroTarvik(QStringLiteral("A pasta do projeto não existe: %1").arg(QDir::toNativeSeparators(pasta)));
    MetadadosProjeto m = LerMetadadosProjeto(pasta);
    // Kept untouched so the end of the function can tell whether any option really changed
    // something.
    const MetadadosProjeto antes = m;
    if (a.Tem(QStringLiteral("src"))) {
        const QString texto = a.Opcao(QStringLiteral("src"));
        // Accepts any letter case and surrounding spaces. Code and name are cleared together so
        // that no name is left without its code.
        if (texto.trimmed().compare(QLatin1String("nenhum"), Qt::CaseInsensitive) == 0) {
            m.epsg = 0;
            m.nomeSrc.clear();
        } else {
            const auto codigo = sig::LerCodigoEpsg(texto);
            if (!codigo)
                throw ErroUso(QStringLiteral("--src: use EPSG:N (ex.: EPSG:31983) ou nenhum."));
            const sig::SistemaCoordenadas s = sig::SistemaDoEpsg(*codigo);
            // Systems in degrees are refused before either field is assigned.
            if (s.geografico)
                throw ErroTarvik(sig::MensagemSistemaEmGrausSemDados(s.epsg));
            m.epsg = s.epsg;
            m.nomeSrc = s.nome;
        }
    }
    // Tests whether the option is present, not its text, so an empty value clears the field while
    // a missing option keeps the stored one. The three below work alike.
    if (a.Tem(QStringLiteral("produto")))
        m.produto = a.Opcao(QStringLiteral("produto"));
    if (a.Tem(QStringLiteral("local")))
        m.local = a.Opcao(QStringLiteral("local"));
    if (a.Tem(QStringLiteral("responsavel")))
        m.responsavel = a.Opcao(QStringLiteral("responsavel"));
    if (a.Tem(QStringLiteral("registro")))
        m.registro = a.Opcao(QStringLiteral("registro"));
    // Without options, or with values equal to the stored ones, nothing is written and the command
    // just shows the metadata.
    if (!(m == antes))
        GravarMetadadosProjeto(pasta, m);
    cli::SaidaJson(Json(m));
    return 0;
}

const RegistroComando
    r("projeto", &Projeto,
      "projeto PASTA [--src EPSG:N|nenhum] [--produto T] [--local T] [--responsavel T] [--registro T]\n"
      "      Muda os campos dados do projeto.ini e mostra todos os metadados em JSON.");

} // namespace
