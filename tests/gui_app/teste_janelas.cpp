// Regras das janelas filhas, diálogos reaproveitados, documentos e mensagem de contato.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Uregistro_janelas.h"
#include "comum/apoio.h"
#include "data/instalacao.h"
#include "entry/Ugrade_tabela.h"
#include "entry/Ujanela_entrada.h"
#include "gui_app/apoio_app.h"
#include "options/opcoes.h"

using apoio_app::Principal;
using mensagens::Botoes;
using mensagens::Tipo;

namespace {

// Drives the main window through its command slots and checks the child windows, reused dialogs,
// documents and message boxes that result. Tests share the fixture's state: form, the tables in
// dm, the recorded boxes in caixas and the opened URLs in abertos. Filhas reads the frames in the
// MDI area while form->Janela looks a window up by class name, so the two views are checked
// against each other. Qt frees these windows by deferred deletion, so tests that check release
// hold a QPointer and flush DeferredDelete events first. Documentos extends the fixture with
// helpers that create or remove the files.
QList<QMdiSubWindow*> Filhas(TForm1* f) { return f->AreaFilhas()->subWindowList(); }

// Fecha o diálogo modal que o comando abrir (o teste não tem quem clique).
void FecharModalLogo()
{
    // Has to be armed before the command runs: a modal dialog spins its own event loop, which
    // fires this zero timer once the dialog is active. It fires a single time, so one call covers
    // one dialog, and it does nothing if no modal is active.
    QTimer::singleShot(0, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
}

TEST_F(Principal, PartidaMostraSoAJanelaPrincipal)
{
    EXPECT_EQ(Form1, form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tarvik"));
    ASSERT_TRUE(dm);
    // Os diálogos da partida existem, escondidos, embora o de importação já exista.
    for (const char* c : {"TFimporta", "TFexporta", "TFopcoes"}) {
        QWidget* w = form->Janela(QString::fromLatin1(c));
        ASSERT_TRUE(w) << c;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(c));
        EXPECT_TRUE(w->isWindow());
        // Instancia and form->Janela must resolve the class name to the same object, otherwise a
        // command could show a second copy of the dialog.
        EXPECT_EQ(Instancia(QString::fromLatin1(c)), w);
    }
    // The exact list comparison fails both when a startup dialog is shown too early and when an
    // extra, even unnamed, top-level window is visible.
    QStringList visiveis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visiveis << w->objectName();
    EXPECT_EQ(visiveis, QStringList({QStringLiteral("Form1")}));
    EXPECT_TRUE(form->findChildren<QObject*>(QStringLiteral("TFsplash")).isEmpty());
    EXPECT_TRUE(caixas.mostradas.isEmpty());
}

TEST_F(Principal, PartidaDeixaAsOpcoesPadraoEAVirgulaDecimal)
{
    // A default-constructed TOpcoes is the reference. Fields are compared as text by name, so a
    // field added to NomesCamposOpcoes is covered without touching this test.
    const TOpcoes padrao;
    for (const QString& campo : NomesCamposOpcoes())
        EXPECT_EQ(TextoOpcao(Opcoes, campo), TextoOpcao(padrao, campo)) << campo.toStdString();
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
}

TEST_F(Principal, DialogosPadraoEmPortugues)
{
    // The translation comes from the system's Qt catalogue, not from the program, so a machine
    // without that file skips the test instead of failing it.
    if (!QFile::exists(QStringLiteral("/usr/share/qt6/translations/qtbase_pt_BR.qm")))
        GTEST_SKIP() << "sem as traduções do Qt instaladas";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TEST_F(Principal, PartidaQueFalhaMostraOErroESemAbertura)
{
    // Pasta de instalação impossível (debaixo de um arquivo): a criação falha.
    form->close();
    // The running session ends before IniciarTarvik is called again, and form is cleared with it
    // so that the old window's pointer is not used afterwards.
    sessao.reset();
    form = nullptr;
    QTemporaryDir tmp;
    const QString arquivo = tmp.path() + QStringLiteral("/arquivo");
    // A regular file as the parent makes creating the folder fail whatever the user's permissions,
    // which a read-only directory would not do for root.
    apoio::GravarArquivo(arquivo, "x");
    const QByteArray antes = qgetenv("TARVIK_HOME");
    qputenv("TARVIK_HOME", (arquivo + QStringLiteral("/Tarvik")).toLocal8Bit());
    auto s = IniciarTarvik({0});
    // Restored before the assertions, because a failing ASSERT leaves the test at once and later
    // tests would inherit the impossible path.
    qputenv("TARVIK_HOME", antes);
    EXPECT_FALSE(s);
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("Não foi possível criar")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("TFsplash"));
}

TEST_F(Principal, JanelaDeEntradaMaximizadaENovaACadaComando)
{
    form->Coordenadas1Click();
    QPointer<QWidget> primeira = form->Janela(QStringLiteral("TFentrada"));
    ASSERT_TRUE(primeira);
    ASSERT_EQ(Filhas(form).size(), 1);
    EXPECT_TRUE(Filhas(form)[0]->isMaximized());
    EXPECT_EQ(Filhas(form)[0]->widget(), primeira.data());
    EXPECT_TRUE(dm->tbDados.Active());
    form->Coordenadas1Click();
    QWidget* segunda = form->Janela(QStringLiteral("TFentrada"));
    ASSERT_TRUE(segunda);
    // Compared before deferred deletions are flushed. The old window either still occupies its
    // address or has left the QPointer null, so a reused address cannot confuse the check.
    EXPECT_NE(segunda, primeira.data());
    QApplication::processEvents();
    // processEvents called outside a running event loop does not carry out deleteLater requests,
    // so they are delivered explicitly; without this line the QPointer could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull()); // liberada
    ASSERT_EQ(Filhas(form).size(), 1);
    EXPECT_EQ(Filhas(form)[0]->widget(), segunda);
}

TEST_F(Principal, CadaComandoDeJanelaFilhaDaUmaJanelaNova)
{
    struct Caso {
        const char* item;
        const char* classe;
    };
    const Caso casos[] = {{"Coordenadas1", "TFentrada"},
                          {"Distncias1", "TFentrada_dist"},
                          {"DecretoLeiPosies1", "TFcalcula"},
                          {"DecretoLei1", "TFcalcaltimetrico"},
                          {"NBRdistncias1", "TFcalcula_dist"},
                          {"NBR131331", "TFaltimetrico_nbr"},
                          {"INCRA1", "TFincra"},
                          {"NmerodaAmostra1", "TFamostra"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        const QString classe = QString::fromLatin1(c.classe);
        // Whether a window class is registered decides which behaviour is expected, so the table
        // may list classes that this build does not register.
        if (!JanelaRegistrada(classe)) {
            // Sem a janela o comando não faz nada (e está desabilitado).
            Comando(QString::fromLatin1(c.item));
            EXPECT_EQ(form->Janela(classe), nullptr);
            EXPECT_FALSE(form->Acao(QString::fromLatin1(c.item))->isEnabled());
            continue;
        }
        Comando(QString::fromLatin1(c.item));
        QPointer<QWidget> antes = form->Janela(classe);
        ASSERT_TRUE(antes);
        Comando(QString::fromLatin1(c.item));
        QWidget* depois = form->Janela(classe);
        ASSERT_TRUE(depois);
        EXPECT_NE(depois, antes.data());
        // One child here also proves that the previous case's window was closed: each pass leaves
        // its second window open, and the next pass's first command has to remove it.
        ASSERT_EQ(Filhas(form).size(), 1);
        EXPECT_EQ(Filhas(form)[0]->widget(), depois);
        EXPECT_TRUE(Filhas(form)[0]->isMaximized());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(antes.isNull());
    }
    // The last window opened by the loop can still be there. Closing it must succeed and leave
    // both tables inactive, whichever classes were registered.
    EXPECT_TRUE(form->FecharJanelasFilhas());
    EXPECT_FALSE(dm->tbDados.Active());
    EXPECT_FALSE(dm->tbNbr.Active());
}

TEST_F(Principal, JanelaQueSeFechaLevaAMolduraEApagaAReferencia)
{
    form->Distncias1Click();
    QPointer<QWidget> janela = form->Janela(QStringLiteral("TFentrada_dist"));
    ASSERT_TRUE(janela);
    // value(0) gives a null pointer for an empty list, where indexing would be out of range, so
    // the assertion below can report the missing frame.
    QPointer<QMdiSubWindow> moldura = Filhas(form).value(0);
    ASSERT_TRUE(moldura);
    EXPECT_TRUE(dm->tbNbr.Active());
    // Closes the inner widget, not its frame. The table, the lookup by name and the MDI list must
    // be up to date as soon as close() returns; only freeing the memory waits for the event flush
    // below.
    janela->close();
    EXPECT_FALSE(dm->tbNbr.Active());
    EXPECT_EQ(form->Janela(QStringLiteral("TFentrada_dist")), nullptr);
    EXPECT_TRUE(Filhas(form).isEmpty());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(moldura.isNull());
    EXPECT_TRUE(janela.isNull());
}

TEST_F(Principal, FecharJanelasFilhasDaUltimaParaAPrimeira)
{
    // Duas filhas de teste que anotam a ordem em que fecham.
    QStringList ordem;
    // Each instance writes its name into the test's local list through a pointer, so the windows
    // have to close before that list goes out of scope. Accepting the event lets the closing go on
    // to the next window.
    struct Filha : QWidget {
        QStringList* ordem;
        Filha(const QString& n, QStringList* o) : ordem(o) { setObjectName(n); }
        void closeEvent(QCloseEvent* e) override
        {
            ordem->append(objectName());
            e->accept();
        }
    };
    // MostrarFilha does not close the children already open. If it did, the recorded order would
    // be a, b, c instead of the expected c, b, a.
    form->MostrarFilha(new Filha(QStringLiteral("a"), &ordem), QStringLiteral("TFteste_a"));
    form->MostrarFilha(new Filha(QStringLiteral("b"), &ordem), QStringLiteral("TFteste_b"));
    form->MostrarFilha(new Filha(QStringLiteral("c"), &ordem), QStringLiteral("TFteste_c"));
    EXPECT_TRUE(form->FecharJanelasFilhas());
    EXPECT_EQ(ordem, QStringList({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_TRUE(Filhas(form).isEmpty());
    EXPECT_TRUE(form->FecharJanelasFilhas()); // sem filhas: nada a fazer
}

TEST_F(Principal, ComandosQueDeixamAsFilhasAbertas)
{
    form->Coordenadas1Click();
    QPointer<QWidget> entrada = form->Janela(QStringLiteral("TFentrada"));
    ASSERT_TRUE(entrada);
    // Prepares the closing of the modal opened by Opes1Click on the next line; without it that
    // call would wait forever for a user.
    FecharModalLogo();
    form->Opes1Click();
    form->Ajuda2Click();
    form->RefernciaTerica1Click();
    form->ReportarErrodoTarvik1Click();
    // Comparing with the original pointer rules out a window that was closed and created again
    // under the same class name.
    EXPECT_EQ(form->Janela(QStringLiteral("TFentrada")), entrada.data());
    EXPECT_TRUE(entrada->isVisible());
    EXPECT_TRUE(dm->tbDados.Active());
    EXPECT_EQ(Filhas(form).size(), 1);
}

TEST_F(Principal, DemaisComandosFecham)
{
    // Commands that must close the open children before acting, even when the action itself is
    // then cancelled or only shows a dialog.
    const char* comandos[] = {"Novo1",
                              "Abrir1",
                              "Salvar1",
                              "Exportar1",
                              "Coordenadas1",
                              "Distncias1",
                              "Importa1",
                              "ExportarSig1",
                              "DecretoLeiPosies1",
                              "DecretoLei1",
                              "NBRdistncias1",
                              "NBR131331",
                              "INCRA1",
                              "NmerodaAmostra1",
                              "Exibir1",
                              "INCRAGeorreferenciamento1",
                              "Sobre1"};
    for (const char* c : comandos) {
        SCOPED_TRACE(c);
        // Each pass starts with no children and opens the entry window afresh, so tbDados is
        // active again and its closing can be attributed to the command under test.
        form->FecharJanelasFilhas();
        form->Coordenadas1Click();
        QPointer<QWidget> entrada = form->Janela(QStringLiteral("TFentrada"));
        ASSERT_TRUE(entrada);
        escolha.clear(); // diálogos de projeto cancelados
        Comando(QString::fromLatin1(c));
        // A janela de entrada fechou (com a sua tabela) antes da ação do comando.
        EXPECT_FALSE(entrada && entrada->isVisible() && form->Janela(QStringLiteral("TFentrada")) == entrada.data());
        // Coordenadas1 is the exception because it opens a new entry window, which activates
        // tbDados again. The check above tells new from old by pointer, not by class name.
        if (qstrcmp(c, "Coordenadas1") != 0) {
            EXPECT_FALSE(dm->tbDados.Active());
        }
        // Windows shown by a command are hidden, not closed, so that they stay available and the
        // next pass starts with just the main window visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible())
                w->hide();
    }
}

TEST_F(Principal, FilhaQueRecusaFecharParaOComando)
{
    form->Coordenadas1Click();
    auto* entrada = qobject_cast<JanelaEntrada*>(form->Janela(QStringLiteral("TFentrada")));
    ASSERT_TRUE(entrada);
    // Duas linhas com a mesma chave: a segunda não pode ser gravada.
    ModeloTabela* m = entrada->Modelo();
    ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("P1")));
    ASSERT_TRUE(entrada->Grade()->Executar([] { dm->tbDados.Append(); }));
    // setData accepts the repeated key because the new row is still a pending insert. The conflict
    // appears when the next command tries to close the window and the row has to be posted.
    ASSERT_TRUE(m->setData(m->index(1, 0), QStringLiteral("P1")));
    form->Distncias1Click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("Violação de chave")));
    // A refused close must change nothing: the same window stays, the requested one is not
    // created, and the table remains in insert state so the typed row is not lost.
    EXPECT_EQ(form->Janela(QStringLiteral("TFentrada")), entrada);
    EXPECT_EQ(form->Janela(QStringLiteral("TFentrada_dist")), nullptr);
    EXPECT_EQ(dm->tbDados.State(), Tabela::Estado::Insercao);
    // Desfeita a linha, o comando segue.
    dm->tbDados.Cancel();
    // Cancel acts on the table directly, underneath the model, so the model has to reread it
    // before the grid matches the table again.
    m->Atualizar();
    form->Distncias1Click();
    EXPECT_NE(form->Janela(QStringLiteral("TFentrada_dist")), nullptr);
}

TEST_F(Principal, ExportarEImportarMostramODialogoDaPartidaComOQueTinha)
{
    for (const char* c : {"TFexporta", "TFimporta"}) {
        SCOPED_TRACE(c);
        if (!JanelaRegistrada(QString::fromLatin1(c)))
            continue;
        // Fetched before any command runs, so this is the dialog created at startup; the command
        // must later show this same object.
        QWidget* criado = form->Janela(QString::fromLatin1(c));
        ASSERT_TRUE(criado);
        auto* edit = criado->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        // A marker text that survives only if the command neither recreates the dialog nor clears
        // its fields.
        if (edit)
            edit->setText(QStringLiteral("/tmp/anterior.txt"));
        form->Coordenadas1Click();
        Comando(QString::fromLatin1(qstrcmp(c, "TFexporta") == 0 ? "Exportar1" : "Importa1"));
        EXPECT_TRUE(Filhas(form).isEmpty());
        EXPECT_EQ(form->Janela(QString::fromLatin1(c)), criado);
        EXPECT_TRUE(criado->isVisible());
        if (edit) {
            EXPECT_EQ(edit->text(), QStringLiteral("/tmp/anterior.txt"));
        }
        criado->hide();
    }
}

TEST_F(Principal, SobreDuasVezesMostraAMesmaCaixa)
{
    form->Sobre1Click();
    QPointer<QWidget> sobre = form->Janela(QStringLiteral("TFsobre"));
    ASSERT_TRUE(sobre);
    EXPECT_TRUE(sobre->isVisible());
    EXPECT_EQ(sobre->windowTitle(), QStringLiteral("Sobre"));
    EXPECT_EQ(sobre->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("versão 3.5.1   -  2019"));
    // The dialog itself is visible at this point, so a false result means that the label was
    // hidden on its own account.
    EXPECT_FALSE(sobre->findChild<QLabel*>(QStringLiteral("Label2"))->isVisible());
    sobre->close(); // fechar só esconde
    QApplication::processEvents();
    ASSERT_TRUE(sobre);
    if (JanelaRegistrada(QStringLiteral("TFrelatorio"))) {
        form->Exibir1Click();
        QWidget* relatorio = form->Janela(QStringLiteral("TFrelatorio"));
        ASSERT_TRUE(relatorio);
        relatorio->hide();
        form->Exibir1Click();
        // Hiding the report and running the command again must return the same object, unlike the
        // MDI children, which are replaced on each command.
        EXPECT_EQ(form->Janela(QStringLiteral("TFrelatorio")), relatorio);
        relatorio->hide();
    }
    form->Sobre1Click();
    EXPECT_EQ(form->Janela(QStringLiteral("TFsobre")), sobre.data());
    EXPECT_TRUE(sobre->isVisible());
}

class Documentos : public Principal {
protected:
    // Ignoring the result is deliberate enough for the purpose: whether the file was deleted or
    // never existed, it is absent afterwards.
    void Remover(const QString& f) { QFile::remove(f); }
    void Criar(const QString& f)
    {
        // mkpath creates missing parent folders and also succeeds when they exist. The same short
        // PDF header is written even for the HTML help, since these tests check the URL passed on
        // and not the content.
        QDir().mkpath(QFileInfo(f).absolutePath());
        apoio::GravarArquivo(f, "%PDF-1.4\n");
    }
};

TEST_F(Documentos, ArquivoInexistente)
{
    for (const QString& f :
         {documentos::ArquivoAjuda(), documentos::ArquivoReferencia(), documentos::ArquivoTermoUso()})
        Remover(f);
    form->Ajuda2Click();
    form->RefernciaTerica1Click();
    form->Sobre1Click();
    QWidget* sobre = form->Janela(QStringLiteral("TFsobre"));
    ASSERT_TRUE(sobre);
    QTest::mouseClick(sobre->findChild<QLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
    // One box for each attempt: help, reference and the terms label. The empty abertos list below
    // shows that existence is checked before the opener is called.
    ASSERT_EQ(caixas.mostradas.size(), 3);
    for (const auto& p : caixas.mostradas) {
        EXPECT_EQ(p.texto, QStringLiteral("Arquivo inexistente."));
        EXPECT_EQ(p.tipo, Tipo::Simples);
    }
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Documentos, ArquivosAbertosPeloEnderecoLocalNaPastaDeInstalacao)
{
    // The paths are spelled out from the installation folder rather than taken from the documentos
    // functions, so the locations themselves are tested too.
    const QString pasta = PastaInstalacao();
    const QString ajuda = pasta + QStringLiteral("/ajuda/index.html");
    const QString ref = pasta + QStringLiteral("/doc/metodologia_dalvek_2016.pdf");
    const QString termo = pasta + QStringLiteral("/doc/Tarvik_termo_uso.pdf");
    for (const QString& f : {ajuda, ref, termo})
        Criar(f);
    form->Ajuda2Click();
    form->RefernciaTerica1Click();
    form->Sobre1Click();
    auto* termoDeUso = form->Janela(QStringLiteral("TFsobre"))->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_TRUE(termoDeUso);
    EXPECT_EQ(termoDeUso->text(), QStringLiteral("Termo de Uso"));
    EXPECT_TRUE(termoDeUso->font().bold());
    EXPECT_TRUE(termoDeUso->font().underline());
    EXPECT_EQ(termoDeUso->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(termoDeUso, Qt::LeftButton);
    EXPECT_TRUE(caixas.mostradas.isEmpty());
    ASSERT_EQ(abertos.size(), 3);
    EXPECT_EQ(abertos[0], QUrl::fromLocalFile(ajuda));
    EXPECT_EQ(abertos[1], QUrl::fromLocalFile(ref));
    EXPECT_EQ(abertos[2], QUrl::fromLocalFile(termo));
}

// Sem programa associado a abertura falha: a mensagem diz onde o arquivo está.
TEST_F(Documentos, SemProgramaParaAbrirDizOndeEstaOArquivo)
{
    const QString pasta = PastaInstalacao();
    const QStringList arquivos = {pasta + QStringLiteral("/ajuda/index.html"),
                                  pasta + QStringLiteral("/doc/metodologia_dalvek_2016.pdf"),
                                  pasta + QStringLiteral("/doc/Tarvik_termo_uso.pdf")};
    for (const QString& f : arquivos)
        Criar(f);
    // This opener records the URL and returns false, which is how a failed opening is reported, so
    // each request must go on to the explanatory message.
    documentos::TrocarAbridor([this](const QUrl& u) {
        abertos.append(u);
        return false;
    });
    form->Ajuda2Click();
    form->RefernciaTerica1Click();
    form->Sobre1Click();
    QTest::mouseClick(form->Janela(QStringLiteral("TFsobre"))->findChild<QLabel*>(QStringLiteral("Label3")),
                      Qt::LeftButton);
    ASSERT_EQ(abertos.size(), 3);
    ASSERT_EQ(caixas.mostradas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(caixas.mostradas[i].tipo, Tipo::Informacao);
        // The index ties the i-th message to the i-th file, so arquivos must keep the order of the
        // commands above. The path is expected absolute and with the platform's separators.
        EXPECT_EQ(caixas.mostradas[i].texto, QStringLiteral("Não há programa para abrir o arquivo. Ele está em:\n") +
                                                 QDir::toNativeSeparators(QFileInfo(arquivos[i]).absoluteFilePath()));
    }
}

TEST_F(Principal, MensagemDeContatoComOEnderecoConfigurado)
{
    // With no configuration file the first command has to fall back on the built-in address; the
    // second one runs after the file is written.
    QFile::remove(documentos::ArquivoConfiguracao());
    form->ReportarErrodoTarvik1Click();
    {
        // The inner block matters: the QSettings destructor writes pending changes, so the file is
        // on disk before the command runs again.
        QSettings s(documentos::ArquivoConfiguracao(), QSettings::IniFormat);
        s.setValue(QStringLiteral("EmailContato"), QStringLiteral("suporte@exemplo.com.br"));
    }
    form->ReportarErrodoTarvik1Click();
    // Removed before the assertions so that a failure cannot leave the test address behind for
    // other tests.
    QFile::remove(documentos::ArquivoConfiguracao());
    ASSERT_EQ(caixas.mostradas.size(), 2);
    const QString corpo = QStringLiteral(
        "Obrigado por ajudar o Tarvik a tornar-se melhor!\n\nEnvie uma mensagem contendo uma dúvida ou a descrição do "
        "erro presente no Tarvik para o e-mail abaixo:\n");
    EXPECT_EQ(caixas.mostradas[0].texto, corpo + QStringLiteral("contato@tarvik.org"));
    EXPECT_EQ(caixas.mostradas[1].texto, corpo + QStringLiteral("suporte@exemplo.com.br"));
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(caixas.mostradas[0].botoes, Botoes::OkCancelar);
}

TEST_F(Principal, FecharAPrincipalFechaJanelasETabelas)
{
    form->Coordenadas1Click();
    // Opened directly, with no child window behind it, so closing the main window must also close
    // tables that no child would close.
    dm->tbNbr.Open();
    EXPECT_TRUE(dm->tbDados.Active());
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(dm->tbDados.Active());
    EXPECT_FALSE(dm->tbNbr.Active());
    EXPECT_TRUE(Filhas(form).isEmpty());
}

} // namespace
