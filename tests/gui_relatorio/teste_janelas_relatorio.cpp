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
#include "app/Upreferencias.h"
#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "data/Tdm.h"
#include "data/metadados_projeto.h"
#include "data/projeto.h"
#include "options/opcoes.h"
#include "report/Urelatorio.h"
#include "report/Urelatorio_comum.h"
#include "report/Urelatorio_incra.h"
#include "report/exemplos_relatorio.h"
#include "report/rtf_legivel.h"
#include "sig/src_coordenadas.h"

using namespace exemplos;

namespace {

// Builds, for each test, a temporary project and the two report dialogs' surroundings, then drives
// a dialog by typing and clicking and checks what it asked, wrote and opened. Three program hooks
// (messages, file choice, viewer) are swapped for lambdas that record into fixture members, so a
// test sets the answers first, clicks, and then reads the records. The analysis results, the
// options, the data module pointer and the remembered format are global, so they are reset before
// each test and the hooks are put back afterwards. Result globals must be filled before the button
// is clicked, because the dialogs refuse to generate from results that were not executed.
class DialogoRelatorio : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp early, and GoogleTest then skips the test body, so no
        // test runs without a folder to write in.
        ASSERT_TRUE(pasta.isValid());
        ZerarResultados();
        Opcoes = TOpcoes();
        // Confirmations get whatever resposta holds at that moment, because the lambda reads it
        // through this; a test can therefore change the answer between two clicks. Other kinds of
        // message are answered with Ok.
        servicoAnterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            pedidos.push_back(p);
            return p.tipo == mensagens::Tipo::Confirmacao ? resposta : mensagens::Resposta::Ok;
        });
        // Cada teste começa sem formato lembrado (as preferências são do executável inteiro).
        preferencias::LembrarEscolha(preferencias::kEscolhaFormatoRelatorio, QString());
        // Stands in for running the file dialog: it counts the call and notes which dialog would
        // have been shown, then returns escolha. A count of zero proves that a refusal came before
        // the file was asked for.
        escolhaAnterior = janela_relatorio::TrocarEscolha([this](QFileDialog& d) {
            ++escolhas;
            dialogoVisto = &d;
            return escolha;
        });
        visualizadorAnterior = janela_relatorio::TrocarVisualizador([this](const QString& c) { abertos << c; });
        // The order matters from here on: the project folder must exist before the data module is
        // pointed at it, and the module must have its location before the table is opened.
        CriarProjetoVazio(pasta.filePath(QStringLiteral("projeto")));
        modulo = std::make_unique<Tdm>();
        // The global dm is a plain pointer to the module owned by modulo, so it is valid just
        // while the fixture keeps modulo alive.
        dm = modulo.get();
        dm->DefinirLocal(pasta.filePath(QStringLiteral("projeto")) + QLatin1Char('/'));
        dm->tbDados.Open();
        PreencherTabela(dm->tbDados, PontosCoordenadas());
        // The table is filled and closed again, so each test starts with the points on disk and
        // not with a table left open by the setup.
        dm->tbDados.Close();
    }
    void TearDown() override
    {
        // The installed lambdas capture this, so they have to be removed before the fixture is
        // destroyed. Restoring the saved values also undoes the tests that install an empty hook
        // to get the real behaviour.
        mensagens::TrocarServico(servicoAnterior);
        janela_relatorio::TrocarEscolha(escolhaAnterior);
        janela_relatorio::TrocarVisualizador(visualizadorAnterior);
        // modulo is destroyed after TearDown, together with the fixture; clearing the global first
        // keeps it from pointing at a deleted module.
        dm = nullptr;
        ZerarResultados();
        Opcoes = TOpcoes();
    }

    // Finds a control by type and object name together, at any depth below j. A missing control is
    // recorded as a failure with its name; EXPECT is used because the ASSERT macros return without
    // a value and do not compile in a function that returns a pointer.
    template <class T>
    T* Controle(QWidget* j, const char* nome)
    {
        T* c = j->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    void Clicar(QWidget* j, const char* botao) { QTest::mouseClick(Controle<QPushButton>(j, botao), Qt::LeftButton); }
    // Clears the box and then sends one key event per character, so the dialog sees typing and not
    // a programmatic setText. That difference matters where typed text must survive a reload from
    // the project. An empty text just leaves the box cleared.
    void Digitar(QWidget* j, const char* caixa, const QString& texto)
    {
        QLineEdit* e = Controle<QLineEdit>(j, caixa);
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // Fills just the first four boxes. Edit5 (coordinate system) and Edit6 (professional
    // registration) keep what the dialog put there, which the comparisons with expected documents
    // depend on.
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
    QString PastaProjeto() const { return pasta.filePath(QStringLiteral("projeto")); }
    // "Gerar Relatório" com o nome digitado no diálogo de gravação.
    void Gerar(QWidget* j, const QString& nome)
    {
        // The name stays in escolha for later clicks too, and reaches the dialog only if its
        // earlier checks pass and it gets as far as asking for a file.
        escolha = janela_relatorio::EscolhaArquivo{nome};
        Clicar(j, "BitBtn1");
    }
    // Index 0 is RTF and any other value is PDF. The button is clicked, not set, so that whatever
    // the dialog attaches to the user's choice runs as well.
    void EscolherFormato(QWidget* j, int indice)
    {
        QTest::mouseClick(Controle<QRadioButton>(j, indice ? "RadioGroupFormato_1" : "RadioGroupFormato_0"),
                          Qt::LeftButton);
    }
    // A compilação sem o gerador de PDF recusa com esta mensagem.
    bool PdfIndisponivel() const
    {
        // Looks through the recorded messages, so it must be called after the report was requested
        // and before pedidos is cleared.
        for (const auto& p : pedidos)
            if (p.texto == QStringLiteral("PDF indisponível nesta compilação."))
                return true;
        return false;
    }

    // Declared before modulo on purpose of lifetime: members are destroyed in reverse order, so
    // the data module goes away before the folder that holds its project is deleted.
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> modulo;
    // Holds the messages in the order they were shown. It accumulates over a whole test, so
    // expected counts grow with each click unless the test clears it.
    std::vector<mensagens::Pedido> pedidos;
    mensagens::Resposta resposta = mensagens::Resposta::Nao; // às perguntas
    // An empty optional means the user cancelled the save dialog; a value carries the name as
    // typed, before the dialog adds an extension.
    std::optional<janela_relatorio::EscolhaArquivo> escolha;
    int escolhas = 0;
    // Kept to check which dialog was handed to the hook; it does not own it.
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
    // This is the name Qt gives the type list inside its own widget dialog, so it can be found
    // only when the native dialog is not used. Reading the list checks the text on screen, which a
    // look at nameFilters alone would not.
    auto* lista = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    EXPECT_NE(lista, nullptr);
    if (lista)
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
    return r;
}

// Grupo "Formato: " em RTF e o diálogo de gravação com o filtro do RTF, sem pergunta própria.
void ConferirFormatoPadrao(QWidget* j)
{
    auto* formato = j->findChild<QGroupBox*>(QStringLiteral("RadioGroupFormato"));
    // In a helper, a fatal assertion leaves just the helper; the calling test goes on with its
    // next line.
    ASSERT_NE(formato, nullptr);
    EXPECT_EQ(formato->title(), QStringLiteral("Formato: "));
    const auto itens = formato->findChildren<QRadioButton*>();
    // The size is checked before indexing. The indexes below rely on child order: RTF is the first
    // button and PDF the second.
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->text(), QStringLiteral("RTF"));
    EXPECT_TRUE(itens[0]->isChecked());
    EXPECT_EQ(itens[1]->text(), QStringLiteral("PDF"));
    auto* sd = j->findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    ASSERT_NE(sd, nullptr);
    // The widget version of the dialog is required by the tests themselves, which look up its type
    // list and name box by object name.
    EXPECT_TRUE(sd->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(sd->testOption(QFileDialog::DontConfirmOverwrite)) << "a pergunta é sobre o nome final";
    EXPECT_EQ(sd->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(sd->nameFilters(), QStringList{QStringLiteral("Documento RTF (*.rtf *.doc)")});
    EXPECT_EQ(NomesDosFiltros(sd), QStringList{QStringLiteral("Documento RTF (*.rtf *.doc)")});
}

// Creates the dialog through the window registry by its class name, which also checks that the
// name is registered with the right type. It is created without a parent, so the returned
// unique_ptr is its owner.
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
    // This group is looked for by title, since the test has no object name to go by; one match
    // among all the group boxes is enough.
    for (QGroupBox* g : j->findChildren<QGroupBox*>())
        achouDados = achouDados || g->title() == QStringLiteral("Dados Gerais: ");
    EXPECT_TRUE(achouDados);
    const QStringList rotulos = Rotulos(j.get());
    for (const char* t : {"Produto analisado:", "Local:", "Responsável técnico:", "Data:", "Sistema de coordenadas:",
                          "Registro profissional (CREA/ART):"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
    // The fresh project supplies no general data, so all six boxes start empty.
    for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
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
        // The boxes are numbered from 1 and the array from 0: i = 0 gives "CheckBox1", which must
        // carry the first caption. The temporary byte array lives until the end of the full
        // expression, so the pointer stays valid during the call.
        auto* c = Controle<QCheckBox>(j.get(), QStringLiteral("CheckBox%1").arg(i + 1).toLatin1().constData());
        EXPECT_EQ(c->text(), QString::fromUtf8(caixas[i]));
        EXPECT_FALSE(c->isChecked());
    }
    auto* gerar = Controle<QPushButton>(j.get(), "BitBtn1");
    EXPECT_EQ(gerar->text(), QStringLiteral("Gerar Relatório"));
    EXPECT_TRUE(gerar->isDefault());
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn2")->text(), QStringLiteral("Cancelar"));

    ConferirFormatoPadrao(j.get());
}

TEST_F(DialogoRelatorio, CaixasHabilitadasPelaExecucaoEMarcasPreservadas)
{
    // The dialog is created before the results are marked as executed, so the enabled boxes
    // checked below must come from the refresh made when it is shown.
    auto j = NovoRelatorio();
    ResultadoDecretoPlanimetria.Executada = true;
    ResultadoNbrPlanimetria.Executada = true;
    j->show();
    auto caixa = [&](int i) {
        return Controle<QCheckBox>(j.get(), QStringLiteral("CheckBox%1").arg(i).toLatin1().constData());
    };
    // Boxes 1 to 4 follow the results in the order Decreto planimetry, Decreto altimetry, NBR
    // planimetry, NBR altimetry. With the first and third executed, boxes 1 and 3 are enabled and
    // 2 and 4 are not.
    EXPECT_TRUE(caixa(1)->isEnabled());
    EXPECT_FALSE(caixa(2)->isEnabled());
    EXPECT_TRUE(caixa(3)->isEnabled());
    EXPECT_FALSE(caixa(4)->isEnabled());
    QTest::mouseClick(caixa(1), Qt::LeftButton);
    EXPECT_TRUE(caixa(1)->isChecked());
    Clicar(j.get(), "BitBtn2");
    EXPECT_FALSE(j->isVisible());
    // Cancel only hid the dialog, so the same object is shown again: it must pick up the new
    // result for box 2 while keeping the mark made on box 1, and a newly enabled box must not come
    // up ticked.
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
    // SetUp zeroed all the results, so no box can be chosen and the click must end in the warning.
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
    // The first warning is still in the list, so two entries mean the second click was refused as
    // well, even though CheckBox2 is ticked.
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
    // An empty escolha makes the hook report a cancelled save dialog.
    escolha.reset();
    Clicar(j.get(), "BitBtn1");
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(dialogoVisto, Controle<QFileDialog>(j.get(), "SaveDialog1"));
    // Cancelling is silent: no message, nothing opened, the dialog still on screen and, checked
    // below, no document in the temporary folder.
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.rtf"), QStringLiteral("*.doc")}).isEmpty());
}

TEST_F(DialogoRelatorio, GravaODocumentoComAExtensaoDoFiltroEAbre)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    // The option has to match the expected document, whose name ends in m1; another methodology is
    // compared with another file.
    Opcoes.Metodologia = 1;
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel.rtf")};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(pedidos.empty());
    const QString gravado = Saida("rel.rtf"); // já termina com a extensão do formato: fica como digitado
    ASSERT_TRUE(QFile::exists(gravado));
    // The generated text is passed through SemControlesDeLeitura before comparing, while the
    // expected file is taken as it is. Wrapping the comparison in EXPECT_TRUE keeps both whole
    // documents out of the failure output.
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(gravado)) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/simples_decreto_plan_m1.rtf"))));
    EXPECT_EQ(abertos, QStringList{gravado});
    EXPECT_FALSE(j->isVisible());

    // Reaberto, guarda as entradas; nome .doc: mesmo conteúdo RTF; substitui depois do Sim.
    j->show();
    EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit1")->text(), Dados().produto);
    EXPECT_TRUE(Controle<QCheckBox>(j.get(), "CheckBox1")->isChecked());
    // An existing file with other content forces the replacement question, and also makes it
    // visible whether the file was really overwritten.
    apoio::GravarArquivo(Saida("rel.doc"), "antigo");
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel.doc")};
    resposta = mensagens::Resposta::Sim;
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Confirmacao);
    // Here both files are raw output from the same inputs, so they must match byte for byte,
    // whichever of the two RTF extensions was typed.
    EXPECT_TRUE(apoio::LerArquivo(Saida("rel.doc")) == apoio::LerArquivo(gravado));
    EXPECT_EQ(abertos.size(), 2);
}

