// Subcomando importar-sig: pontos de controle de camadas SIG para a tabela de coordenadas.
#include <QJsonArray>
#include <QJsonObject>

#include "cli/comandos.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/metadados_projeto.h"
#include "sig/importacao_sig.h"

namespace {

// Turns the command line into one import request, has the points prepared from the layers, writes
// them to the coordinates table unless a preview was asked for, and reports the outcome as JSON.
// The option checks run first and throw ErroUso before the project is selected. The prepared
// result then feeds both the write and the report, so a preview and a real run describe the points
// in the same way.
constexpr int kLinhasPrevia = 10;

// An absent height becomes JSON null instead of 0, which would read as a real height at level
// zero.
QJsonValue Numero(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// The test side goes out under the Imagem keys and the reference side under the Campo keys.
// Swapping them would exchange the two sets of coordinates without any error.
QJsonObject LinhaPrevia(const sig::PontoImportado& p)
{
    QJsonObject o;
    o.insert(campos::Ponto, p.ponto);
    o.insert(campos::Descricao, p.descricao.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(p.descricao));
    o.insert(campos::EImagem, p.eTeste);
    o.insert(campos::NImagem, p.nTeste);
    o.insert(campos::HImagem, Numero(p.hTeste));
    o.insert(campos::ECampo, p.eReferencia);
    o.insert(campos::NCampo, p.nReferencia);
    o.insert(campos::HCampo, Numero(p.hReferencia));
    return o;
}

sig::CamposCoordenadas LerCampos(const QString& texto)
{
    // Empty pieces are kept by split, and the count depends on it: "X,Y,,XR,YR," still gives six
    // items, with the third and sixth empty for the missing heights.
    const QStringList l = texto.split(QLatin1Char(','));
    if (l.size() != 6)
        throw ErroUso(
            QStringLiteral("--campos pede seis nomes separados por vírgula: XT,YT,ZT,XR,YR,ZR (as alturas podem "
                           "ficar vazias)."));
    // Filled by position: test X, Y, Z, then reference X, Y, Z, matching the order the option
    // documents. Trimming allows spaces after the commas.
    sig::CamposCoordenadas c{l[0].trimmed(), l[1].trimmed(), l[2].trimmed(),
                             l[3].trimmed(), l[4].trimmed(), l[5].trimmed()};
    // Checked after trimming, so a name made only of spaces is refused too. The two height names
    // are left unchecked because they may be empty.
    if (c.xTeste.isEmpty() || c.yTeste.isEmpty() || c.xReferencia.isEmpty() || c.yReferencia.isEmpty())
        throw ErroUso(QStringLiteral("--campos: os campos de X e Y não podem ficar vazios."));
    return c;
}

int ImportarSig(const QStringList& args)
{
    const auto a = cli::Separar(
        args,
        {QStringLiteral("camada"), QStringLiteral("chave"), QStringLiteral("descricao"), QStringLiteral("campos"),
         QStringLiteral("referencia"), QStringLiteral("camada-referencia"), QStringLiteral("chave-referencia"),
         QStringLiteral("parear"), QStringLiteral("campo-z-teste"), QStringLiteral("campo-z-referencia")},
        {QStringLiteral("substituir"), QStringLiteral("acrescentar"), QStringLiteral("previa")});
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e o arquivo da camada."));
    // Exactly one of the two sources must be given; the two checks below refuse both together and
    // neither.
    const bool temCampos = a.Tem(QStringLiteral("campos"));
    const bool temRef = a.Tem(QStringLiteral("referencia"));
    if (temCampos && temRef)
        throw ErroUso(QStringLiteral(
            "Use --campos (uma camada com os seis campos) ou --referencia (duas camadas), não os dois."));
    if (!temCampos && !temRef)
        throw ErroUso(
            QStringLiteral("Informe --campos XT,YT,ZT,XR,YR,ZR (uma camada com os seis campos) ou --referencia "
                           "ARQUIVO2 (duas camadas)."));
    if (a.Tem(QStringLiteral("substituir")) && a.Tem(QStringLiteral("acrescentar")))
        throw ErroUso(QStringLiteral("Use --substituir ou --acrescentar, não os dois."));
    // These options describe the second layer or its pairing, so without --referencia they are
    // refused instead of being silently ignored. The test height option is not in this list
    // because it is valid with two layers; the --campos branch refuses it.
    for (const char* so : {"camada-referencia", "chave-referencia", "parear", "campo-z-referencia"})
        if (!temRef && a.Tem(QString::fromLatin1(so)))
            throw ErroUso(QStringLiteral("--%1 só vale com --referencia.").arg(QString::fromLatin1(so)));

    sig::ParametrosImportacaoSig p;
    p.teste.arquivo = a.posicionais[1];
    p.teste.camada = a.Opcao(QStringLiteral("camada"));
    p.teste.chave = a.Opcao(QStringLiteral("chave"));
    p.teste.campoZ = a.Opcao(QStringLiteral("campo-z-teste"));
    p.descricao = a.Opcao(QStringLiteral("descricao"));
    if (temCampos) {
        if (a.Tem(QStringLiteral("campo-z-teste")))
            throw ErroUso(QStringLiteral("Com --campos as alturas vêm dos campos ZT e ZR."));
        p.campos = LerCampos(a.Opcao(QStringLiteral("campos")));
    } else {
        sig::OrigemCamada r;
        r.arquivo = a.Opcao(QStringLiteral("referencia"));
        r.camada = a.Opcao(QStringLiteral("camada-referencia"));
        r.chave = a.Opcao(QStringLiteral("chave-referencia"));
        r.campoZ = a.Opcao(QStringLiteral("campo-z-referencia"));
        p.referencia = r;
        // Without --parear, pairing is by key.
        const QString parear = a.Opcao(QStringLiteral("parear"), QStringLiteral("chave"));
        if (parear == QLatin1String("chave")) {
            p.pareamento = sig::Pareamento::Chave;
        } else if (parear.startsWith(QLatin1String("distancia:"))) {
            p.pareamento = sig::Pareamento::Distancia;
            // mid(10) skips the ten characters of "distancia:", so "distancia:2.5" hands "2.5" to
            // the number parser.
            p.distanciaMaxima = static_cast<double>(cli::Numero(parear.mid(10), QStringLiteral("--parear")));
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values; "<= 0" would let NaN through.
            if (!(p.distanciaMaxima > 0))
                throw ErroUso(QStringLiteral("--parear distancia:D pede uma distância maior que zero."));
        } else {
            throw ErroUso(QStringLiteral("--parear: use chave ou distancia:D (D em metros)."));
        }
    }
    // With neither flag the mode stays Recusar, so existing points are not replaced or added to
    // without an explicit choice.
    sig::ModoGravacao modo = sig::ModoGravacao::Recusar;
    if (a.Tem(QStringLiteral("substituir")))
        modo = sig::ModoGravacao::Substituir;
    else if (a.Tem(QStringLiteral("acrescentar")))
        modo = sig::ModoGravacao::Acrescentar;

    const QString pasta = a.posicionais[0];
    cli::UsarProjeto(pasta);
    const MetadadosProjeto projeto = LerMetadadosProjeto(pasta);
    // Runs in preview mode as well, and before the table is opened below, so an error thrown here
    // stops the command before its write step.
    const sig::PreviaImportacaoSig pr = sig::PrepararImportacaoSig(p, projeto);

    const bool soPrevia = a.Tem(QStringLiteral("previa"));
    int gravados = 0;
    if (!soPrevia) {
        // A reference to the shared table, opened here just to count its records and closed again
        // before it is handed to the writing function.
        Tabela& t = dm->tbDados;
        t.Open();
        const int existentes = t.RecordCount();
        t.Close();
        // An empty table passes even in Recusar mode. With 12 records and neither flag the command
        // stops here; with either flag it goes on.
        if (existentes > 0 && modo == sig::ModoGravacao::Recusar)
            throw ErroTarvik(
                QStringLiteral("A tabela de coordenadas já tem %1 ponto(s). Use --substituir ou --acrescentar.")
                    .arg(existentes));
        gravados = sig::GravarImportacaoSig(t, pr, modo, pasta);
    }

    QJsonObject o;
    o.insert(QStringLiteral("arquivo"), pr.arquivo);
    o.insert(QStringLiteral("camada"), pr.camada);
    // The key is present in both cases, null when there is no second layer, so readers of the JSON
    // need not test for it.
    if (!pr.arquivoReferencia.isEmpty())
        o.insert(QStringLiteral("referencia"), QJsonObject{{QStringLiteral("arquivo"), pr.arquivoReferencia},
                                                           {QStringLiteral("camada"), pr.camadaReferencia}});
    else
        o.insert(QStringLiteral("referencia"), QJsonValue(QJsonValue::Null));
    // A code of zero or less counts as no known system, and then code and name are both null.
    o.insert(QStringLiteral("src"),
             QJsonObject{{QStringLiteral("epsg"),
                          pr.sistema.epsg > 0 ? QJsonValue(pr.sistema.epsg) : QJsonValue(QJsonValue::Null)},
                         {QStringLiteral("nome"),
                          pr.sistema.epsg > 0 ? QJsonValue(pr.sistema.nome) : QJsonValue(QJsonValue::Null)}});
    // A preview reports false here even when the prepared result asks for the system to be saved,
    // because nothing was written.
    o.insert(QStringLiteral("src_definido_no_projeto"), pr.gravarSistema && !soPrevia);
    o.insert(QStringLiteral("gravado"), !soPrevia);
    // Counts the prepared points, while pontos_importados holds what the write returned and stays
    // 0 in a preview.
    o.insert(QStringLiteral("pontos"), static_cast<int>(pr.pontos.size()));
    o.insert(QStringLiteral("pontos_importados"), gravados);
    o.insert(QStringLiteral("nao_pareados"), QJsonArray::fromStringList(pr.naoPareados));
    o.insert(QStringLiteral("referencia_sem_par"), QJsonArray::fromStringList(pr.referenciaSemPar));
    o.insert(QStringLiteral("ambiguos"), QJsonArray::fromStringList(pr.ambiguos));
    o.insert(QStringLiteral("entidades_ignoradas"), pr.ignoradas);
    QJsonArray previa;
    // Filled in real runs too, not just with --previa: 25 points list the first 10, 3 points list
    // all 3.
    for (int i = 0; i < pr.pontos.size() && i < kLinhasPrevia; ++i)
        previa.append(LinhaPrevia(pr.pontos[i]));
    o.insert(QStringLiteral("previa"), previa);
    cli::SaidaJson(o);
    return 0;
}

// Built during static initialisation, which ties the command name to its function and usage text.
// An option added to the parser lists above needs adding to this text by hand.
const RegistroComando
    r("importar-sig", &ImportarSig,
      "importar-sig PASTA ARQUIVO [--camada NOME] [--chave CAMPO] [--descricao CAMPO]\n"
      "      (--campos XT,YT,ZT,XR,YR,ZR | --referencia ARQUIVO2 [--camada-referencia NOME]\n"
      "       [--chave-referencia CAMPO] [--parear chave|distancia:D])\n"
      "      [--campo-z-teste C] [--campo-z-referencia C] [--substituir|--acrescentar] [--previa]\n"
      "      GeoPackage, Shapefile, GeoJSON, KML/KMZ, GML, DXF ou CSV com cabeçalho. Sem --campos, as\n"
      "      coordenadas de teste vêm da geometria de ARQUIVO e as de referência da de ARQUIVO2.\n"
      "      --previa mostra o que seria importado sem gravar nada.");

} // namespace
