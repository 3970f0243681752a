// Comandos de projeto da janela principal: diálogos, mensagens e legenda.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Upreferencias.h"
#include "comum/apoio.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "gui_app/apoio_app.h"

using apoio_app::Principal;
using mensagens::Tipo;

namespace {

// Exercises the main window's commands that open, save and create a project, checking the dialog
// request, the message boxes, the window title and the tables on disk. The tests share the
// fixture's state: `escolha` is the path the simulated dialog hands back, `pedidos` records what
// each dialog was asked for, and `caixas` records the messages and supplies queued answers. A
// typical test prepares a folder, sets `escolha`, runs one command and then reads these records
// and `dm`, the data module behind the window. One test puts the real QFileDialog in place of the
// simulated one, and the last follows the presence marker files.
QString ComSeparador(const QString& p) { return QDir::toNativeSeparators(p) + QDir::separator(); }

TEST_F(Principal, AbrirProjetoPelaPastaDeQualquerArquivo)
{
    QTemporaryDir pasta;
    // This file is never created: the command takes only the folder of the chosen path, so the
    // name and extension are irrelevant.
    escolha = pasta.path() + QStringLiteral("/qualquer.txt");
    form->Abrir1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_FALSE(pedidos[0].salvar);
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Abrir Projeto - Tarvik"));
    EXPECT_EQ(pedidos[0].nomeProposto, QStringLiteral("Dados.db"));
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Projeto Tarvik (tabelas Paradox) (*.db *.px)"));
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Simples);
    EXPECT_EQ(caixas.mostradas[0].texto, ComSeparador(pasta.path()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(pasta.path()));
    // Both tables have to move together, otherwise points and distances would come from different
    // projects.
    EXPECT_EQ(dm->tbDados.DatabaseName(), ComSeparador(pasta.path()));
    EXPECT_EQ(dm->tbNbr.DatabaseName(), ComSeparador(pasta.path()));
}

// O diálogo de arquivo de verdade: título, filtro, nome proposto, modo e pasta inicial.
TEST_F(Principal, DialogosDeArquivoDeVerdade)
{
    struct Caso {
        const char* comando;
        const char* titulo;
        const char* filtro;
        QFileDialog::AcceptMode modo;
    };
    const Caso casos[] = {
        {"Abrir1Click", "Abrir Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)",
         QFileDialog::AcceptOpen},
        {"Salvar1Click", "Salvando Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)",
         QFileDialog::AcceptSave},
        {"Novo1Click", "Novo Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)",
         QFileDialog::AcceptSave},
    };
    // With the fixture's hook removed, the commands fall back to the real modal dialog.
    form->escolherArquivo = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        // Sem pasta lembrada de outro uso, o diálogo começa na pasta do projeto.
        QFile::remove(preferencias::CaminhoDoArquivo());
        QTemporaryDir origem, destino;
        CriarProjetoVazio(origem.path());
        apoio::GravarArquivo(origem.path() + QStringLiteral("/leia.txt"), "x");
        // The open project decides the dialog's initial folder, so this must be set before the
        // command runs.
        dm->DefinirLocal(ComSeparador(origem.path()));
        const QString inicial = QDir::cleanPath(origem.path());
        QString titulo, pasta, proposto;
        QStringList filtros, listados;
        QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
        // Tells a dialog that was really read from one that never appeared, when the captured
        // strings would just hold their defaults.
        bool visto = false;
        QObject guarda; // os temporizadores morrem com o caso
        int tentativas = 0;
        // Lê o diálogo aberto e escolhe um arquivo na pasta de destino.
        std::function<void()> responder = [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) {
                // The modal dialog may not be up yet, so the callback rearms itself every 10 ms
                // and gives up at the 300th attempt, roughly 3 seconds.
                if (++tentativas < 300)
                    QTimer::singleShot(10, &guarda, responder);
                return;
            }
            visto = true;
            titulo = d->windowTitle();
            filtros = d->nameFilters();
            modo = d->acceptMode();
            pasta = QDir::cleanPath(d->directory().absolutePath());
            // `value(0)` gives an empty string instead of failing when nothing is selected.
            proposto = d->selectedFiles().value(0);
            if (auto* m = d->findChild<QFileSystemModel*>()) {
                const QModelIndex raiz = m->index(d->directory().absolutePath());
                // QFileSystemModel fills its rows in the background, so the loop keeps events
                // running until a row shows up, for at most 200 x 10 ms = 2 seconds.
                for (int i = 0; i < 200 && m->rowCount(raiz) == 0; ++i) {
                    QTest::qWait(10);
                }
                // Só o que o filtro aceita fica habilitado para a escolha.
                for (int i = 0; i < m->rowCount(raiz); ++i)
                    if (m->flags(m->index(i, 0, raiz)) & Qt::ItemIsEnabled)
                        listados << m->index(i, 0, raiz).data().toString();
            }
            // Done after all the readings, since selecting a file in another folder changes the
            // directory and the selection just captured.
            d->selectFile(destino.path() + QStringLiteral("/Dados.db"));
            // `accept` is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(d, "accept");
        };
        // Scheduled before the command because the dialog blocks inside it: the timer fires in the
        // dialog's own event loop.
        QTimer::singleShot(0, &guarda, responder);
        // The slot is found by name and the call returns false if there is none. By the time it
        // returns the dialog is closed and the captured values are final.
        ASSERT_TRUE(QMetaObject::invokeMethod(form, c.comando));
        ASSERT_TRUE(visto);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(filtros, QStringList(QString::fromUtf8(c.filtro)));
        EXPECT_EQ(modo, c.modo);
        EXPECT_EQ(pasta, inicial);
        EXPECT_EQ(QFileInfo(proposto).fileName(), QStringLiteral("Dados.db"));
        // As extensões maiúsculas das tabelas passam pelo filtro; o texto não.
        listados.sort();
        // Of the five files in the source folder only `leia.txt` is missing here, although the
        // filter's patterns are in lower case and the table extensions are not.
        EXPECT_EQ(listados, QStringList({QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX"),
                                         QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX")}));
        // A escolha vale: o projeto passa a ser a pasta do arquivo escolhido (novo e salvar copiam).
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(destino.path()));
        // The temporary folders are deleted when this iteration ends, so the data module must stop
        // pointing at them first.
        dm->DefinirLocal(QStringLiteral("PEC"));
    }
}

TEST_F(Principal, DialogoCanceladoNaoMudaNada)
{
    // An empty path is how the simulated dialog reports a cancel.
    escolha.clear();
    for (const char* c : {"Novo1", "Abrir1", "Salvar1"})
        Comando(QString::fromLatin1(c));
    // Three requests show that each command did reach its dialog, so the unchanged state below
    // comes from the cancel and not from a command that never ran.
    EXPECT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(caixas.mostradas.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    EXPECT_EQ(dm->tbDados.DatabaseName(), QStringLiteral("PEC"));
}

TEST_F(Principal, SalvarProjetoCopiaAsQuatroTabelas)
{
    // Um ponto no projeto padrão, para conferir a cópia.
    dm->tbDados.Open();
    // A record is written in three steps: Append starts it, SetString fills its fields and Post
    // stores it.
    dm->tbDados.Append();
    dm->tbDados.SetString(QStringLiteral("Ponto"), QStringLiteral("S1"));
    dm->tbDados.Post();
    dm->tbDados.Close();
    QTemporaryDir destino;
    escolha = destino.path() + QStringLiteral("/Dados.db");
    form->Salvar1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].salvar);
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Salvando Projeto - Tarvik"));
    EXPECT_EQ(pedidos[0].nomeProposto, QStringLiteral("Dados.db"));
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Projeto Tarvik (tabelas Paradox) (*.db *.px)"));
    for (const char* f : {"dadospec.DB", "dadospec.PX", "dadosnbr.DB", "dadosnbr.PX"})
        EXPECT_TRUE(QFile::exists(destino.path() + QLatin1Char('/') + QLatin1String(f))) << f;
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Informacao);
    EXPECT_EQ(caixas.mostradas[0].texto, ComSeparador(destino.path()));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(destino.path()));
    dm->tbDados.Open();
    // The single record is point S1 from above. A new project would show 0 here, which is how
    // saving differs from creating.
    EXPECT_EQ(dm->tbDados.RecordCount(), 1);
    dm->tbDados.Close();
}