TEST_F(DialogoRelatorio, CompletoLeATabelaDoProjeto)
{
    ResultadoDecretoAltimetria = DecretoAltimetria();
    // Planimetry is filled in too, but its box stays unticked; the expected document is the
    // altimetry one, so an unticked result must not change the report.
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    Opcoes.Metodologia = 3;
    Opcoes.TesteNormalidade = 1;
    Opcoes.NivelJarqueBera = 1;
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    // Index 1 is the Completo button. Along with the options set above it selects the report that
    // the expected file holds.
    QTest::mouseClick(Controle<QGroupBox>(j.get(), "RadioGroup1")->findChildren<QRadioButton*>()[1], Qt::LeftButton);
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox2"), Qt::LeftButton);
    // The name is typed without an extension and the document is read back as "completo.rtf".
    escolha = janela_relatorio::EscolhaArquivo{Saida("completo")};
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
    // The subfolder is never created, so the write must fail. The message has to show the final
    // name, nao_existe/rel.rtf with the platform's separators, and not the name as typed.
    const QString nome = pasta.filePath(QStringLiteral("nao_existe/rel"));
    escolha = janela_relatorio::EscolhaArquivo{nome};
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro);
    EXPECT_TRUE(pedidos[0].texto.contains(QDir::toNativeSeparators(nome + QStringLiteral(".rtf"))))
        << pedidos[0].texto.toStdString();
    EXPECT_TRUE(pedidos[0].texto.startsWith(QStringLiteral("Não foi possível gravar o relatório")));
    EXPECT_TRUE(abertos.isEmpty());
    // The dialog stays open after the failure, so the entries are not lost and another name can be
    // tried.
    EXPECT_TRUE(j->isVisible());
}

