// O registro das análises: cada descrição completa (parâmetros, tabela e campos, relatório,
// gráfico, uso no CLI), as recusas dos parâmetros com as mensagens da execução, o veredicto
// guardado pela execução igual ao da tela e o cancelamento pelo retorno.
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "analysis/descricao_analise.h"
#include "analysis/graficos.h"
#include "core/json_fluxo.h"
#include "comum/apoio.h"
#include "comum/r_falso.h"
#include "core/texto.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "report/resultados.h"

namespace {

// Projeto com os oito pontos do Decreto e as distâncias da NBR, pelo próprio CLI.
class RegistroAnalises : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.path() + QStringLiteral("/proj");
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("novo-projeto"), pasta}).codigo, 0);
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("coordenadas"),
                                      QStringLiteral("--estrutura"), QStringLiteral("1"),
                                      apoio::Dado(QStringLiteral("analise/pontos_decreto.txt"))})
                      .codigo,
                  0);
        ASSERT_EQ(apoio::ExecutarCli({QStringLiteral("importar"), pasta, QStringLiteral("distancias"),
                                      QStringLiteral("--estrutura"), QStringLiteral("1"),
                                      apoio::Dado(QStringLiteral("analise_nbr/distancias.txt"))})
                      .codigo,
                  0);
        dm = &modulo;
        dm->DefinirLocal(pasta + QLatin1Char('/'));
        ZerarResultados();
        opcoes.TesteNormalidade = 1; // Jarque-Bera: o R não entra
    }
    void TearDown() override
    {
        dm->tbDados.Close();
        dm->tbNbr.Close();
        dm = nullptr;
        ZerarResultados();
    }

    ResultadoAnalise Executar(const DescricaoAnalise& d, const EntradaAnalise& e, const Retorno& r = {})
    {
        apoio::ExecutorRProibido semR;
        ResultadoAnalise x = d.executar(e, opcoes, r, semR);
        d.tabela().Close();
        return x;
    }

    QTemporaryDir dir;
    QString pasta;
    Tdm modulo;
    TOpcoes opcoes;
};

// Valores que toda análise aceita (o INCRA não tem parâmetros).
QMap<QString, QString> TextosValidos(const DescricaoAnalise& d)
{
    QMap<QString, QString> textos;
    for (const ParametroAnalise& p : d.parametros)
        textos[p.nome] = p.tipo == TipoParametro::Numero
                             ? (p.nome == QLatin1String("escala") ? QStringLiteral("10000") : QStringLiteral("1"))
                             : QString();
    return textos;
}
EntradaAnalise EntradaValida(const DescricaoAnalise& d) { return d.LerEntrada(TextosValidos(d)); }

} // namespace