TEST_F(Principal, SalvarParaPastaQueNaoExisteMostraErroEMantemALegenda)
{
    QTemporaryDir tmp;
    // Two folder levels are missing, so there is nowhere to copy the tables to.
    escolha = tmp.path() + QStringLiteral("/nao/existe/Dados.db");
    form->Salvar1Click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(caixas.mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("não existe")))
        << caixas.mostradas[0].texto.toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    // A failed save must leave the data module on the project it had, not on the folder that could
    // not be used.
    EXPECT_EQ(dm->tbDados.DatabaseName(), QStringLiteral("PEC"));
}

TEST_F(Principal, NovoProjetoTemTabelasVazias)
{
    QTemporaryDir origem;
    CriarProjetoVazio(origem.path());
    dm->DefinirLocal(ComSeparador(origem.path()));
    dm->tbNbr.Open();
    // The open project gets one record so that an empty result proves the new project is created
    // blank rather than copied from it.
    dm->tbNbr.Append();
    dm->tbNbr.SetString(QStringLiteral("ID"), QStringLiteral("D1"));
    dm->tbNbr.Post();
    dm->tbNbr.Close();
    QTemporaryDir destino;
    escolha = destino.path() + QStringLiteral("/Dados.db");
    form->Novo1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Novo Projeto - Tarvik"));
    EXPECT_TRUE(pedidos[0].salvar);
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Informacao);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(destino.path()));
    // Both tables are opened through `dm`, which by now points to the new project.
    for (Tabela* t : {&dm->tbDados, &dm->tbNbr}) {
        t->Open();
        EXPECT_EQ(t->RecordCount(), 0);
        t->Close();
    }
    // A origem continua com o seu registro.
    dm->DefinirLocal(ComSeparador(origem.path()));
    dm->tbNbr.Open();
    EXPECT_EQ(dm->tbNbr.RecordCount(), 1);
    dm->tbNbr.Close();
}