// O relatório nunca cai sobre uma tabela do projeto aberto (aqui por um link com o nome final).
TEST_F(DialogoRelatorio, RelatorioSobreTabelaDoProjetoERecusado)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    // Only the product name is typed, because a blank product would be refused before the file is
    // asked for.
    Digitar(j.get(), "Edit1", QStringLiteral("Carta"));
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    const QString tabela = pasta.filePath(QStringLiteral("projeto/dadospec.DB"));
    const QByteArray antes = apoio::LerArquivo(tabela);
    // Typing "rel" leads to "rel.rtf", which is a link to the dadospec.DB table. The names have
    // nothing in common, so the refusal can only come from following the link to the file behind
    // it.
    ASSERT_TRUE(QFile::link(tabela, Saida("rel.rtf")));
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel")};
    resposta = mensagens::Resposta::Sim; // o nome existe: a pergunta vem antes da recusa
    Clicar(j.get(), "BitBtn1");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Confirmacao);
    EXPECT_EQ(pedidos[1].tipo, mensagens::Tipo::Erro);
    EXPECT_EQ(pedidos[1].texto, QStringLiteral("O arquivo \"%1\" é um arquivo de dados do projeto e não pode ser usado "
                                               "como saída.")
                                    .arg(Saida("rel.rtf")));
    // The bytes read before the click show that the table was not touched, even though the user
    // had confirmed the replacement.
    EXPECT_EQ(apoio::LerArquivo(tabela), antes);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());
}