TEST(Registro, CadaDescricaoEstaCompleta)
{
    QSet<QString> ids, janelas, manipuladores;
    for (const DescricaoAnalise& d : Analises()) {
        SCOPED_TRACE(d.id.toStdString());
        EXPECT_FALSE(ids.contains(d.id));
        EXPECT_FALSE(janelas.contains(d.classeJanela));
        ids << d.id;
        janelas << d.classeJanela;
        ASSERT_NE(d.menu.manipulador, nullptr);
        EXPECT_FALSE(manipuladores.contains(QLatin1String(d.menu.manipulador)));
        manipuladores << QLatin1String(d.menu.manipulador);
        EXPECT_TRUE(QByteArray(d.menu.manipulador).endsWith("Click"));
        EXPECT_FALSE(d.titulo.isEmpty());
        EXPECT_NE(d.menu.legenda, nullptr);
        EXPECT_TRUE(d.classeJanela.startsWith(QLatin1String("TF")));
        ASSERT_NE(d.executar, nullptr);
        ASSERT_NE(d.executada, nullptr);
        ASSERT_NE(d.tabela, nullptr);
        // Seção de relatório: uma caixa do relatório Decreto/NBR ou um relatório próprio.
        EXPECT_EQ(d.NoRelatorioAcuracia(), d.secaoRelatorioIncra.isEmpty());
        EXPECT_EQ(d.NoRelatorioAcuracia(), !d.legendaRelatorio.isEmpty());
        // O relatório só conhece a análise pela descrição: ela escreve o seu bloco, guarda a
        // cópia do resultado para ele e o apaga ao trocar de projeto.
        EXPECT_NE(d.zerar, nullptr);
        EXPECT_EQ(d.secao.escrever != nullptr, d.secao.resultadoAtual != nullptr);
        // As colunas na tabela de discrepâncias do completo são campos que a análise grava.
        const DiscrepanciasAnalise& t = d.secao.discrepancias;
        EXPECT_EQ(t.registros != nullptr, !t.colunas.isEmpty());
        if (t.registros) {
            EXPECT_TRUE(d.NoRelatorioAcuracia());
            ASSERT_NE(t.esquema, nullptr);
            EXPECT_NE(t.titulo, nullptr);
            for (const ColunaDiscrepancia& c : t.colunas) {
                EXPECT_TRUE(d.camposGravados.contains(c.campo)) << c.campo.toStdString();
                EXPECT_GE(t.esquema().IndiceCampo(c.campo), 0) << c.campo.toStdString();
            }
        }
        // O gráfico das discrepâncias (TFgrafico1..5) lê os campos gravados na tabela ou, de quem
        // nada grava, o último resultado.
        EXPECT_GE(d.grafico, 0);
        EXPECT_LE(d.grafico, graficos::QuantidadeGraficos);
        if (!d.camposGravados.isEmpty()) {
            EXPECT_NE(d.grafico, 0);
        }
        if (d.grafico) {
            EXPECT_EQ(graficos::Definicao(static_cast<graficos::TipoGrafico>(d.grafico)).doResultado,
                      d.camposGravados.isEmpty());
        }
        for (const ParametroAnalise& p : d.parametros) {
            EXPECT_FALSE(p.controle.isEmpty()) << p.nome.toStdString();
            if (p.tipo == TipoParametro::Numero)
                EXPECT_FALSE(p.simbolo.isEmpty()) << p.nome.toStdString();
            else
                EXPECT_FALSE(p.escolhas.isEmpty()) << p.nome.toStdString();
            EXPECT_EQ(d.Parametro(p.nome), &p);
        }
        EXPECT_EQ(AnalisePorId(d.id), &d);
        EXPECT_EQ(AnalisePorJanela(d.classeJanela), &d);
    }
    // As do registro primeiro, na ordem dele; depois as registradas nos seus próprios arquivos.
    QStringList ordem;
    for (const DescricaoAnalise& d : Analises())
        ordem << d.id;
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("decreto-planimetria"), QStringLiteral("decreto-altimetria"),
                                  QStringLiteral("nbr-planimetria"), QStringLiteral("nbr-altimetria"),
                                  QStringLiteral("incra"), QStringLiteral("padroes-internacionais")}));
    EXPECT_EQ(AnalisePorId(QStringLiteral("nenhuma")), nullptr);
}

// Toda análise do registro está no CLI: no uso do "analisar" e, com o seu relatório (o
// Decreto/NBR ou o próprio), no do "relatorio".
TEST(Registro, CadaAnaliseTemEntradaNoCli)
{
    const QString analisar = QString::fromUtf8(apoio::ExecutarCli({QStringLiteral("analisar")}).erro);
    const QString relatorio = QString::fromUtf8(apoio::ExecutarCli({QStringLiteral("relatorio")}).erro);
    for (const DescricaoAnalise& d : Analises()) {
        SCOPED_TRACE(d.id.toStdString());
        EXPECT_TRUE(analisar.contains(QStringLiteral("analisar PASTA %1 ").arg(d.id)));
        EXPECT_TRUE(d.NoRelatorioAcuracia() || !d.secaoRelatorioIncra.isEmpty());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("[ |]%1\\b").arg(QRegularExpression::escape(d.id)))
                        .match(relatorio)
                        .hasMatch());
    }
}

TEST(Registro, EscolhaDaUnidade)
{
    const ParametroAnalise* u =
        AnalisePorId(QStringLiteral("decreto-planimetria"))->Parametro(QStringLiteral("unidade"));
    ASSERT_NE(u, nullptr);
    const struct {
        const char* texto;
        int indice;
    } casos[] = {{"", 0}, {"km2", 0}, {"km²", 0}, {"ha", 1}, {"m2", 2}, {"m²", 2}, {"acre", -1}, {"KM2", -1}};
    for (const auto& c : casos)
        EXPECT_EQ(u->IndiceEscolha(QString::fromUtf8(c.texto)), c.indice) << c.texto;
    EXPECT_EQ(u->NomesEscolha(QStringLiteral("|")), QStringLiteral("km2|ha|m2"));
}

TEST_F(RegistroAnalises, CamposGravadosExistemNaTabela)
{
    for (const DescricaoAnalise& d : Analises())
        for (const QString& c : d.camposGravados)
            EXPECT_GE(d.tabela().EsquemaTabela().IndiceCampo(c), 0) << d.id.toStdString() << " " << c.toStdString();
}

