// Comandos de projeto da janela principal: diálogos, mensagens e legenda.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/preferencias.h"
#include "comum/apoio.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "gui_app/apoio_app.h"

using apoio_app::Principal;
using mensagens::Tipo;

namespace {

QString ComSeparador(const QString& p) { return QDir::toNativeSeparators(p) + QDir::separator(); }

TEST_F(Principal, AbrirProjetoPelaPastaDeQualquerArquivo)
{
    QTemporaryDir pasta;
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
        {"Abrir1Click", "Abrir Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)", QFileDialog::AcceptOpen},
        {"Salvar1Click", "Salvando Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)", QFileDialog::AcceptSave},
        {"Novo1Click", "Novo Projeto - Tarvik", "Projeto Tarvik (tabelas Paradox) (*.db *.px)", QFileDialog::AcceptSave},
    };
    form->escolherArquivo = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando);
        // Sem pasta lembrada de outro uso, o diálogo começa na pasta do projeto.
        QFile::remove(preferencias::CaminhoDoArquivo());
        QTemporaryDir origem, destino;
        CriarProjetoVazio(origem.path());
        apoio::GravarArquivo(origem.path() + QStringLiteral("/leia.txt"), "x");
        dm->DefinirLocal(ComSeparador(origem.path()));
        const QString inicial = QDir::cleanPath(origem.path());
        QString titulo, pasta, proposto;
        QStringList filtros, listados;
        QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
        bool visto = false;
        QObject guarda; // os temporizadores morrem com o caso
        int tentativas = 0;
        // Lê o diálogo aberto e escolhe um arquivo na pasta de destino.
        std::function<void()> responder = [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) {
                if (++tentativas < 300)
                    QTimer::singleShot(10, &guarda, responder);
                return;
            }
            visto = true;
            titulo = d->windowTitle();
            filtros = d->nameFilters();
            modo = d->acceptMode();
            pasta = QDir::cleanPath(d->directory().absolutePath());
            proposto = d->selectedFiles().value(0);
            if (auto* m = d->findChild<QFileSystemModel*>()) {
                const QModelIndex raiz = m->index(d->directory().absolutePath());
                for (int i = 0; i < 200 && m->rowCount(raiz) == 0; ++i) {
                    QTest::qWait(10);
                }
                // Só o que o filtro aceita fica habilitado para a escolha.
                for (int i = 0; i < m->rowCount(raiz); ++i)
                    if (m->flags(m->index(i, 0, raiz)) & Qt::ItemIsEnabled)
                        listados << m->index(i, 0, raiz).data().toString();
            }
            d->selectFile(destino.path() + QStringLiteral("/Dados.db"));
            QMetaObject::invokeMethod(d, "accept");
        };
        QTimer::singleShot(0, &guarda, responder);
        ASSERT_TRUE(QMetaObject::invokeMethod(form, c.comando));
        ASSERT_TRUE(visto);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(filtros, QStringList(QString::fromUtf8(c.filtro)));
        EXPECT_EQ(modo, c.modo);
        EXPECT_EQ(pasta, inicial);
        EXPECT_EQ(QFileInfo(proposto).fileName(), QStringLiteral("Dados.db"));
        // As extensões maiúsculas das tabelas passam pelo filtro; o texto não.
        listados.sort();
        EXPECT_EQ(listados, QStringList({QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX"),
                                         QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX")}));
        // A escolha vale: o projeto passa a ser a pasta do arquivo escolhido (novo e salvar copiam).
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + ComSeparador(destino.path()));
        dm->DefinirLocal(QStringLiteral("PEC"));
    }
}

TEST_F(Principal, DialogoCanceladoNaoMudaNada)
{
    escolha.clear();
    for (const char* c : {"Novo1", "Abrir1", "Salvar1"})
        Comando(QString::fromLatin1(c));
    EXPECT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(caixas.mostradas.isEmpty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    EXPECT_EQ(dm->tbDados.DatabaseName(), QStringLiteral("PEC"));
}

TEST_F(Principal, SalvarProjetoCopiaAsQuatroTabelas)
{
    // Um ponto no projeto padrão, para conferir a cópia.
    dm->tbDados.Open();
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
    EXPECT_EQ(dm->tbDados.RecordCount(), 1);
    dm->tbDados.Close();
}

TEST_F(Principal, SalvarParaPastaQueNaoExisteMostraErroEMantemALegenda)
{
    QTemporaryDir tmp;
    escolha = tmp.path() + QStringLiteral("/nao/existe/Dados.db");
    form->Salvar1Click();
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(caixas.mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_TRUE(caixas.mostradas[0].texto.contains(QStringLiteral("não existe"))) << caixas.mostradas[0].texto.toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    EXPECT_EQ(dm->tbDados.DatabaseName(), QStringLiteral("PEC"));
}

TEST_F(Principal, NovoProjetoTemTabelasVazias)
{
    QTemporaryDir origem;
    CriarProjetoVazio(origem.path());
    dm->DefinirLocal(ComSeparador(origem.path()));
    dm->tbNbr.Open();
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

} // namespace