// Um projeto com registros na pasta escolhida (também a do próprio projeto aberto, que é a
// proposta do diálogo) só é esvaziado com um Sim; o padrão da pergunta é Não.
TEST_F(Principal, NovoProjetoSobreProjetoComRegistrosPergunta)
{
    QTemporaryDir alvo;
    const QString pasta = QDir::cleanPath(alvo.path());
    CriarProjetoVazio(pasta);
    // A second data module fills the target folder, leaving the window's own `dm` on its project.
    Tdm outro;
    outro.DefinirLocal(ComSeparador(pasta));
    for (const char* p : {"P1", "P2"}) {
        outro.tbDados.Open();
        outro.tbDados.Append();
        outro.tbDados.SetString(QStringLiteral("Ponto"), QString::fromLatin1(p));
        outro.tbDados.Post();
        outro.tbDados.Close();
    }
    // The raw bytes are kept, after the table is closed, so that even a rewrite with the same
    // record count would be noticed.
    const QByteArray antes = apoio::LerArquivo(pasta + QStringLiteral("/dadospec.DB"));
    const QString pergunta =
        QStringLiteral("A pasta %1 já tem um projeto com 2 pontos de coordenadas e 0 distâncias. Substituir por um "
                       "projeto vazio?")
            .arg(QDir::toNativeSeparators(pasta));
    struct Caso {
        const char* nome;
        bool abertoNaPasta; // o projeto aberto é o da pasta escolhida
    };
    for (const Caso& c : {Caso{"outra pasta", false}, Caso{"a pasta do projeto aberto", true}}) {
        SCOPED_TRACE(c.nome);
        dm->DefinirLocal(c.abertoNaPasta ? ComSeparador(pasta) : QStringLiteral("PEC"));
        // Read after DefinirLocal and compared with itself later: what matters is that refusing
        // changes nothing, whatever the title was.
        const QString legenda = form->windowTitle();
        caixas.mostradas.clear();
        caixas.respostas = {mensagens::Resposta::Nao};
        escolha = pasta + QStringLiteral("/Dados.db");
        form->Novo1Click();
        // A single box means the No ended the command: no success message follows the question.
        ASSERT_EQ(caixas.mostradas.size(), 1);
        EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Confirmacao);
        EXPECT_EQ(caixas.mostradas[0].botoes, mensagens::Botoes::SimNaoPadraoNao);
        EXPECT_EQ(caixas.mostradas[0].texto, pergunta);
        EXPECT_EQ(apoio::LerArquivo(pasta + QStringLiteral("/dadospec.DB")), antes);
        EXPECT_EQ(form->windowTitle(), legenda);
    }

    // Sim: o projeto vazio toma o lugar.
    dm->DefinirLocal(QStringLiteral("PEC"));
    caixas.mostradas.clear();
    caixas.respostas = {mensagens::Resposta::Sim};
    // `escolha` still holds the path set in the loop, so the same folder is chosen again, this
    // time with a Yes queued.
    form->Novo1Click();
    // The question comes first and the success message second.
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[0].texto, pergunta);
    EXPECT_EQ(caixas.mostradas[1].tipo, Tipo::Informacao);
    EXPECT_TRUE(ContarRegistros(pasta).Vazio());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(pasta));
}

