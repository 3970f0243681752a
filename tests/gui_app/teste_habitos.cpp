// Hábitos de programa de área de trabalho na janela principal: diálogos padrão em português,
// projetos recentes lembrados entre execuções e a barra de estado com o projeto em uso.
#include <QAction>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "analysis/apoio_analise.h"
#include "app/Upreferencias.h"
#include "exchange/Uexporta.h"
#include "exchange/Uimporta.h"
#include "report/Urelatorio_comum.h"
#include "comum/apoio.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "gui_app/apoio_app.h"
#include "options/opcoes.h"

using apoio_app::Principal;

namespace {

QString Estado(TForm1* f) { return f->findChild<QLabel*>(QStringLiteral("LabelEstado"))->text(); }

// Grava 'n' pontos na tabela de coordenadas do local atual.
void GravarPontos(int n)
{
    Tabela& t = dm->tbDados;
    t.Open();
    t.ApagarTodos();
    for (int i = 0; i < n; ++i) {
        t.Append();
        t.SetString(QStringLiteral("Ponto"), QStringLiteral("P%1").arg(i + 10));
        t.Post();
    }
    t.Close();
}

struct Recente {
    QString pasta;
    bool habilitado;
};

QVector<Recente> Recentes(TForm1* f)
{
    QVector<Recente> r;
    for (QAction* a : f->MenuRecentes()->actions())
        r.append({a->data().toString(), a->isEnabled()});
    return r;
}

TEST_F(Principal, DialogosPadraoTraduzidos)
{
    if (!QFile::exists(QStringLiteral("/usr/share/qt6/translations/qtbase_pt_BR.qm")))
        GTEST_SKIP() << "sem as traduções do Qt instaladas";
    // Os textos que o usuário via em inglês nos diálogos de arquivo e nas caixas.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nome do arquivo:"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salvar"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));

    // E no diálogo de arquivo de verdade que "Abrir Projeto" mostra.
    form->escolherArquivo = nullptr;
    QStringList textos;
    QObject guarda;
    int tentativas = 0;
    std::function<void()> ler = [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (++tentativas < 300)
                QTimer::singleShot(10, &guarda, ler);
            return;
        }
        for (QLabel* l : d->findChildren<QLabel*>())
            textos << l->text();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            textos << b->text();
        d->reject();
    };
    QTimer::singleShot(0, &guarda, ler);
    form->Abrir1Click();
    EXPECT_TRUE(textos.contains(QStringLiteral("Procurar em:"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Look in:")));
}

TEST_F(Principal, ProjetosRecentesEntreDuasPartidas)
{
    QTemporaryDir a, b, c;
    for (const QTemporaryDir* d : {&a, &b, &c})
        CriarProjetoVazio(d->path());
    EXPECT_TRUE(Recentes(form).isEmpty());
    EXPECT_FALSE(form->MenuRecentes()->menuAction()->isEnabled());
    EXPECT_EQ(form->MenuRecentes()->title(), QStringLiteral("  Projetos &recentes"));
    // Fica logo abaixo de "Salvar Projeto" no menu Arquivo.
    const QList<QAction*> arquivo = form->findChild<QMenu*>(QStringLiteral("Menu_1"))->actions();
    ASSERT_GE(arquivo.size(), 4);
    EXPECT_EQ(arquivo[2], form->Acao(QStringLiteral("Salvar1")));
    EXPECT_EQ(arquivo[3], form->MenuRecentes()->menuAction());

    // a, b, c e de novo a: o mais recente primeiro, sem repetir.
    for (const QTemporaryDir* d : {&a, &b, &c, &a}) {
        escolha = d->path() + QStringLiteral("/dadospec.DB");
        form->Abrir1Click();
    }
    const QString pa = QDir::cleanPath(a.path()), pb = QDir::cleanPath(b.path()), pc = QDir::cleanPath(c.path());
    ASSERT_EQ(Recentes(form).size(), 3);
    EXPECT_EQ(Recentes(form)[0].pasta, pa);
    EXPECT_EQ(Recentes(form)[1].pasta, pc);
    EXPECT_EQ(Recentes(form)[2].pasta, pb);
    EXPECT_EQ(form->MenuRecentes()->actions()[0]->text(), QStringLiteral("&1  ") + QDir::toNativeSeparators(pa));
    // O arquivo INI do usuário (TARVIK_HOME nos testes) guarda a lista e a pasta do diálogo.
    {
        QSettings s(QDir(qEnvironmentVariable("TARVIK_HOME")).filePath(QStringLiteral("tarvik.ini")),
                    QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("projetos/recentes")).toStringList(), QStringList({pa, pc, pb}));
        EXPECT_EQ(s.value(QStringLiteral("pastas/projeto")).toString(), pa);
    }

    // Segunda partida: o programa se fecha e abre de novo; c sumiu nesse meio tempo.
    form->close();
    sessao.reset();
    c.remove();
    sessao = IniciarTarvik({0});
    ASSERT_TRUE(sessao);
    form = sessao->Principal();
    form->escolherArquivo = [this](const TForm1::PedidoArquivo& p) {
        pedidos.append(p);
        return escolha;
    };
    form->show();
    const QVector<Recente> r = Recentes(form);
    ASSERT_EQ(r.size(), 3);
    EXPECT_TRUE(r[0].habilitado);
    EXPECT_FALSE(r[1].habilitado); // a pasta c não existe mais
    EXPECT_TRUE(r[2].habilitado);
    EXPECT_TRUE(form->MenuRecentes()->menuAction()->isEnabled());
    // O diálogo de projeto começa na pasta em que foi usado da última vez.
    pedidos.clear();
    escolha.clear();
    form->Abrir1Click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(QDir::cleanPath(pedidos[0].pasta), pa);

    // Escolher b abre o projeto como "Abrir Projeto", sem diálogo de arquivo.
    caixas.mostradas.clear();
    form->MenuRecentes()->actions()[2]->trigger();
    EXPECT_EQ(pedidos.size(), 1);
    const QString comSeparador = QDir::toNativeSeparators(pb) + QDir::separator();
    EXPECT_EQ(dm->tbDados.DatabaseName(), comSeparador);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + comSeparador);
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].texto, comSeparador);
    EXPECT_EQ(Recentes(form)[0].pasta, pb);

    // A pasta que sumiu não é aberta: mensagem e nada muda.
    caixas.mostradas.clear();
    form->AbrirRecente(pc);
    ASSERT_EQ(caixas.mostradas.size(), 1);
    EXPECT_EQ(caixas.mostradas[0].texto,
              QStringLiteral("A pasta do projeto não existe mais: ") + QDir::toNativeSeparators(pc));
    EXPECT_EQ(dm->tbDados.DatabaseName(), comSeparador);
}

