// Diálogos de relatório dirigidos pelos nomes dos controles; a escolha do arquivo e o
// visualizador são trocados para que nenhum programa seja aberto.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "app/Udocumentos.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "data/Tdm.h"
#include "data/projeto.h"
#include "options/opcoes.h"
#include "report/Urelatorio.h"
#include "report/Urelatorio_comum.h"
#include "report/Urelatorio_incra.h"
#include "report/exemplos_relatorio.h"
#include "report/rtf_legivel.h"

using namespace exemplos;

namespace {

class DialogoRelatorio : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ZerarResultados();
        Opcoes = TOpcoes();
        servicoAnterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            pedidos.push_back(p);
            return mensagens::Resposta::Ok;
        });
        escolhaAnterior = janela_relatorio::TrocarEscolha([this](QFileDialog& d) {
            ++escolhas;
            dialogoVisto = &d;
            return escolha;
        });
        visualizadorAnterior = janela_relatorio::TrocarVisualizador([this](const QString& c) { abertos << c; });
        CriarProjetoVazio(pasta.filePath(QStringLiteral("projeto")));
        modulo = std::make_unique<Tdm>();
        dm = modulo.get();
        dm->DefinirLocal(pasta.filePath(QStringLiteral("projeto")) + QLatin1Char('/'));
        dm->tbDados.Open();
        PreencherTabela(dm->tbDados, PontosCoordenadas());
        dm->tbDados.Close();
    }
    void TearDown() override
    {
        mensagens::TrocarServico(servicoAnterior);
        janela_relatorio::TrocarEscolha(escolhaAnterior);
        janela_relatorio::TrocarVisualizador(visualizadorAnterior);
        dm = nullptr;
        ZerarResultados();
        Opcoes = TOpcoes();
    }

    template <class T>
    T* Controle(QWidget* j, const char* nome)
    {
        T* c = j->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    void Clicar(QWidget* j, const char* botao) { QTest::mouseClick(Controle<QPushButton>(j, botao), Qt::LeftButton); }
    void Digitar(QWidget* j, const char* caixa, const QString& texto)
    {
        QLineEdit* e = Controle<QLineEdit>(j, caixa);
        e->clear();
        QTest::keyClicks(e, texto);
    }
    void DigitarDados(QWidget* j, const DadosProduto& d)
    {
        Digitar(j, "Edit1", d.produto);
        Digitar(j, "Edit2", d.local);
        Digitar(j, "Edit3", d.responsavel);
        Digitar(j, "Edit4", d.data);
    }
    QStringList Rotulos(QWidget* j)
    {
        QStringList r;
        for (QLabel* l : j->findChildren<QLabel*>())
            r << l->text();
        return r;
    }
    QString Saida(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    std::vector<mensagens::Pedido> pedidos;
    std::optional<janela_relatorio::EscolhaArquivo> escolha;
    int escolhas = 0;
    QFileDialog* dialogoVisto = nullptr;
    QStringList abertos;
    mensagens::Servico servicoAnterior;
    janela_relatorio::Escolha escolhaAnterior;
    janela_relatorio::Visualizador visualizadorAnterior;
};

// Textos da lista de tipos de arquivo do diálogo de gravação, como aparecem na tela.
QStringList NomesDosFiltros(QFileDialog* d)
{
    QStringList r;
    auto* lista = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_NE(lista, nullptr);
    if (lista)
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
    return r;
}

std::unique_ptr<TFrelatorio> NovoRelatorio()
{
    QWidget* w = CriarJanela(QStringLiteral("TFrelatorio"), nullptr);
    auto* r = qobject_cast<TFrelatorio*>(w);
    EXPECT_NE(r, nullptr);
    return std::unique_ptr<TFrelatorio>(r);
}

std::unique_ptr<TFrelatorio_incra> NovoRelatorioIncra()
{
    QWidget* w = CriarJanela(QStringLiteral("TFrelatorio_incra"), nullptr);
    auto* r = qobject_cast<TFrelatorio_incra*>(w);
    EXPECT_NE(r, nullptr);
    return std::unique_ptr<TFrelatorio_incra>(r);
}

TEST_F(DialogoRelatorio, ControlesTextosEPadroes)
{
    auto j = NovoRelatorio();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(j->minimumSize(), j->maximumSize()) << "tamanho fixo";
    bool achouDados = false;
    for (QGroupBox* g : j->findChildren<QGroupBox*>())
        achouDados = achouDados || g->title() == QStringLiteral("Dados Gerais: ");
    EXPECT_TRUE(achouDados);
    const QStringList rotulos = Rotulos(j.get());
    for (const char* t : {"Produto analisado:", "Local:", "Responsável técnico:", "Data:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
    for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4"})
        EXPECT_TRUE(Controle<QLineEdit>(j.get(), e)->text().isEmpty());
    auto* radio = Controle<QGroupBox>(j.get(), "RadioGroup1");
    EXPECT_EQ(radio->title(), QStringLiteral("Tipo de Relatório "));
    const auto itens = radio->findChildren<QRadioButton*>();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->text(), QStringLiteral("Simplificado"));
    EXPECT_TRUE(itens[0]->isChecked());
    EXPECT_EQ(itens[1]->text(), QStringLiteral("Completo"));
    EXPECT_EQ(j->Tipo(), TipoRelatorio::Simplificado);
    auto* grupo = Controle<QGroupBox>(j.get(), "GroupBox2");
    EXPECT_EQ(grupo->title(), QStringLiteral("Relatório "));
    const char* caixas[] = {"Decreto 89.817 - Planimétrico", "Decreto 89.817 - Altimétrico",
                            "NBR 13.133 - Planimétrico", "NBR 13.133 - Altimétrico"};
    for (int i = 0; i < 4; ++i) {
        auto* c = Controle<QCheckBox>(j.get(), QStringLiteral("CheckBox%1").arg(i + 1).toLatin1().constData());
        EXPECT_EQ(c->text(), QString::fromUtf8(caixas[i]));
        EXPECT_FALSE(c->isChecked());
    }
    auto* gerar = Controle<QPushButton>(j.get(), "BitBtn1");
    EXPECT_EQ(gerar->text(), QStringLiteral("Gerar Relatório"));
    EXPECT_TRUE(gerar->isDefault());
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn2")->text(), QStringLiteral("Cancelar"));

    auto* sd = Controle<QFileDialog>(j.get(), "SaveDialog1");
    EXPECT_EQ(sd->nameFilters(),
              QStringList({QStringLiteral("WordPad (RTF) (*.rtf)"), QStringLiteral("Microsoft Word (DOC) (*.doc)")}));
    EXPECT_TRUE(sd->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(sd->acceptMode(), QFileDialog::AcceptSave);
    // O usuário vê só os nomes dos filtros, o segundo escolhido.
    EXPECT_EQ(NomesDosFiltros(sd).join(QLatin1Char('|')).toStdString(), "WordPad (RTF)|Microsoft Word (DOC)");
    EXPECT_EQ(sd->selectedNameFilter().toStdString(), "Microsoft Word (DOC)");
}

TEST_F(DialogoRelatorio, CaixasHabilitadasPelaExecucaoEMarcasPreservadas)
{
    auto j = NovoRelatorio();
    ResultadoDecretoPlanimetria.Executada = true;
    ResultadoNbrPlanimetria.Executada = true;
    j->show();
    auto caixa = [&](int i) {
        return Controle<QCheckBox>(j.get(), QStringLiteral("CheckBox%1").arg(i).toLatin1().constData());
    };
    EXPECT_TRUE(caixa(1)->isEnabled());
    EXPECT_FALSE(caixa(2)->isEnabled());
    EXPECT_TRUE(caixa(3)->isEnabled());
    EXPECT_FALSE(caixa(4)->isEnabled());
    QTest::mouseClick(caixa(1), Qt::LeftButton);
    EXPECT_TRUE(caixa(1)->isChecked());
    Clicar(j.get(), "BitBtn2");
    EXPECT_FALSE(j->isVisible());
    ResultadoDecretoAltimetria.Executada = true;
    j->show();
    EXPECT_TRUE(caixa(1)->isChecked());
    EXPECT_TRUE(caixa(2)->isEnabled());
    EXPECT_FALSE(caixa(2)->isChecked());
}

TEST_F(DialogoRelatorio, NadaSelecionadoAvisaENaoPedeArquivo)
{
    auto j = NovoRelatorio();
    j->show();
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Aviso);
    EXPECT_EQ(pedidos[0].texto, QStringLiteral("Selecione o Relatório!"));
    EXPECT_EQ(pedidos[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(escolhas, 0);
    EXPECT_TRUE(j->isVisible());

    // Marcada mas desabilitada não conta.
    Controle<QCheckBox>(j.get(), "CheckBox2")->setChecked(true);
    Clicar(j.get(), "BitBtn1");
    EXPECT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(escolhas, 0);
}

TEST_F(DialogoRelatorio, CancelarNaGravacaoNaoFazNada)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    escolha.reset();
    Clicar(j.get(), "BitBtn1");
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(dialogoVisto, Controle<QFileDialog>(j.get(), "SaveDialog1"));
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.rtf"), QStringLiteral("*.doc")}).isEmpty());
}

TEST_F(DialogoRelatorio, GravaODocumentoComAExtensaoDoFiltroEAbre)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    Opcoes.Metodologia = 1;
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel.rtf"), 0};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(pedidos.empty());
    const QString gravado = Saida("rel.rtf.rtf"); // a extensão vai sempre, mesmo repetida
    ASSERT_TRUE(QFile::exists(gravado));
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(gravado)) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/simples_decreto_plan_m1.rtf"))));
    EXPECT_EQ(abertos, QStringList{gravado});
    EXPECT_FALSE(j->isVisible());

    // Reaberto, guarda as entradas; filtro DOC: mesmo conteúdo RTF, extensão .doc; sobrescreve.
    j->show();
    EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit1")->text(), Dados().produto);
    EXPECT_TRUE(Controle<QCheckBox>(j.get(), "CheckBox1")->isChecked());
    apoio::GravarArquivo(Saida("rel.doc"), "antigo");
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel"), 1};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(apoio::LerArquivo(Saida("rel.doc")) == apoio::LerArquivo(gravado));
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(DialogoRelatorio, CompletoLeATabelaDoProjeto)
{
    ResultadoDecretoAltimetria = DecretoAltimetria();
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    Opcoes.Metodologia = 3;
    Opcoes.TesteNormalidade = 1;
    Opcoes.NivelJarqueBera = 1;
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QGroupBox>(j.get(), "RadioGroup1")->findChildren<QRadioButton*>()[1], Qt::LeftButton);
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox2"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("completo"), 0};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(Saida("completo.rtf"))) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/completo_decreto_alt_m3.rtf"))));
}