// Gravado, mas sem programa que o abra: a mensagem diz onde o relatório ficou.
TEST_F(DialogoRelatorio, SemProgramaParaAbrirDizOndeFoiGravado)
{
    janela_relatorio::TrocarVisualizador({}); // o visualizador de verdade
    QList<QUrl> pedidosAbertura;
    // Returning false tells the program that nothing could open the file. The lambda holds
    // references to locals of this test, so it has to be replaced before the test ends.
    const documentos::Abridor anterior = documentos::TrocarAbridor([&](const QUrl& u) {
        pedidosAbertura << u;
        return false;
    });
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    Digitar(j.get(), "Edit1", QStringLiteral("Carta"));
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel")};
    Clicar(j.get(), "BitBtn1");
    // Restored right after the click and before the assertions, since a fatal one would leave the
    // test with the lambda still installed.
    documentos::TrocarAbridor(anterior);
    EXPECT_TRUE(QFile::exists(Saida("rel.rtf")));
    // The viewer must make one attempt, with the local file URL of the final name. The report
    // itself is already on disk, so the message is information and not an error.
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
    // Sem extensão ganha ".rtf"; com ".doc" fica como digitado.
    const struct {
        const char* nome;
        const char* extensao;
    } casos[] = {{"padrao", ".rtf"}, {"escrito.doc", ""}};
    for (const auto& c : casos) {
        const QString nome = Saida(c.nome);
        bool visto = false;
        // Must be queued before the click: the save dialog runs its own event loop inside the
        // click, and the timer fires in that loop to fill in and accept the dialog. Queued
        // afterwards, it would never be reached, because the click would not return.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // Records that the modal dialog found is the report's own; the check after the click
            // fails if the timer did not find it.
            visto = d->objectName() == QStringLiteral("SaveDialog1") && d->isVisible();
            // Digitado na caixa do nome, como o usuário faria (selectFile não troca o texto com o foco nela).
            if (auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                caixa->setText(nome);
            // QFileDialog declares accept as protected, so it is called through QDialog, where it
            // is public. The call is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(d)->accept();
        });
        // A successful report closes the dialog, so it is shown again for the second case.
        j->show();
        Clicar(j.get(), "BitBtn1");
        EXPECT_TRUE(visto) << c.nome;
        const QString gravado = nome + QString::fromLatin1(c.extensao);
        EXPECT_TRUE(QFile::exists(gravado)) << gravado.toStdString();
        // value returns an empty string when the index is out of range, so an empty list gives a
        // failed comparison and not an assertion inside Qt.
        EXPECT_EQ(abertos.value(abertos.size() - 1).toStdString(), gravado.toStdString());
    }
    EXPECT_EQ(abertos.size(), 2);
}