TEST_F(Principal, RecentesGuardaOsOitoUltimos)
{
    QTemporaryDir raiz;
    QStringList pastas;
    for (int i = 0; i < 10; ++i) {
        // Acentos e espaço no nome: o arquivo INI guarda o caminho como é.
        pastas << raiz.path() + QStringLiteral("/Projeto São João & %1").arg(i);
        CriarProjetoVazio(pastas.last());
        escolha = pastas.last() + QStringLiteral("/Dados.db");
        form->Abrir1Click();
    }
    const QVector<Recente> r = Recentes(form);
    ASSERT_EQ(r.size(), preferencias::kMaximoRecentes);
    for (int i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].pasta, QDir::cleanPath(pastas[9 - i])) << i;
        EXPECT_TRUE(r[i].habilitado) << i;
    }
    // O "&" do nome não vira tecla de acesso no menu.
    EXPECT_TRUE(form->MenuRecentes()->actions()[0]->text().endsWith(QStringLiteral("João && 9")));
}

TEST_F(Principal, BarraDeEstadoSemProjetoEComProjeto)
{
    auto* estado = form->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_TRUE(estado);
    const QString instalacao = QDir::toNativeSeparators(PastaInstalacao());
    EXPECT_EQ(Estado(form), QStringLiteral("Nenhum projeto aberto: usando as tabelas da pasta de instalação (") +
                                instalacao + QStringLiteral(")  |  0 pontos de coordenadas, 0 distâncias"));
    // A legenda continua a da partida.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));

    QTemporaryDir pasta;
    CriarProjetoVazio(pasta.path());
    escolha = pasta.path() + QStringLiteral("/Dados.db");
    form->Abrir1Click();
    const QString prefixo = QStringLiteral("Projeto: ") + QDir::toNativeSeparators(QDir::cleanPath(pasta.path()));
    EXPECT_EQ(Estado(form), prefixo + QStringLiteral("  |  0 pontos de coordenadas, 0 distâncias"));

    // A tabela muda com a janela de entrada aberta; a contagem se refaz quando ela fecha.
    GravarPontos(1);
    Comando(QStringLiteral("Coordenadas1"));
    EXPECT_EQ(Estado(form), prefixo + QStringLiteral("  |  0 pontos de coordenadas, 0 distâncias"));
    form->FecharJanelasFilhas();
    EXPECT_EQ(Estado(form), prefixo + QStringLiteral("  |  1 ponto de coordenadas, 0 distâncias"));

    // Uma análise que roda até o fim aparece na barra, com as contagens.
    GravarPontos(8);
    Opcoes.TesteNormalidade = 1; // Jarque-Bera: sem o R
    Comando(QStringLiteral("DecretoLeiPosies1"));
    QWidget* calcula = form->Janela(QStringLiteral("TFcalcula"));
    ASSERT_TRUE(calcula);
    calcula->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("10000"));
    calcula->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1"));
    calcula->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    Opcoes = TOpcoes{};
    EXPECT_EQ(Estado(form), prefixo + QStringLiteral("  |  8 pontos de coordenadas, 0 distâncias  |  Última "
                                                     "análise: Decreto 89.817 - Planimetria"));

    // Uma análise recusada não conta como a última.
    Comando(QStringLiteral("DecretoLei1"));
    QWidget* altimetria = form->Janela(QStringLiteral("TFcalcaltimetrico"));
    ASSERT_TRUE(altimetria);
    altimetria->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); // sem equidistância
    EXPECT_TRUE(Estado(form).endsWith(QStringLiteral("Última análise: Decreto 89.817 - Planimetria")));

    // Outro projeto: a análise era do anterior.
    QTemporaryDir outra;
    CriarProjetoVazio(outra.path());
    escolha = outra.path() + QStringLiteral("/Dados.db");
    form->Abrir1Click();
    EXPECT_EQ(Estado(form), QStringLiteral("Projeto: ") + QDir::toNativeSeparators(QDir::cleanPath(outra.path())) +
                                QStringLiteral("  |  0 pontos de coordenadas, 0 distâncias"));
    // As dicas dos menus não apagam o rótulo.
    estado->showMessage(QStringLiteral("dica"));
    EXPECT_FALSE(Estado(form).isEmpty());
    dm->DefinirLocal(QStringLiteral("PEC"));
}