// Salvar por cima de outro projeto com registros também pergunta; sobre a própria pasta, não.
TEST_F(Principal, SalvarSobreOutroProjetoComRegistrosPergunta)
{
    QTemporaryDir alvo, aberto;
    const QString pasta = QDir::cleanPath(alvo.path());
    CriarProjetoVazio(pasta);
    CriarProjetoVazio(aberto.path());
    Tdm outro;
    outro.DefinirLocal(ComSeparador(pasta));
    outro.tbNbr.Open();
    outro.tbNbr.Append();
    outro.tbNbr.SetString(QStringLiteral("ID"), QStringLiteral("D1"));
    outro.tbNbr.Post();
    outro.tbNbr.Close();
    const QByteArray antes = apoio::LerArquivo(pasta + QStringLiteral("/dadosnbr.DB"));
    dm->DefinirLocal(ComSeparador(aberto.path()));
    // The target holds one distance and no points, so a record in either table is enough to
    // trigger the question.
    caixas.respostas = {mensagens::Resposta::Nao};
    escolha = pasta + QStringLiteral("/Dados.db");
    form->Salvar1Click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].botoes, mensagens::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(caixas.mostradas[0].texto,
              QStringLiteral("A pasta %1 já tem um projeto com 0 pontos de coordenadas e 1 distâncias. Substituir pelo "
                             "projeto aberto?")
                  .arg(QDir::toNativeSeparators(pasta)));
    EXPECT_EQ(apoio::LerArquivo(pasta + QStringLiteral("/dadosnbr.DB")), antes);
    // After a No the window stays on the project that was open, not on the refused target.
    EXPECT_EQ(dm->tbDados.DatabaseName(), ComSeparador(aberto.path()));

    // Salvar o projeto com registros sobre a sua própria pasta: nada a perguntar.
    dm->DefinirLocal(ComSeparador(pasta));
    caixas.mostradas.clear();
    // Source and destination are now the same folder and no new answer is queued. The byte
    // comparison below shows that saving onto itself leaves the table intact.
    form->Salvar1Click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Informacao);
    EXPECT_EQ(apoio::LerArquivo(pasta + QStringLiteral("/dadosnbr.DB")), antes);
}

// A janela deixa a sua marca de presença na pasta do projeto em uso, muda-a de pasta com o
// projeto e a retira ao fechar; quem mais tem o projeto aberto é avisado ao abri-lo.
TEST_F(Principal, MarcaDePresencaAcompanhaOProjeto)
{
    auto marcas = [](const QString& pasta) {
        // The marker names begin with a dot, so on Unix they are listed only with QDir::Hidden.
        return QDir(pasta).entryList(QStringList{QStringLiteral(".tarvik-presenca-*")}, QDir::Files | QDir::Hidden);
    };
    // A marker ends with the process id, so process 4321 owns the one ending in `-4321`.
    const QString minha = QStringLiteral("-%1").arg(::getpid());
    // PastaReal gives the folder on disk, which is needed here because the database name may be an
    // alias such as PEC.
    const QString instalacao = dm->tbDados.PastaReal();
    ASSERT_EQ(marcas(instalacao).size(), 1);
    EXPECT_TRUE(marcas(instalacao)[0].endsWith(minha));

    QProcess vivo;
    // The foreign marker needs a process that is really running on this machine, and `sleep`
    // supplies one with its own id.
    vivo.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    // The process id is valid only once the process has started, and it goes into both the
    // marker's name and its contents.
    ASSERT_TRUE(vivo.waitForStarted());
    QTemporaryDir pasta;
    const QString maquina = QSysInfo::machineHostName();
    apoio::GravarArquivo(pasta.filePath(QStringLiteral(".tarvik-presenca-%1-%2").arg(maquina).arg(vivo.processId())),
                         QStringLiteral("processo=%1\nusuario=bruno\nmaquina=%2\ndesde=2026-12-30T12:00:00Z\n")
                             .arg(vivo.processId())
                             .arg(maquina)
                             .toUtf8());
    escolha = pasta.filePath(QStringLiteral("Dados.db"));
    form->Abrir1Click();
    // The first box is the usual one naming the opened folder; the warning about the other user
    // comes after it.
    ASSERT_EQ(caixas.mostradas.size(), 2);
    EXPECT_EQ(caixas.mostradas[1].tipo, Tipo::Aviso);
    EXPECT_TRUE(caixas.mostradas[1].texto.startsWith(
        QStringLiteral("O projeto está aberto no Tarvik por bruno@%1 (processo %2) desde 30/12/2026")
            .arg(maquina)
            .arg(vivo.processId())))
        << caixas.mostradas[1].texto.toStdString();
    EXPECT_TRUE(marcas(instalacao).isEmpty());
    // Two markers: the one written above for `sleep` and the window's own, which has left the
    // installation folder.
    EXPECT_EQ(marcas(pasta.path()).size(), 2);

    form->close();
    const QStringList depois = marcas(pasta.path());
    ASSERT_EQ(depois.size(), 1);
    // Closing removes only the window's own marker; the one of the other process has to survive.
    EXPECT_FALSE(depois[0].endsWith(minha));
    vivo.kill();
    // Waits for the killed process to end before `vivo` is destroyed.
    vivo.waitForFinished();
}

} // namespace