TEST_F(DialogoRelatorio, ArquivoQueNaoPodeSerGravadoDaErroComONome)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    const QString nome = pasta.filePath(QStringLiteral("nao_existe/rel"));
    escolha = janela_relatorio::EscolhaArquivo{nome, 0};
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro);
    EXPECT_TRUE(pedidos[0].texto.contains(QDir::toNativeSeparators(nome + QStringLiteral(".rtf"))))
        << pedidos[0].texto.toStdString();
    EXPECT_TRUE(pedidos[0].texto.startsWith(QStringLiteral("Não foi possível gravar o relatório")));
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());
}

// O relatório nunca cai sobre uma tabela do projeto aberto (aqui por um link com o nome final).
TEST_F(DialogoRelatorio, RelatorioSobreTabelaDoProjetoERecusado)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    Digitar(j.get(), "Edit1", QStringLiteral("Carta"));
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    const QString tabela = pasta.filePath(QStringLiteral("projeto/dadospec.DB"));
    const QByteArray antes = apoio::LerArquivo(tabela);
    ASSERT_TRUE(QFile::link(tabela, Saida("rel.rtf")));
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel"), 0};
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(pedidos[0].texto, QStringLiteral("O arquivo \"%1\" é um arquivo de dados do projeto e não pode ser usado "
                                               "como saída.")
                                    .arg(Saida("rel.rtf")));
    EXPECT_EQ(apoio::LerArquivo(tabela), antes);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());
}