TEST_F(Principal, BarraDeEstadoDepoisDaImportacao)
{
    QTemporaryDir pasta;
    CriarProjetoVazio(pasta.path());
    escolha = pasta.path() + QStringLiteral("/Dados.db");
    form->Abrir1Click();
    Comando(QStringLiteral("Importa1"));
    QWidget* importa = form->Janela(QStringLiteral("TFimporta"));
    ASSERT_TRUE(importa && importa->isVisible());
    const QString arquivo = pasta.filePath(QStringLiteral("pontos.txt"));
    apoio::GravarArquivo(arquivo, "A1;x;1;2;3;4;5;6\r\nA2;y;1;2;3;4;5;6\r\nA3;z;1;2;3;4;5;6\r\n");
    importa->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(arquivo);
    importa->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_FALSE(importa->isVisible());
    EXPECT_TRUE(Estado(form).endsWith(QStringLiteral("3 pontos de coordenadas, 0 distâncias")))
        << Estado(form).toStdString();
    dm->DefinirLocal(QStringLiteral("PEC"));
}

} // namespace

namespace {

// Cada diálogo de arquivo abre na pasta em que foi usado da última vez, a sua própria.
TEST_F(Principal, DialogosDeArquivoLembramCadaUmASuaPasta)
{
    QTemporaryDir entrada, saida, relatorios;
    auto* importa = qobject_cast<TFimporta*>(form->Janela(QStringLiteral("TFimporta")));
    auto* exporta = qobject_cast<TFexporta*>(form->Janela(QStringLiteral("TFexporta")));
    ASSERT_TRUE(importa && exporta);
    QString vista;     // pasta em que o diálogo abriu
    int gravados = 0;  // relatórios gravados (um nome novo por vez: nenhum é substituído)
    QString escolhido; // arquivo "escolhido" nele
    auto escolha = [&](QFileDialog& d) {
        vista = QDir::cleanPath(d.directory().absolutePath());
        return escolhido;
    };
    importa->TrocarEscolha(escolha);
    exporta->TrocarEscolha(escolha);
    auto caminho = [](QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("Edit1")); };