// Sem o nome do produto a conclusão sairia 'O produto "",': os dois diálogos recusam antes de pedir o arquivo.
TEST_F(DialogoRelatorio, ProdutoVazioOuEmBrancoRecusaAntesDoArquivo)
{
    // Both results are present and a box is ticked, so a blank product is the one thing left for
    // either dialog to refuse.
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    ResultadoIncra = Incra();
    auto decreto = NovoRelatorio();
    auto incra = NovoRelatorioIncra();
    QTest::mouseClick(Controle<QCheckBox>(decreto.get(), "CheckBox1"), Qt::LeftButton);
    escolha = janela_relatorio::EscolhaArquivo{Saida("rel")};
    for (QDialog* j : {static_cast<QDialog*>(decreto.get()), static_cast<QDialog*>(incra.get())}) {
        // The null string leaves the box empty and the other types three spaces; both must be
        // refused, so a name made only of blanks counts as empty.
        for (const QString& produto : {QString(), QStringLiteral("   ")}) {
            SCOPED_TRACE(j->objectName().toStdString() + " '" + produto.toStdString() + "'");
            j->show();
            DigitarDados(j, Dados());
            Digitar(j, "Edit1", produto);
            // Cleared before each click so that the count of one below refers to this click alone.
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
        // Without this removal the second dialog would find "rel.rtf" already there, which would
        // break its check for an empty folder and bring up the replacement question. The counter
        // and the list are reset for the same reason.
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
    for (const char* t : {"Produto analisado:", "Local:", "Responsável técnico:", "Data:", "Sistema de coordenadas:",
                          "Registro profissional (CREA/ART):"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(Controle<QPushButton>(j.get(), "BitBtn1")->isDefault());
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn1")->text(), QStringLiteral("Gerar Relatório"));
    EXPECT_EQ(Controle<QPushButton>(j.get(), "BitBtn2")->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(j->findChildren<QCheckBox*>().isEmpty());
    // Looked up directly because the group must be absent; Controle would record a failure for a
    // null result.
    EXPECT_EQ(j->findChild<QGroupBox*>(QStringLiteral("RadioGroup1")), nullptr);
    ConferirFormatoPadrao(j.get());
}

TEST_F(DialogoRelatorio, IncraSemExecucaoRecusa)
{
    auto j = NovoRelatorioIncra();
    j->show();
    Clicar(j.get(), "BitBtn1");
    // The product box is empty as well, yet the one message is about processing: the missing
    // result is checked before the entries.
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
    // ".doc" counts as an RTF extension, so the name is kept as typed and no ".rtf" is added.
    escolha = janela_relatorio::EscolhaArquivo{Saida("incra.doc")};
    Clicar(j.get(), "BitBtn1");
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(Saida("incra.doc"))) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/incra_natural_acurado.rtf"))));
    EXPECT_EQ(abertos, QStringList{Saida("incra.doc")});
    EXPECT_FALSE(j->isVisible());
    j->show();
    // The window is hidden and not destroyed, so the typed date is still there when it is shown
    // again.
    EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit4")->text(), DadosIncra().data);
}

// O filtro do diálogo de gravação acompanha o formato escolhido, nos dois diálogos.
TEST_F(DialogoRelatorio, FormatoTrocaOFiltro)
{
    auto decreto = NovoRelatorio();
    auto incra = NovoRelatorioIncra();
    for (QDialog* j : {static_cast<QDialog*>(decreto.get()), static_cast<QDialog*>(incra.get())}) {
        SCOPED_TRACE(j->objectName().toStdString());
        j->show();
        // The dialog pointer is taken once and used across both changes, so the filter has to be
        // updated on the existing object. Going back to RTF checks that the change works in both
        // directions.
        auto* sd = Controle<QFileDialog>(j, "SaveDialog1");
        EscolherFormato(j, 1);
        EXPECT_EQ(sd->nameFilters(), QStringList{QStringLiteral("Documento PDF (*.pdf)")});
        EXPECT_EQ(NomesDosFiltros(sd), QStringList{QStringLiteral("Documento PDF (*.pdf)")});
        EscolherFormato(j, 0);
        EXPECT_EQ(NomesDosFiltros(sd), QStringList{QStringLiteral("Documento RTF (*.rtf *.doc)")});
    }
}

// O formato do último relatório gravado é o de partida dos diálogos criados depois.
TEST_F(DialogoRelatorio, FormatoDoUltimoRelatorioELembrado)
{
    // Set before the dialog is created, because the starting format is already checked before the
    // first show.
    preferencias::LembrarEscolha(preferencias::kEscolhaFormatoRelatorio, QStringLiteral("pdf"));
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    EXPECT_TRUE(Controle<QRadioButton>(j.get(), "RadioGroupFormato_1")->isChecked());
    EXPECT_EQ(Controle<QFileDialog>(j.get(), "SaveDialog1")->nameFilters(),
              QStringList{QStringLiteral("Documento PDF (*.pdf)")});
    j->show();
    DigitarDados(j.get(), DadosIncra());
    EscolherFormato(j.get(), 0);
    Gerar(j.get(), Saida("incra"));
    ASSERT_TRUE(QFile::exists(Saida("incra.rtf")));
    // The report was written as RTF, so the remembered value changes from "pdf" to "rtf", and the
    // other dialog, created afterwards, starts from it.
    EXPECT_EQ(preferencias::Escolha(preferencias::kEscolhaFormatoRelatorio), QStringLiteral("rtf"));
    auto outro = NovoRelatorio();
    ConferirFormatoPadrao(outro.get());
}

// Nome digitado x formato -> arquivo gravado; só o arquivo final aparece na pasta.
TEST_F(DialogoRelatorio, NomeFinalPeloFormato)
{
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    DigitarDados(j.get(), DadosIncra());
    // An extension is kept only if it belongs to the chosen format, whatever its case: "b.RTF"
    // stays, but "d.pdf" in RTF becomes "d.pdf.rtf" and "h.doc" in PDF becomes "h.doc.pdf". The
    // RTF cases come first so that they have run before a build without PDF skips the rest.
    const struct {
        const char* digitado;
        int formato; // 0 = RTF, 1 = PDF
        const char* gravado;
    } casos[] = {
        {"a", 0, "a.rtf"}, {"b.RTF", 0, "b.RTF"},     {"c.doc", 0, "c.doc"}, {"d.pdf", 0, "d.pdf.rtf"},
        {"e", 1, "e.pdf"}, {"f.rtf", 1, "f.rtf.pdf"}, {"g.PDF", 1, "g.PDF"}, {"h.doc", 1, "h.doc.pdf"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        pedidos.clear();
        abertos.clear();
        // Just files are listed, so the project folder does not appear. The comparison below
        // appends the new name to this list, and entryList sorts by name, so a new case has to
        // sort after the ones before it.
        const QStringList antes = QDir(pasta.path()).entryList(QDir::Files);
        j->show();
        EscolherFormato(j.get(), c.formato);
        Gerar(j.get(), Saida(c.digitado));
        if (c.formato == 1 && PdfIndisponivel())
            GTEST_SKIP() << "gerador de PDF ausente nesta compilação: os casos em RTF passaram";
        EXPECT_TRUE(pedidos.empty());
        const QString gravado = Saida(c.gravado);
        EXPECT_EQ(abertos, QStringList{gravado});
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList(antes) << QString::fromLatin1(c.gravado))
            << "um arquivo só, com o nome final";
        // The start of the content is checked too, since the right extension alone would not show
        // that the matching generator ran.
        EXPECT_TRUE(apoio::LerArquivo(gravado).startsWith(c.formato ? "%PDF" : "{\\rtf1"));
    }
}

// O relatório do Decreto em PDF: o mesmo caminho, outro gerador.
TEST_F(DialogoRelatorio, DecretoEmPdf)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    EscolherFormato(j.get(), 1);
    Gerar(j.get(), Saida("decreto"));
    // A build without the PDF generator must refuse cleanly: no file and the dialog still open.
    // The skip leaves the test here, so the checks below apply to builds that have the generator.
    if (PdfIndisponivel()) {
        EXPECT_FALSE(QFile::exists(Saida("decreto.pdf"))) << "recusa não grava nada";
        EXPECT_TRUE(j->isVisible());
        GTEST_SKIP() << "gerador de PDF ausente nesta compilação";
    }
    EXPECT_TRUE(pedidos.empty());
    EXPECT_TRUE(apoio::LerArquivo(Saida("decreto.pdf")).startsWith("%PDF"));
    EXPECT_EQ(abertos, QStringList{Saida("decreto.pdf")});
    EXPECT_EQ(preferencias::Escolha(preferencias::kEscolhaFormatoRelatorio), QStringLiteral("pdf"));
}

// A pergunta é sobre o nome final: Não deixa o arquivo antigo intacto e não grava nada; Sim substitui.
TEST_F(DialogoRelatorio, SubstituirPerguntaPeloNomeFinal)
{
    ResultadoDecretoPlanimetria = DecretoPlanimetria();
    auto j = NovoRelatorio();
    j->show();
    DigitarDados(j.get(), Dados());
    QTest::mouseClick(Controle<QCheckBox>(j.get(), "CheckBox1"), Qt::LeftButton);
    // Existe "rel" sem extensão: o nome final "rel.rtf" não existe, nada é perguntado.
    apoio::GravarArquivo(Saida("rel"), "sem extensão");
    Gerar(j.get(), Saida("rel"));
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(apoio::LerArquivo(Saida("rel")), QByteArray("sem extensão"));
    ASSERT_TRUE(QFile::exists(Saida("rel.rtf")));

    apoio::GravarArquivo(Saida("rel.rtf"), "antigo");
    // Taken after the first report, with hidden files included, so that a leftover temporary file
    // would show up as a difference after the refusal.
    const QStringList antes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    // The project data may have been written by the first report, so the reference copy is taken
    // now; answering No must leave it unchanged as well.
    const QByteArray ini = apoio::LerArquivo(CaminhoMetadadosProjeto(PastaProjeto()));
    abertos.clear();
    j->show();
    resposta = mensagens::Resposta::Nao;
    Gerar(j.get(), Saida("rel"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Confirmacao);
    EXPECT_EQ(pedidos[0].botoes, mensagens::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(pedidos[0].texto, QStringLiteral("O arquivo \"%1\" já existe.\nDeseja substituí-lo?")
                                    .arg(QDir::toNativeSeparators(Saida("rel.rtf"))));
    EXPECT_EQ(apoio::LerArquivo(Saida("rel.rtf")), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), antes);
    EXPECT_EQ(apoio::LerArquivo(CaminhoMetadadosProjeto(PastaProjeto())), ini);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(j->isVisible());

    resposta = mensagens::Resposta::Sim;
    Gerar(j.get(), Saida("rel"));
    // The question answered with No is still in the list; the second entry is the one answered
    // with Yes, and no error was added.
    EXPECT_EQ(pedidos.size(), 2u);
    EXPECT_TRUE(apoio::LerArquivo(Saida("rel.rtf")).startsWith("{\\rtf1"));
    EXPECT_EQ(abertos, QStringList{Saida("rel.rtf")});
    EXPECT_FALSE(j->isVisible());
}

// No diálogo de verdade a única pergunta de substituição é a do programa, com o nome final.
TEST_F(DialogoRelatorio, DialogoDeVerdadeNaoPerguntaSozinho)
{
    janela_relatorio::TrocarEscolha({});
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    DigitarDados(j.get(), DadosIncra());
    apoio::GravarArquivo(Saida("existe.doc"), "antigo");
    // Queued before the click, since the timer has to fire inside the event loop that the save
    // dialog runs during the click.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            caixa->setText(Saida("existe.doc"));
        static_cast<QDialog*>(d)->accept();
    });
    resposta = mensagens::Resposta::Nao;
    Clicar(j.get(), "BitBtn1");
    // The file exists and exactly one question reaches the message service, with the final name.
    // The No set above then has to leave the old content in place.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Confirmacao);
    EXPECT_TRUE(pedidos[0].texto.contains(QDir::toNativeSeparators(Saida("existe.doc"))));
    EXPECT_EQ(apoio::LerArquivo(Saida("existe.doc")), QByteArray("antigo"));
    EXPECT_TRUE(abertos.isEmpty());
}

// The stored system name is the English one that goes with the code, while the dialogs show their
// own text built from both; the tests below compare the two forms.
MetadadosProjeto MetadadosExemplo()
{
    MetadadosProjeto m;
    m.produto = QStringLiteral("Carta Rio Azul");
    m.local = QStringLiteral("Lages - SC");
    m.responsavel = QStringLiteral("Eng. Rita Prado");
    m.registro = QStringLiteral("CREA-SC 12345");
    m.epsg = 31982;
    m.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 22S");
    return m;
}

// Cada vez que o diálogo aparece as caixas vêm do projeto.ini, menos as que o usuário já digitou;
// a data nunca vem de lá.
TEST_F(DialogoRelatorio, CaixasVemDoProjetoSemApagarODigitado)
{
    GravarMetadadosProjeto(PastaProjeto(), MetadadosExemplo());
    auto decreto = NovoRelatorio();
    auto incra = NovoRelatorioIncra();
    for (QDialog* j : {static_cast<QDialog*>(decreto.get()), static_cast<QDialog*>(incra.get())}) {
        SCOPED_TRACE(j->objectName().toStdString());
        // Written again for each dialog, because the end of the loop leaves changed data in the
        // project and the second dialog must start from the same values as the first.
        GravarMetadadosProjeto(PastaProjeto(), MetadadosExemplo());
        j->show();
        auto texto = [&](const char* caixa) { return Controle<QLineEdit>(j, caixa)->text().toStdString(); };
        EXPECT_EQ(texto("Edit1"), "Carta Rio Azul");
        EXPECT_EQ(texto("Edit2"), "Lages - SC");
        EXPECT_EQ(texto("Edit3"), "Eng. Rita Prado");
        EXPECT_EQ(texto("Edit4"), "");
        // The box shows "zona" where the stored name has "zone", followed by the code in brackets.
        EXPECT_EQ(texto("Edit5"), "SIRGAS 2000 / UTM zona 22S (EPSG:31982)");
        EXPECT_EQ(texto("Edit6"), "CREA-SC 12345");
        // Edit2 is typed over and Edit1 is left alone. After the project changes, the second show
        // must bring the new product into Edit1 and keep the typed place in Edit2.
        Digitar(j, "Edit2", QStringLiteral("Curitiba - PR"));
        Digitar(j, "Edit4", QStringLiteral("02/01/2025"));
        j->hide();
        MetadadosProjeto m = MetadadosExemplo();
        m.produto = QStringLiteral("Carta Rio Verde");
        m.local = QStringLiteral("Outro lugar");
        GravarMetadadosProjeto(PastaProjeto(), m);
        j->show();
        EXPECT_EQ(texto("Edit1"), "Carta Rio Verde");
        EXPECT_EQ(texto("Edit2"), "Curitiba - PR");
        EXPECT_EQ(texto("Edit4"), "02/01/2025");
    }
}

// "Gerar Relatório" guarda no projeto.ini o que está nas caixas; o sistema digitado pelo código
// volta por extenso; a caixa do sistema vazia não apaga o sistema do projeto.
TEST_F(DialogoRelatorio, GerarGuardaOsDadosNoProjeto)
{
    GravarMetadadosProjeto(PastaProjeto(), MetadadosExemplo());
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    Digitar(j.get(), "Edit6", QStringLiteral("CREA-PR 999/D"));
    Digitar(j.get(), "Edit4", QStringLiteral("05/06/2024"));
    Gerar(j.get(), Saida("um"));
    EXPECT_TRUE(pedidos.empty());
    ASSERT_TRUE(QFile::exists(Saida("um.rtf")));
    // The whole record is compared: the boxes filled from the project are written back with the
    // same values, and the typed registration is the one difference.
    MetadadosProjeto esperado = MetadadosExemplo();
    esperado.registro = QStringLiteral("CREA-PR 999/D");
    EXPECT_EQ(LerMetadadosProjeto(PastaProjeto()), esperado);

    j->show();
    // The prefix is accepted in lower case. Afterwards the box holds the full text for 31983, zone
    // 23S, while the project stores the code and the English name.
    Digitar(j.get(), "Edit5", QStringLiteral("epsg:31983"));
    Gerar(j.get(), Saida("dois"));
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit5")->text(), QStringLiteral("SIRGAS 2000 / UTM zona 23S (EPSG:31983)"));
    esperado.epsg = 31983;
    esperado.nomeSrc = QStringLiteral("SIRGAS 2000 / UTM zone 23S");
    EXPECT_EQ(LerMetadadosProjeto(PastaProjeto()), esperado);

    j->show();
    // Clearing the system box must leave the stored system alone, so the expected record keeps
    // 31983 from the previous step and only the product changes.
    Digitar(j.get(), "Edit5", QString());
    Digitar(j.get(), "Edit1", QStringLiteral("Carta Final"));
    Gerar(j.get(), Saida("tres"));
    esperado.produto = QStringLiteral("Carta Final");
    EXPECT_EQ(LerMetadadosProjeto(PastaProjeto()), esperado);
    // Nada mudou: o arquivo não é reescrito (a reescrita perderia a chave de fora).
    const QString caminho = CaminhoMetadadosProjeto(PastaProjeto());
    // The added section acts as a marker. The next report is generated from unchanged boxes, so
    // finding the bytes exactly as written here shows that the file was left alone.
    const QByteArray comExtra = apoio::LerArquivo(caminho) + "\n[outro]\nchave=1\n";
    apoio::GravarArquivo(caminho, comExtra);
    j->show();
    Gerar(j.get(), Saida("quatro"));
    ASSERT_TRUE(QFile::exists(Saida("quatro.rtf")));
    EXPECT_EQ(apoio::LerArquivo(caminho), comExtra);
}

// Um sistema que não se lê é recusado antes de pedir o arquivo; nada é gravado.
TEST_F(DialogoRelatorio, SistemaDeCoordenadasRecusado)
{
    GravarMetadadosProjeto(PastaProjeto(), MetadadosExemplo());
    const QByteArray ini = apoio::LerArquivo(CaminhoMetadadosProjeto(PastaProjeto()));
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    // Three ways to fail: a code that does not exist, a known system in degrees, and text that
    // holds no code. The second message comes from the program's own function, so this test checks
    // which message is shown and not its wording.
    const struct {
        const char* digitado;
        QString mensagem;
    } casos[] = {
        {"EPSG:999999", QStringLiteral("Sistema de coordenadas desconhecido: EPSG:999999.")},
        {"EPSG:4674", sig::MensagemSistemaEmGrausSemDados(4674)},
        {"UTM 22 sul", QStringLiteral("Informe o sistema de coordenadas pelo código EPSG, por exemplo EPSG:31983.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        pedidos.clear();
        Digitar(j.get(), "Edit5", QString::fromUtf8(c.digitado));
        Gerar(j.get(), Saida("rel"));
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Aviso);
        EXPECT_EQ(pedidos[0].texto, c.mensagem);
        // The counter is not reset between cases, so zero here covers all of them so far: the
        // system is checked before the file is asked for.
        EXPECT_EQ(escolhas, 0);
        // The refused text is left as typed so that the user can correct it.
        EXPECT_EQ(Controle<QLineEdit>(j.get(), "Edit5")->text(), QString::fromUtf8(c.digitado));
        EXPECT_TRUE(j->isVisible());
    }
    EXPECT_EQ(apoio::LerArquivo(CaminhoMetadadosProjeto(PastaProjeto())), ini);
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("rel*")}).isEmpty());
}