// Gravado, mas sem programa que o abra: a mensagem diz onde o relatório ficou.
TEST_F(DialogoRelatorio, SemProgramaParaAbrirDizOndeFoiGravado)
{
    janela_relatorio::TrocarVisualizador({}); // o visualizador de verdade
    QList<QUrl> pedidosAbertura;
    const documentos::Abridor anterior = documentos::TrocarAbridor([&](const QUrl& u) {
        pedidosAbertura << u;
        return false;
    });
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    Digitar(j.get(), "Edit1", QStringLiteral("Carta"));
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel"), 0};
    Clicar(j.get(), "BitBtn1");
    documentos::TrocarAbridor(anterior);
    EXPECT_TRUE(QFile::exists(Saida("rel.rtf")));
    EXPECT_EQ(pedidosAbertura, QList<QUrl>{QUrl::fromLocalFile(Saida("rel.rtf"))});
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Informacao);
    EXPECT_EQ(pedidos[0].texto,
              QStringLiteral("Não há programa para abrir o arquivo. Ele está em:\n") + Saida("rel.rtf"));
}

TEST_F(DialogoRelatorio, DialogoDeGravacaoDeVerdade)
{
    janela_relatorio::TrocarEscolha({}); // o QFileDialog real
    ResultadoNbrAltimetria = NbrAltimetria();
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox4"), Qt::LeftButton);
    // Primeiro com o filtro escolhido de início (DOC), depois trocando para RTF na lista, como o usuário faria.
    const struct {
        const char* nome;
        int filtro; // -1 = não mexe na lista
        const char* extensao;
    } casos[] = {{"padrao", -1, ".doc"}, {"trocado", 0, ".rtf"}};
    for (const auto& c : casos) {
        const QString nome = Saida(c.nome);
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            visto = d->objectName() == QStringLiteral("SaveDialog1") && d->isVisible();
            if (c.filtro >= 0)
                if (auto* lista = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    lista->setCurrentIndex(c.filtro);
            // Digitado na caixa do nome, como o usuário faria (selectFile não troca o texto com o foco nela).
            if (auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                caixa->setText(nome);
            static_cast<QDialog*>(d)->accept();
        });
        j->show();
        Clicar(j.get(), "BitBtn1");
        EXPECT_TRUE(visto) << c.nome;
        const QString gravado = nome + QString::fromLatin1(c.extensao);
        EXPECT_TRUE(QFile::exists(gravado)) << gravado.toStdString();
        EXPECT_EQ(abertos.value(abertos.size() - 1).toStdString(), gravado.toStdString());
    }
    EXPECT_EQ(abertos.size(), 2);
}