TEST_F(RegistroAnalises, ParametrosRuinsSaoRecusadosComAMensagemDaExecucao)
{
    const struct {
        const char* id;
        const char* parametro;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"decreto-planimetria", "escala", "", "Escala inadequada! Por favor insira uma escala válida."},
        {"decreto-planimetria", "escala", "0", "Escala inadequada! A escala deve ser maior que zero."},
        {"decreto-planimetria", "area", "", "Insira o valor da área de estudo..."},
        {"decreto-planimetria", "area", "0", "Área de estudo inadequada! A área deve ser maior que zero."},
        {"decreto-planimetria", "unidade", "acre", "Unidade da área de estudo inválida."},
        {"decreto-altimetria", "equidistancia", "", "Equidistância da curva de nível inadequada!"},
        {"decreto-altimetria", "equidistancia", "-1",
         "Equidistância da curva de nível inadequada! O valor deve ser maior que zero."},
        {"nbr-planimetria", "escala", "", "Escala inadequada! Por favor insira uma escala válida."},
        {"nbr-planimetria", "escala", "0", "Escala inadequada! A escala deve ser maior que zero."},
        {"nbr-altimetria", "equidistancia", "0",
         "Equidistância da curva de nível inadequada! O valor deve ser maior que zero."},
        // Sem parâmetros: os oito pontos não bastam.
        {"padroes-internacionais", "classe-h", "0", "A classe de acurácia deve ser maior que zero."},
        {"padroes-internacionais", "rmse-apoio-v", "-1", "O RMSE dos pontos de checagem não pode ser negativo."},
        {"padroes-internacionais", "equidistancia", "x", "'x' não é um valor numérico válido."},
        {"incra", nullptr, nullptr,
         "Não há dados suficientes (n<20)! Insira os dados no menu Entrada de dados > Decreto 89.817 / ET-CQDG / "
         "INCRA."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.id) + " " + (c.parametro ? c.parametro : "") + "=" + (c.valor ? c.valor : ""));
        const DescricaoAnalise* d = AnalisePorId(QLatin1String(c.id));
        ASSERT_NE(d, nullptr);
        QMap<QString, QString> textos = TextosValidos(*d);
        if (c.parametro) {
            ASSERT_NE(d->Parametro(QLatin1String(c.parametro)), nullptr);
            textos[QLatin1String(c.parametro)] = QString::fromUtf8(c.valor);
        }
        const ResultadoAnalise r = Executar(*d, d->LerEntrada(textos));
        ASSERT_FALSE(r.desfecho.Concluida());
        EXPECT_FALSE(r.desfecho.cancelada);
        EXPECT_EQ(r.desfecho.recusa->mensagem, QString::fromUtf8(c.mensagem));
    }
}

TEST_F(RegistroAnalises, VereditoGuardadoPelaExecucaoEOMesmoDaTela)
{
    for (const DescricaoAnalise& d : Analises()) {
        if (d.id == QLatin1String("incra"))
            continue; // precisa de 20 pontos e do R (tests/analysis_nbr_r)
        for (int metodologia = 1; metodologia <= 3; ++metodologia) {
            SCOPED_TRACE(d.id.toStdString() + " metodologia " + std::to_string(metodologia));
            opcoes.Metodologia = metodologia;
            const ResultadoAnalise r = Executar(d, EntradaValida(d));
            ASSERT_TRUE(r.desfecho.Concluida()) << r.desfecho.recusa->mensagem.toStdString();
            const Tela t = d.Apresentar(r);
            // Os padrões internacionais têm o resumo próprio e não gravam na tabela: os pontos
            // vêm do resultado.
            const bool internacional = d.id == QLatin1String("padroes-internacionais");
            QStringList rotulos = {QStringLiteral("Label74"),
                                   d.id == QLatin1String("decreto-planimetria") ? QStringLiteral("Label43")
                                                                                : QStringLiteral("Label12"),
                                   QStringLiteral("Label73"), QStringLiteral("Label70")};
            if (internacional)
                rotulos = {QStringLiteral("LabelAsprs2023"), QStringLiteral("LabelNssda"), QStringLiteral("LabelCeLe"),
                           QStringLiteral("LabelTendencia")};
            EXPECT_FALSE(r.desfecho.veredito.acuracia.isEmpty());
            EXPECT_EQ(r.desfecho.veredito.acuracia, t.rotulos.value(rotulos[0]));
            EXPECT_EQ(r.desfecho.veredito.metodologia, t.rotulos.value(rotulos[1]));
            EXPECT_EQ(r.desfecho.veredito.precisao, t.rotulos.value(rotulos[2]));
            EXPECT_EQ(r.desfecho.veredito.tendencia, t.rotulos.value(rotulos[3]));
            if (internacional) {
                ASSERT_TRUE(r.escreverPontos);
                QByteArray bytes;
                DestinoBytes destino(bytes);
                FluxoSaida f(destino);
                EscritorJson j(f);
                r.escreverPontos(j);
                j.Terminar();
                EXPECT_EQ(QJsonDocument::fromJson(bytes).array().size(), 8);
                EXPECT_EQ(r.registro.value(QStringLiteral("pontos_total")).toInt(), 8);
            } else {
                EXPECT_FALSE(r.escreverPontos);
                EXPECT_TRUE(r.registro.value(QStringLiteral("Executada")).toBool());
            }
            EXPECT_TRUE(d.executada());
        }
    }
}