// O projeto.ini que não pode ser gravado não impede o relatório: erro mostrado, relatório aberto.
TEST_F(DialogoRelatorio, FalhaAoGuardarNoProjetoNaoImpedeORelatorio)
{
    // A directory with the file's name makes the write fail without depending on file permissions.
    ASSERT_TRUE(QDir().mkpath(CaminhoMetadadosProjeto(PastaProjeto()))); // uma pasta no lugar do arquivo
    ResultadoIncra = Incra();
    auto j = NovoRelatorioIncra();
    j->show();
    DigitarDados(j.get(), DadosIncra());
    Gerar(j.get(), Saida("incra"));
    // The single message has to say that the report was written; only the storing of the general
    // data failed. The checks below confirm it: the document is complete, it was opened and the
    // dialog closed as after a normal run.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro);
    EXPECT_TRUE(pedidos[0].texto.startsWith(
        QStringLiteral("O relatório foi gravado, mas os dados gerais não foram guardados no projeto.\n")))
        << pedidos[0].texto.toStdString();
    EXPECT_TRUE(pedidos[0].texto.contains(QStringLiteral("projeto.ini"))) << pedidos[0].texto.toStdString();
    EXPECT_TRUE(SemControlesDeLeitura(apoio::LerArquivo(Saida("incra.rtf"))) ==
                apoio::LerArquivo(apoio::Dado(QStringLiteral("relatorio/incra_natural_acurado.rtf"))));
    EXPECT_EQ(abertos, QStringList{Saida("incra.rtf")});
    EXPECT_FALSE(j->isVisible());
}

} // namespace
