// O relatório Decreto/NBR só conhece as análises pelo registro: uma análise registrada no seu
// próprio arquivo (aqui, a deste teste) escreve o seu bloco, as suas informações gerais e as
// suas colunas na tabela de discrepâncias da sua tabela de pontos, sem nada no gerador.
#include <gtest/gtest.h>

#include "analysis/descricao_analise.h"
#include "data/Tdm.h"
#include "report/exemplos_relatorio.h"
#include "report/relatorio_acuracia.h"
#include "report/rtf_legivel.h"

using namespace exemplos;

namespace {

const QString kId = QStringLiteral("teste-relatorio");

DescricaoAnalise Descricao()
{
    DescricaoAnalise d;
    d.id = kId;
    d.titulo = QStringLiteral("Teste");
    d.menu = {nullptr, "Teste", "", "Teste", "TesteRelatorioClick", "incra"};
    d.classeJanela = QStringLiteral("TFteste_relatorio");
    d.tabela = []() -> Tabela& { return dm->tbDados; };
    d.legendaRelatorio = QStringLiteral("Teste");
    d.executada = [] { return true; };
    d.zerar = [] {};
    d.secao.resultadoAtual = [] { return std::any(QStringLiteral("atual")); };
    d.secao.escrever = [](rtf::Documento& doc, const EntradaRelatorioAcuracia&, const std::any& r) {
        doc.Linha({"BLOCO ", rtf::T(std::any_cast<QString>(r)), "\\par"});
    };
    d.secao.informacoes = [](rtf::Documento& doc, const EntradaRelatorioAcuracia&, const std::any&) {
        doc.Linha({"INFORMACOES TESTE\\par"});
    };
    d.secao.discrepancias = {
        &EntradaRelatorioAcuracia::registrosDados, &EsquemaDados, "TITULO\\par", {{"az", campos::Azimute}}};
    return d;
}

const RegistroDescricao registro(Descricao());

EntradaRelatorioAcuracia Entrada()
{
    EntradaRelatorioAcuracia e;
    e.dados = Dados();
    e.tipo = TipoRelatorio::Completo;
    e.opcoes.Metodologia = 1;
    DecretoPlanimetriaDe(e) = DecretoPlanimetria();
    e.resultados.insert(kId, QStringLiteral("guardado"));
    e.registrosDados = [] {
        return QVector<Registro>{Linha(EsquemaDados(), {{"Ponto", QStringLiteral("P1")},
                                                        {"Residuo_E", 1.5},
                                                        {"Residuo_N", 2.0},
                                                        {"Residuo_Abs", 2.5},
                                                        {"Azimute", 36.87}})};
    };
    return e;
}

TEST(RelatorioPeloRegistro, AnaliseDeOutroArquivoEntraNaOrdemDoRegistro)
{
    EntradaRelatorioAcuracia e = Entrada();
    // A ordem da marcação não conta: vale a do registro (a deste teste vem depois das outras).
    e.selecao = {{kId, kDecretoPlanimetria}};
    const QByteArray doc = SemControlesDeLeitura(GerarRelatorioAcuracia(e));
    const auto pos = [&](const char* trecho) { return doc.indexOf(trecho); };
    ASSERT_GE(pos("BLOCO guardado\\par"), 0);
    ASSERT_GE(pos("INFORMACOES TESTE\\par"), 0);
    EXPECT_LT(pos("Decreto n. 89.817/1984 - An\xe1lise Planim\xe9trica\\par"), pos("BLOCO guardado"));
    EXPECT_LT(pos("BLOCO guardado"), pos("INFORMA\xc7\xd5"
                                         "ES GERAIS"));
    EXPECT_LT(pos("INFORMA\xc7\xd5"
                  "ES GERAIS"),
              pos("INFORMACOES TESTE"));
    // Uma só tabela dos pontos, com as colunas das duas; o título é o da primeira.
    EXPECT_LT(pos("INFORMACOES TESTE"), pos("DISCREP\xc2NCIAS  -  PONTOS DE CHECAGEM"));
    EXPECT_FALSE(doc.contains("TITULO"));
    EXPECT_TRUE(doc.contains("\r\n\\tab ID \\tab di(E) \\tab di(N) \\tab di(ABS) \\tab az \\par\r\n"));
    EXPECT_TRUE(doc.contains("\r\n\\tab P1\\tab 1,5\\tab 2\\tab 2,5\\tab 36,87 \\par\r\n"));
}

TEST(RelatorioPeloRegistro, SozinhaUsaOSeuTituloEASuaColuna)
{
    EntradaRelatorioAcuracia e = Entrada();
    e.selecao.Marcar(kId);
    const QByteArray doc = SemControlesDeLeitura(GerarRelatorioAcuracia(e));
    EXPECT_TRUE(doc.contains("\r\nTITULO\\par\r\n"));
    EXPECT_TRUE(doc.contains("\r\n\\tab ID \\tab az \\par\r\n\\tab P1\\tab 36,87 \\par\r\n"));
    EXPECT_FALSE(doc.contains("Padr\xe3o de acur\xe1"
                              "cia utilizado"));
    // O relatório simplificado não lê a tabela.
    e.tipo = TipoRelatorio::Simplificado;
    e.registrosDados = nullptr;
    const QByteArray simples = SemControlesDeLeitura(GerarRelatorioAcuracia(e));
    EXPECT_TRUE(simples.contains("BLOCO guardado\\par"));
    EXPECT_FALSE(simples.contains("INFORMACOES TESTE"));
}

TEST(RelatorioPeloRegistro, EntradaAtualGuardaACopiaDeCadaAnalise)
{
    const EntradaRelatorioAcuracia e = EntradaRelatorioAtual(Dados(), TipoRelatorio::Simplificado, {{kId}});
    ASSERT_TRUE(e.resultados.contains(kId));
    EXPECT_EQ(std::any_cast<QString>(e.resultados.value(kId)), QStringLiteral("atual"));
    for (const DescricaoAnalise* d : AnalisesDoRelatorio())
        EXPECT_TRUE(e.resultados.contains(d->id)) << d->id.toStdString();
}

} // namespace