// Cancelado em qualquer passo: a mensagem única, o registro de resultados como antes da
// execução e a tabela em disco com cada passo inteiro (as discrepâncias de todos os pontos
// ou de nenhum).
TEST_F(RegistroAnalises, CanceladaDeixaRegistroETabelaConsistentes)
{
    const DescricaoAnalise& d = *AnalisePorId(QStringLiteral("decreto-planimetria"));
    for (const int posicao : {0, 10, 20, 40, 60, 90}) {
        SCOPED_TRACE("cancelada em " + std::to_string(posicao));
        ZerarResultados();
        // Discrepâncias apagadas antes, para ver o que a execução gravou.
        {
            Tabela& t = d.tabela();
            t.Open();
            {
                Tabela::Lote lote(t);
                for (int i = 0; i < t.RecordCount(); ++i) {
                    t.MoverPara(i);
                    t.Edit();
                    t.SetFloat(QStringLiteral("Residuo_E"), -999.0);
                    t.Post();
                }
            }
            t.Close();
        }
        const QByteArray antes = QJsonDocument(ParaJson(ResultadoDecretoPlanimetria)).toJson();
        // O pedido de cancelamento nasce quando a barra chega à posição.
        Retorno retorno;
        retorno = Retorno([&retorno, posicao](int v) {
            if (v >= posicao)
                retorno.PedirCancelamento();
        });
        QVector<int> posicoes;
        const ResultadoAnalise r = Executar(d, EntradaValida(d), retorno);
        ASSERT_TRUE(r.desfecho.cancelada);
        ASSERT_FALSE(r.desfecho.Concluida());
        EXPECT_EQ(r.desfecho.recusa->mensagem, QStringLiteral("Análise cancelada pelo usuário."));
        EXPECT_EQ(QJsonDocument(ParaJson(ResultadoDecretoPlanimetria)).toJson(), antes);
        EXPECT_FALSE(d.executada());

        Tabela t(EsquemaDados());
        t.SetDatabaseName(pasta + QLatin1Char('/'));
        t.Open();
        int escritos = 0;
        for (int i = 0; i < t.RecordCount(); ++i) {
            t.MoverPara(i);
            const double e = t.AsFloat(QStringLiteral("E_Imagem")) - t.AsFloat(QStringLiteral("E_Campo"));
            if (std::abs(t.AsFloat(QStringLiteral("Residuo_E")) - e) < 1e-3)
                ++escritos;
        }
        EXPECT_TRUE(escritos == 0 || escritos == t.RecordCount()) << escritos;
        EXPECT_EQ(escritos == 0, posicao == 0);
        t.Close();
    }
    // Depois de canceladas, a execução completa roda.
    const ResultadoAnalise r = Executar(d, EntradaValida(d));
    EXPECT_TRUE(r.desfecho.Concluida());
    EXPECT_TRUE(d.executada());
}