    escolhido = entrada.filePath(QStringLiteral("pontos.txt"));
    importa->SpeedButton1Click();
    escolhido = saida.filePath(QStringLiteral("discrepancias.txt"));
    exporta->SpeedButton1Click();

    // Uma nova partida (caixas vazias): cada um volta à sua pasta.
    caminho(importa)->clear();
    caminho(exporta)->clear();
    escolhido.clear();
    importa->SpeedButton1Click();
    EXPECT_EQ(vista, QDir::cleanPath(entrada.path()));
    exporta->SpeedButton1Click();
    EXPECT_EQ(vista, QDir::cleanPath(saida.path()));
    // O caminho já digitado na caixa vale mais que a lembrança.
    caminho(importa)->setText(saida.filePath(QStringLiteral("outro.txt")));
    importa->SpeedButton1Click();
    EXPECT_EQ(vista, QDir::cleanPath(saida.path()));

    // Relatório: a pasta do último relatório gravado.
    const auto anteriorVisualizador = janela_relatorio::TrocarVisualizador([](const QString&) {});
    const auto anteriorEscolha = janela_relatorio::TrocarEscolha([&](QFileDialog& d) {
        vista = QDir::cleanPath(d.directory().absolutePath());
        return std::optional<janela_relatorio::EscolhaArquivo>(
            janela_relatorio::EscolhaArquivo{relatorios.filePath(QStringLiteral("relatorio%1").arg(++gravados))});
    });
    QDialog dialogo;
    std::unique_ptr<QFileDialog> gravar(janela_relatorio::CriarSaveDialog(&dialogo));
    janela_relatorio::GravarEAbrir(&dialogo, *gravar, [] { return QByteArray("{\\rtf1}"); });
    gravar->setDirectory(QDir::rootPath());
    janela_relatorio::GravarEAbrir(&dialogo, *gravar, [] { return QByteArray("{\\rtf1}"); });
    EXPECT_EQ(vista, QDir::cleanPath(relatorios.path()));
    janela_relatorio::TrocarEscolha(anteriorEscolha);
    janela_relatorio::TrocarVisualizador(anteriorVisualizador);

    // Pasta que sumiu não é usada.
    entrada.remove();
    EXPECT_TRUE(preferencias::PastaDoDialogo(preferencias::kDialogoImportacao).isEmpty());
    EXPECT_EQ(preferencias::PastaDoDialogo(preferencias::kDialogoExportacao), QDir::cleanPath(saida.path()));
}

} // namespace
