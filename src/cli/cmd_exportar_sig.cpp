// Subcomando "exportar-sig": grava os pontos de checagem num arquivo de SIG (GeoPackage,
// Shapefile ou GeoJSON) e imprime um resumo em JSON.
#include <QDir>
#include <QJsonObject>
#include <algorithm>

#include "cli/analisar.h"
#include "cli/comandos.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/metadados_projeto.h"
#include "sig/exportacao_sig.h"

namespace {

const QString kAnalise = QStringLiteral("analise");
// The one analysis that --analise accepts; its registry entry also decides which extra options are
// known to the parser.
const char* const kAnaliseAceita = "decreto-planimetria";

int ExportarSig(const QStringList& args)
{
    // The lookup gives null when the id is not registered, so each later use of plan is guarded.
    const DescricaoAnalise* plan = AnalisePorId(QString::fromLatin1(kAnaliseAceita));
    QStringList comValor{QStringLiteral("formato"), QStringLiteral("residuos"), kAnalise, QStringLiteral("opcao")};
    // The parameters are added even when --analise is absent, so that a misplaced --escala gets
    // the specific message further down.
    if (plan)
        comValor << plan->NomesParametros();
    const cli::Argumentos a = cli::Separar(args, comValor);
    if (a.posicionais.size() != 2)
        throw ErroUso(QStringLiteral("Informe a pasta do projeto e o arquivo."));

    sig::ParametrosExportacaoSig p;
    p.arquivo = a.posicionais[1];
    if (a.Tem(QStringLiteral("formato"))) {
        const QString f = a.Opcao(QStringLiteral("formato"));
        // An unknown name gives an empty value and is refused. Without --formato the field is left
        // empty, and the file extension decides.
        p.formato = sig::FormatoPorNome(f);
        if (!p.formato)
            throw ErroUso(QStringLiteral("Formato desconhecido: '%1' (use gpkg, shp ou geojson).").arg(f));
    }
    p.arquivoResiduos = a.Opcao(QStringLiteral("residuos"));

    const bool analisar = a.Tem(kAnalise);
    if (analisar && a.Opcao(kAnalise) != QLatin1String(kAnaliseAceita))
        throw ErroUso(QStringLiteral("Análise não aceita aqui: '%1' (use %2).")
                          .arg(a.Opcao(kAnalise), QString::fromLatin1(kAnaliseAceita)));
    // Options that belong to the analysis are refused when it will not run, so that --escala alone
    // is not silently ignored.
    if (!analisar)
        for (auto it = a.opcoes.begin(); it != a.opcoes.end(); ++it)
            if (plan && (plan->Parametro(it.key()) || it.key() == QLatin1String("opcao")))
                throw ErroUso(QStringLiteral("A opção --%1 só vale com --analise %2.")
                                  .arg(it.key(), QString::fromLatin1(kAnaliseAceita)));

    // The project is opened only after the checks above, which need nothing from it; the tables in
    // dm are used from here on.
    cli::UsarProjeto(a.posicionais[0]);
    const MetadadosProjeto projeto = LerMetadadosProjeto(a.posicionais[0]);

    if (analisar && plan) {
        // values lists the latest entry first: for X=1 followed by X=2 it gives X=2, X=1.
        // Reversed, they are applied as typed and the last one wins.
        QStringList atribuicoes = a.opcoes.values(QStringLiteral("opcao"));
        std::reverse(atribuicoes.begin(), atribuicoes.end()); // na ordem digitada
        const ResultadoAnalise s = ExecutarDaLinha(*plan, EntradaDaLinha(*plan, a), OpcoesDaLinha(atribuicoes));
        // The table is closed before the outcome is examined, so a refusal that throws does not
        // leave it open.
        plan->tabela().Close();
        if (!s.desfecho.Concluida())
            throw ErroTarvik(s.desfecho.recusa->mensagem);
        // Reads what the latest planimetric analysis left behind, so it must follow the run above.
        // Without --analise the class stays empty and is printed as null.
        p.classe = sig::ClasseUltimaAnalisePlanimetrica();
    }

    const sig::ResumoExportacaoSig r = sig::ExportarSig(dm->tbDados, projeto, p);

    QJsonObject o;
    o.insert(QStringLiteral("arquivo"), QDir::toNativeSeparators(r.arquivo));
    o.insert(QStringLiteral("formato"), sig::NomeFormato(r.formato));
    o.insert(QStringLiteral("camada"), r.camada);
    o.insert(QStringLiteral("pontos"), r.pontos);
    if (r.epsg > 0)
        o.insert(QStringLiteral("src"),
                 QJsonObject{{QStringLiteral("epsg"), r.epsg}, {QStringLiteral("nome"), r.nomeSrc}});
    else
        o.insert(QStringLiteral("src"), QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("classe"), p.classe.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(p.classe));
    // The key is written in both cases, as null when there are no residual lines, so a reader need
    // not test for its absence.
    if (r.residuos)
        o.insert(QStringLiteral("residuos"),
                 QJsonObject{{QStringLiteral("arquivo"), QDir::toNativeSeparators(r.arquivoResiduos)},
                             {QStringLiteral("formato"), sig::NomeFormato(r.formatoResiduos)},
                             {QStringLiteral("camada"), r.camadaResiduos},
                             {QStringLiteral("linhas"), r.linhas}});
    else
        o.insert(QStringLiteral("residuos"), QJsonValue(QJsonValue::Null));
    cli::SaidaJson(o);
    // The test is for exactly zero and comes after the JSON; the notice is not a failure, so the
    // exit code remains 0.
    if (r.epsg == 0)
        cli::Erro(sig::AvisoSemSistemaCoordenadas());
    return 0;
}

// The object registers the command by being constructed. Its usage text repeats the format names
// and the analysis id used above, so they must be changed together.
const RegistroComando r("exportar-sig", &ExportarSig,
                        "exportar-sig PASTA ARQUIVO [--formato gpkg|shp|geojson] [--residuos ARQUIVO_LINHAS]\n"
                        "      [--analise decreto-planimetria --escala M --area A [--unidade km2|ha|m2] "
                        "[--opcao Campo=valor]...]\n"
                        "      pontos de checagem na posição de referência, com todos os campos da tabela de\n"
                        "      coordenadas; sem --formato, pela extensão (.gpkg, .shp, .geojson). --residuos grava\n"
                        "      as linhas da referência ao teste (num GeoPackage, o mesmo ARQUIVO dá a camada\n"
                        "      \"residuos\" dentro dele). --analise roda antes a análise para o campo \"classe\".");

} // namespace