// A entrada é lida uma vez onde foi digitada: a área já sai em m² pela unidade escolhida,
// o CLI aceita ponto ou vírgula, e o que não é número chega como tal à execução.
TEST(Registro, EntradaLidaUmaVez)
{
    const DescricaoAnalise& d = *AnalisePorId(QStringLiteral("decreto-planimetria"));
    const struct {
        const char* area;
        const char* unidade;
        SeparadorDecimal separador;
        NumeroDigitado::Estado estado;
        const char* m2;
        const char* unidadeLida;
    } casos[] = {
        {"0,00001", "km2", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Lido, "10", "km2"},
        {"0,00001", "km²", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Lido, "10", "km2"},
        {"1,5", "ha", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Lido, "15000", "ha"},
        {"2", "", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Lido, "2000000", "km2"},
        {"0.00015", "m2", SeparadorDecimal::Qualquer, NumeroDigitado::Estado::Lido, "0,0002", "m2"},
        {"2.5", "m2", SeparadorDecimal::Virgula, NumeroDigitado::Estado::NaoNumero, "0", "m2"},
        {"", "ha", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Vazio, "0", "ha"},
        {"1", "acre", SeparadorDecimal::Virgula, NumeroDigitado::Estado::Lido, "1", "acre"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.area) + " " + c.unidade);
        const EntradaAnalise e = d.LerEntrada({{QStringLiteral("area"), QString::fromUtf8(c.area)},
                                               {QStringLiteral("unidade"), QString::fromUtf8(c.unidade)}},
                                              c.separador);
        const NumeroDigitado a = e.Numero(QStringLiteral("area"));
        EXPECT_EQ(a.estado, c.estado);
        EXPECT_EQ(a.texto, QString::fromUtf8(c.area));
        EXPECT_EQ(TextoGeral(a.valor), QString::fromUtf8(c.m2));
        EXPECT_EQ(e.Escolha(QStringLiteral("unidade")), QString::fromUtf8(c.unidadeLida));
        EXPECT_TRUE(e.Numero(QStringLiteral("escala")).Vazio());
    }
}

// Escolha do relatório Decreto/NBR: só as análises com caixa, e entre elas as que já rodaram;
// nenhuma escolhida é recusada com a mensagem do diálogo.
TEST(Registro, EscolhaDoRelatorio)
{
    ZerarResultados();
    const QVector<const DescricaoAnalise*> caixas = AnalisesDoRelatorio();
    // As quatro do Decreto e da NBR e a dos padrões internacionais; o INCRA tem relatório próprio.
    ASSERT_EQ(caixas.size(), 5);
    for (const DescricaoAnalise* d : caixas)
        EXPECT_TRUE(d->NoRelatorioAcuracia());
    const DescricaoAnalise* incra = AnalisePorId(QStringLiteral("incra"));
    EXPECT_FALSE(caixas.contains(incra));

    EXPECT_EQ(EscolherRelatorio({}).recusa, std::optional<QString>(QStringLiteral("Selecione o Relatório!")));
    // Marcadas, mas sem execução: não contam.
    EXPECT_TRUE(EscolherRelatorio(caixas).recusa.has_value());
    EXPECT_FALSE(RelatorioProprioPodeSerGerado(QStringLiteral("TFrelatorio_incra")));

    ResultadoNbrPlanimetria.Executada = true;
    ResultadoIncra.Executada = true;
    const EscolhaRelatorio e = EscolherRelatorio(caixas + QVector<const DescricaoAnalise*>{incra});
    EXPECT_FALSE(e.recusa.has_value());
    EXPECT_EQ(e.selecao.ids, QStringList{QStringLiteral("nbr-planimetria")});
    EXPECT_TRUE(PodeEscolherNoRelatorio(*AnalisePorId(QStringLiteral("nbr-planimetria"))));
    EXPECT_FALSE(PodeEscolherNoRelatorio(*incra));
    EXPECT_TRUE(RelatorioProprioPodeSerGerado(QStringLiteral("TFrelatorio_incra")));
    ZerarResultados();
}

// As duas análises da NBR guardam o mesmo registro; no JSON cada uma tem os seus nomes.
TEST(Registro, NomesDoRegistroNbrNoJson)
{
    TResultadoNbrPlanimetria p;
    p.Valor = Fixo4::De(1000.0L);
    p.Ma = Fixo4::De(0.3L);
    p.Tolerancia = Fixo4::De(0.4935L);
    TResultadoNbrAltimetria a;
    a.Valor = p.Valor;
    a.Ma = p.Ma;
    a.Tolerancia = p.Tolerancia;
    const QJsonObject jp = ParaJson(p);
    const QJsonObject ja = ParaJson(a);
    EXPECT_EQ(jp.size(), ja.size());
    const char* nomes[2][3] = {{"Escala", "Ma", "Pep"}, {"Equidistancia", "Mh", "Pea"}};
    const double valores[3] = {1000, 0.3, 0.4935};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(jp.value(QLatin1String(nomes[0][k])).toDouble(), valores[k]) << nomes[0][k];
        EXPECT_EQ(ja.value(QLatin1String(nomes[1][k])).toDouble(), valores[k]) << nomes[1][k];
        EXPECT_FALSE(ja.contains(QLatin1String(nomes[0][k])));
        EXPECT_FALSE(jp.contains(QLatin1String(nomes[1][k])));
    }
}