// Sem o nome do produto a conclusão sairia 'O produto "",': os dois diálogos recusam antes de pedir o arquivo.
TEST_F(DialogoRelatorio, ProdutoVazioOuEmBrancoRecusaAntesDoArquivo)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    ResultadoIncra = Incra();
    auto decreto = NovoRelatorio();
    auto incra = NovoRelatorioIncra();
    QTest::mouseClick(Controle<QCheckBox>(decreto.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel"), 0};
    for (QDialog* j : {static_cast<QDialog*>(decreto.get()), static_cast<QDialog*>(incra.get())}) {
        for (const QString& produto : {QString(), QStringLiteral("   ")}) {
            SCOPED_TRACE(j->objectName().toStdString() + " '" + produto.toStdString() + "'");
            j->show();
            DigitarDados(j, Dados());
            Digitar(j, "Edit1", produto);
            pedidos.clear();
            Clicar(j, "BitBtn1");
            ASSERT_EQ(pedidos.size(), 1u);
            EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Aviso);
            EXPECT_EQ(pedidos[0].texto, QStringLiteral("Informe o nome do produto avaliado."));
            EXPECT_EQ(escolhas, 0);
            EXPECT_TRUE(abertos.isEmpty());
            EXPECT_TRUE(j->isVisible());
            EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("rel*")}).isEmpty());
        }
        // Com o nome, o mesmo clique grava.
        Digitar(j, "Edit1", QStringLiteral("Carta"));
        pedidos.clear();
        Clicar(j, "BitBtn1");
        EXPECT_TRUE(pedidos.empty());
        EXPECT_EQ(escolhas, 1);
        EXPECT_TRUE(QFile::exists(Saida("rel.rtf")));
        QFile::remove(Saida("rel.rtf"));
        escolhas = 0;
        abertos.clear();
    }
}

TEST_F(DialogoRelatorio, IncraControlesEPadroes)
{
    auto j = NovoRelatorioIncra();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Gerar Relatório - INCRA"));
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    const QStringList rotulos = Rotulos(j.get());
    for (const char* t : {"Produto analisado:", "Local:", "Responsável técnico:", "Data:"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(Controle<QPushButton>(j.get(), "BitBtn1")->isDefault());
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn1")->text(), QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn2")->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(j->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(j->findChild<QGroupBox*>(QStringLiteral("RadioGroup1")), nullptr);
    auto* sd = Controle<QFileDialog>(j.get(), "SaveDialog1");
    EXPECT_EQ(NomesDosFiltros(sd).join(QLatin1Char('|')).toStdString(), "WordPad (RTF)|Microsoft Word (DOC)");
    EXPECT_EQ(sd->selectedNameFilter().toStdString(), "Microsoft Word (DOC)");
}

TEST_F(DialogoRelatorio, IncraSemExecucaoRecusa)
{
    auto j = NovoRelatorioIncra();
    j->show();
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(pedidos[0].texto, QStringLiteral("Realize o processamento dos dados para gerar o relatório."));
    EXPECT_EQ(pedidos[0].botoes, mensagens::Botoes::OkCancelar);
    EXPECT_EQ(escolhas, 0);
    EXPECT_TRUE(j->isVisible());
}

TEST_F(DialogoRelatorio, IncraGravaEAbre)
{
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    DigitarDados(j.get(), DadosIncra());
    escolha = janela_relatorio::EscolhaArquivo{Saida("incra"), 1};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(Saida("incra.doc"))) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/incra_natural_acurado.rtf"))));
    EXPECT_EQ(abertos, QStringList{Saida("incra.doc")});
    EXPECT_FALSE(j->isVisible());
    j->show();
    EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit4")->text(), DadosIncra().data);
}

} // namespace
