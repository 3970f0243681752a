// Uso típico do programa, de ponta a ponta, como um usuário novo faria: projeto novo pelo
// menu, importação do exemplo pelo diálogo, opções pelo diálogo, análise com o R de verdade,
// veredito na tela e relatório completo gravado. Os números esperados vêm de uma conta feita
// à parte sobre os arquivos de examples/ (decimais exatos arredondados a quatro casas, metade
// para o par, a cada armazenamento; W e p do shapiro.test rodado direto no R); nenhum deles
// foi copiado da saída do programa.
//
// Com TARVIK_CAPTURAS=<pasta> o mesmo fluxo grava as imagens das janelas de verdade nessa
// pasta (scripts/capturas.sh roda assim numa tela Xvfb para as imagens do README).
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVector>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "analysis/Ufigura.h"
#include "analysis/Ugraficos_comum.h"
#include "analysis/Ujanela_analise.h"
#include "app/Uprincipal.h"
#include "app/Umensagens.h"
#include "app/Upartida.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "entry/Ujanela_entrada.h"
#include "options/opcoes.h"
#include "report/Urelatorio_comum.h"
#include "report/resultados.h"
#include "report/rtf_legivel.h"

// Textos legíveis nas falhas.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kExemplos = QDir::cleanPath(QStringLiteral(TARVIK_DADOS_TESTE "/../../examples")) + QLatin1Char('/');
const QString kPrimeiraLinhaRtf =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}");
const QString kTracos = QString(115, QLatin1Char('-'));

QString T(Fixo4 v) { return TextoGeral(v); }

QStringList TextosPorClasse(const PorClasse& v)
{
    QStringList l;
    for (Fixo4 x : v)
        l << TextoGeral(x);
    return l;
}

class Fluxo : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kExemplos + QStringLiteral("ortoimagem_1-25000_40pontos.txt")));
        anteriorCaixas = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            caixas.append(p);
            return p.botoes == mensagens::Botoes::SimNao ? mensagens::Resposta::Sim : mensagens::Resposta::Ok;
        });
        anteriorEscolha = janela_relatorio::TrocarEscolha(
            [this](QFileDialog&) { return std::optional(janela_relatorio::EscolhaArquivo{relatorioEscolhido}); });
        anteriorVisualizador = janela_relatorio::TrocarVisualizador([this](const QString& c) { abertos.append(c); });
        // Cada teste é uma partida nova do programa: resultados zerados, opções do padrão.
        ZerarResultados();
        sessao = IniciarTarvik({0});
        ASSERT_TRUE(sessao);
        form = sessao->Principal();
        form->escolherArquivo = [this](const TForm1::PedidoArquivo&) { return projetoEscolhido; };
        form->resize(1180, 720);
        form->show();
        QApplication::processEvents();
        capturas = qEnvironmentVariable("TARVIK_CAPTURAS");
    }

    void TearDown() override
    {
        if (form)
            form->close();
        sessao.reset();
        QApplication::processEvents();
        janela_relatorio::TrocarVisualizador(anteriorVisualizador);
        janela_relatorio::TrocarEscolha(anteriorEscolha);
        mensagens::TrocarServico(anteriorCaixas);
    }

    template <class W = QWidget>
    W* Filho(QWidget* janela, const char* nome)
    {
        W* w = janela ? janela->findChild<W*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_TRUE(w) << nome;
        return w;
    }

    void Menu(const char* item)
    {
        QAction* a = form->Acao(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        QApplication::processEvents();
    }

    // Clique do mouse; caixas de marcar e botões de rádio são clicados sobre o indicador,
    // porque o meio de um botão esticado pelo leiaute fica fora da área que aceita o clique.
    static void Clicar(QAbstractButton* b)
    {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        const bool indicador = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, indicador ? QPoint(8, b->height() / 2) : QPoint());
        QApplication::processEvents();
    }

    // Tecla a tecla, como o teclado manda; acentos vão no texto do evento.
    static void Digitar(QWidget* w, const QString& texto)
    {
        ASSERT_TRUE(w);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        for (const QChar c : texto) {
            const int tecla = c.unicode() < 128 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &aperta);
            QApplication::sendEvent(w, &solta);
        }
        // O completador da lista editável não pode ter trocado o que foi digitado.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            EXPECT_EQ(c->currentText(), texto);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(e->text(), texto);
        }
    }

    void Capturar(QWidget* w, const char* nome)
    {
        if (capturas.isEmpty() || !w)
            return;
        QApplication::processEvents();
        const QString arquivo = QDir(capturas).filePath(QString::fromLatin1(nome) + QStringLiteral(".png"));
        EXPECT_TRUE(w->grab().save(arquivo, "PNG", 9)) << arquivo.toStdString();
    }

    // Última caixa mostrada, com o retorno de carro lido como quebra de linha.
    QString UltimaCaixa(mensagens::Tipo* tipo = nullptr) const
    {
        if (caixas.isEmpty())
            return {};
        if (tipo)
            *tipo = caixas.back().tipo;
        QString t = caixas.back().texto;
        return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    // "  &Novo Projeto" com a pasta temporária escolhida no diálogo de arquivo.
    void NovoProjeto()
    {
        ASSERT_TRUE(pasta.isValid());
        projetoEscolhido = pasta.filePath(QStringLiteral("Dados.db"));
        Menu("Novo1");
        const QString esperada = QDir::toNativeSeparators(pasta.path()) + QDir::separator();
        mensagens::Tipo tipo{};
        EXPECT_EQ(UltimaCaixa(&tipo), esperada);
        EXPECT_EQ(tipo, mensagens::Tipo::Informacao);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvik - Projeto: ") + esperada);
        for (const char* f : {"dadospec.DB", "dadospec.PX", "dadosnbr.DB", "dadosnbr.PX"})
            EXPECT_TRUE(QFile::exists(pasta.filePath(QString::fromLatin1(f)))) << f;
    }

    // "Importar dados de um arquivo": caminho digitado, tipo, separador ";" e estrutura 0.
    void Importar(const QString& exemplo, bool distancias, int pontos, const char* captura = nullptr)
    {
        const int antes = static_cast<int>(caixas.size());
        Menu("Importa1");
        QWidget* d = form->Janela(QStringLiteral("TFimporta"));
        ASSERT_TRUE(d && d->isVisible());
        Digitar(Filho(d, "Edit1"), kExemplos + exemplo);
        Clicar(Filho<QRadioButton>(d, distancias ? "RadioGroup1_1" : "RadioGroup1_0"));
        Filho<QComboBox>(d, "ComboBox1")->setCurrentIndex(0); // "; (ponto e vírgula)"
        auto* estrutura = Filho<QComboBox>(d, distancias ? "ComboBox3" : "ComboBox2");
        ASSERT_TRUE(estrutura->isVisible());
        estrutura->setCurrentIndex(0); // "ID, Descrição, ..., teste antes da referência"
        if (captura)
            Capturar(d, captura);
        Clicar(Filho<QPushButton>(d, "BitBtn1"));
        ASSERT_EQ(caixas.size(), antes + 1);
        mensagens::Tipo tipo{};
        EXPECT_EQ(UltimaCaixa(&tipo),
                  QStringLiteral("Arquivo carregado com sucesso!\n%1 pontos de controle verificados.").arg(pontos));
        EXPECT_EQ(tipo, mensagens::Tipo::Informacao);
        EXPECT_FALSE(d->isVisible());
    }

    // "&Opções" (modal): os controles são mudados com o diálogo aberto e "Aplicar" fecha.
    void DefinirOpcoes(const std::function<void(QWidget*)>& mudar, const char* captura = nullptr)
    {
        QWidget* d = form->Janela(QStringLiteral("TFopcoes"));
        ASSERT_TRUE(d);
        bool aplicado = false;
        QTimer::singleShot(0, d, [&] {
            if (d->isVisible()) {
                mudar(d);
                if (captura)
                    Capturar(d, captura);
                if (auto* b = d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    aplicado = true;
                }
            }
            if (d->isVisible()) // nunca deixa o teste preso no diálogo modal
                d->close();
        });
        Menu("Opes1");
        EXPECT_TRUE(aplicado);
        EXPECT_FALSE(d->isVisible());
    }

    // Nível do t de Student em "95%" e o teste de normalidade escolhido (0 = Jarque-Bera).
    void OpcoesDoFluxo(int testeNormalidade, const char* captura = nullptr)
    {
        DefinirOpcoes(
            [&](QWidget* d) {
                if (auto* abas = d->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
                    abas->setCurrentIndex(1); // "Testes Estatísticos"
                QApplication::processEvents();
                if (auto* t = d->findChild<QComboBox*>(QStringLiteral("ComboBox3")))
                    t->setCurrentIndex(t->findText(QStringLiteral("95%")));
                const QString botao = QStringLiteral("RadioGroup6_%1").arg(testeNormalidade);
                auto* r = d->findChild<QRadioButton*>(botao);
                Clicar(r);
                EXPECT_TRUE(r && r->isChecked()) << botao.toStdString();
            },
            captura);
        EXPECT_EQ(Opcoes.NivelTStudent, 3);
        EXPECT_EQ(Opcoes.TesteNormalidade, testeNormalidade + 1);
        // O resto fica no padrão: método Dalvek et al., RMS populacional, classe B de referência.
        EXPECT_EQ(Opcoes.Metodologia, 2);
        EXPECT_EQ(Opcoes.NivelShapiroWilk, 2);
        EXPECT_EQ(Opcoes.NivelJarqueBera, 2);
        EXPECT_EQ(Opcoes.NivelQuiQuadrado, 2);
        EXPECT_TRUE(Opcoes.ConsiderarNormalidade);
    }

    // Abre a análise pelo menu, digita as entradas e aperta "Calcular"; devolve a janela.
    QWidget* Calcular(const char* item, const char* classe, const std::function<void(QWidget*)>& digitar)
    {
        const QAction* a = form->Acao(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        if (!a || !a->isEnabled())
            return nullptr;
        Menu(item);
        QWidget* w = form->Janela(QString::fromLatin1(classe));
        EXPECT_TRUE(w && w->isVisible()) << classe;
        if (!w)
            return nullptr;
        digitar(w);
        const int antes = static_cast<int>(caixas.size());
        Clicar(Filho<QPushButton>(w, "BitBtn1"));
        EXPECT_EQ(caixas.size(), antes) << "a execução mostrou: " << UltimaCaixa().toStdString();
        return w;
    }

    QString Veredito(QWidget* w)
    {
        auto* l = Filho<QLabel>(w, "Label74");
        return l ? l->text() : QString();
    }

    // Relatório pelo diálogo: dados gerais digitados, tipo e análises marcadas, arquivo escolhido.
    QStringList Relatorio(const char* item, const char* classe, const QString& nome,
                          const std::function<void(QWidget*)>& marcar = {}, const char* captura = nullptr)
    {
        Menu(item);
        QWidget* d = form->Janela(QString::fromLatin1(classe));
        EXPECT_TRUE(d && d->isVisible()) << classe;
        if (!d)
            return {};
        Digitar(Filho(d, "Edit1"), produto);
        Digitar(Filho(d, "Edit2"), QStringLiteral("São José dos Campos - SP"));
        Digitar(Filho(d, "Edit3"), QStringLiteral("Eng. Cartógrafa Ana Lúcia"));
        Digitar(Filho(d, "Edit4"), QStringLiteral("12/03/2024"));
        if (marcar)
            marcar(d);
        if (captura)
            Capturar(d, captura);
        relatorioEscolhido = pasta.filePath(nome);
        const int antes = static_cast<int>(caixas.size());
        Clicar(Filho<QPushButton>(d, "BitBtn1"));
        EXPECT_EQ(caixas.size(), antes) << UltimaCaixa().toStdString();
        const QString arquivo = relatorioEscolhido + QStringLiteral(".rtf");
        EXPECT_EQ(abertos, QStringList{arquivo});
        EXPECT_FALSE(d->isVisible());
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "relatório não gravado: " << arquivo.toStdString();
            return {};
        }
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "linha sem CR LF";
        // As palavras de controle de leitura (paradas, réguas, títulos) fora: o resto é o de sempre.
        return DeCp1252(SemControlesDeLeitura(bytes)).split(QStringLiteral("\r\n"));
    }

    // Marca só a caixa 'k' (1 a 4) e o tipo "Completo".
    static std::function<void(QWidget*)> SoACaixa(int k)
    {
        return [k](QWidget* d) {
            auto* completo = d->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_1"));
            Clicar(completo);
            EXPECT_TRUE(completo && completo->isChecked());
            for (int i = 1; i <= 4; ++i) {
                auto* c = d->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(i));
                ASSERT_TRUE(c);
                EXPECT_EQ(c->isEnabled(), i == k) << "CheckBox" << i;
                if (c->isEnabled() && c->isChecked() != (i == k))
                    Clicar(c);
                EXPECT_EQ(c->isChecked(), i == k) << "CheckBox" << i;
            }
        };
    }

    // Começo e fim comuns aos relatórios: cabeçalho RTF e linhas de fechamento.
    static void ConferirMoldura(const QStringList& l)
    {
        // Toda linha termina em CR LF, também a vazia depois de "}": o arquivo acaba em
        // "}\r\n\r\n" e a divisão deixa dois textos vazios no fim.
        ASSERT_GE(l.size(), 30);
        EXPECT_EQ(l.first(), kPrimeiraLinhaRtf);
        EXPECT_EQ(l[l.size() - 5], QStringLiteral("\\par ") + kTracos + QStringLiteral("\\par"));
        EXPECT_EQ(l[l.size() - 4], QStringLiteral("\\par"));
        EXPECT_EQ(l[l.size() - 3], QStringLiteral("}"));
        EXPECT_EQ(l[l.size() - 2], QString());
        EXPECT_EQ(l.back(), QString());
    }

    static bool Tem(const QStringList& l, const QString& linha) { return l.contains(linha); }

    QVector<mensagens::Pedido> caixas;
    QStringList abertos;
    QTemporaryDir pasta;
    QString projetoEscolhido;
    QString relatorioEscolhido;
    QString capturas;
    const QString produto = QStringLiteral("Ortoimagem Vale do Paraíba");
    std::unique_ptr<SessaoTarvik> sessao;
    TForm1* form = nullptr;
    mensagens::Servico anteriorCaixas;
    janela_relatorio::Escolha anteriorEscolha;
    janela_relatorio::Visualizador anteriorVisualizador;
};

// Ortoimagem 1:25 000, 40 pontos, área de estudo de 100 km² (a do gerador dos exemplos),
// Shapiro-Wilk pelo R e t de Student a 95 %.
TEST_F(Fluxo, DecretoPlanimetriaDoProjetoNovoAoRelatorio)
{
    NovoProjeto();
    Importar(QStringLiteral("ortoimagem_1-25000_40pontos.txt"), false, 40, "02-importar");

    // Os pontos importados aparecem na tabela de coordenadas.
    Menu("Coordenadas1");
    auto* entrada = qobject_cast<JanelaEntrada*>(form->Janela(QStringLiteral("TFentrada")));
    ASSERT_TRUE(entrada);
    ASSERT_EQ(entrada->Modelo()->rowCount(), 40);
    EXPECT_EQ(entrada->Modelo()->index(0, 0).data().toString(), QStringLiteral("P01"));
    EXPECT_EQ(entrada->Modelo()->index(0, 1).data().toString(), QStringLiteral("Canto de edificação"));
    Capturar(form, "01-pontos");

    OpcoesDoFluxo(1, "03-opcoes");

    QWidget* w = Calcular("DecretoLeiPosies1", "TFcalcula", [&](QWidget* j) {
        Digitar(Filho(j, "ComboBox1"), QStringLiteral("25000"));
        Digitar(Filho(j, "Edit1"), QStringLiteral("100"));
        EXPECT_EQ(Filho<QComboBox>(j, "ComboBox2")->currentText(), QStringLiteral("km²"));
    });
    ASSERT_TRUE(w);
    // p do Shapiro-Wilk de E = 0,0479 < 0,05: amostra não normal, t "Inconclusivo"; a média
    // direcional (variância circular 0,7297 ≥ 0,5) não acusa tendência; 100 % dos resultantes
    // dentro do PEC da classe A (7 m) e RMS 2,6898 ≤ EP 4,25 m.
    EXPECT_EQ(Veredito(w), QStringLiteral("Produto Acurado para a Classe A na escala 1/25000"));
    EXPECT_EQ(Filho<QLabel>(w, "Label43")->text(), QStringLiteral("[Metodologia Dalvek et al. (2016)]"));
    Capturar(form, "04-planimetria");
    // As grades mostram o mesmo: classificação da classe A e estatísticas de E.
    auto* g5 = Filho<QTableWidget>(w, "StringGrid5");
    ASSERT_TRUE(g5);
    EXPECT_EQ(janela_analise::TextoCelula(g5, 4, 1), QStringLiteral("100,000"));
    EXPECT_EQ(janela_analise::TextoCelula(g5, 5, 1), QStringLiteral("Passou"));
    EXPECT_EQ(janela_analise::TextoCelula(g5, 6, 1), QStringLiteral("Aprovado"));
    auto* g4 = Filho<QTableWidget>(w, "StringGrid4");
    ASSERT_TRUE(g4);
    EXPECT_EQ(janela_analise::TextoCelula(g4, 1, 1), QStringLiteral("40"));
    EXPECT_EQ(janela_analise::TextoCelula(g4, 3, 5), QStringLiteral("2,6898"));

    // "   Gráfico das discrepâncias" da página "Tendência": E, N e resultante de cada ponto.
    Filho<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
    QApplication::processEvents();
    Clicar(Filho<QPushButton>(w, "BitBtn2"));
    auto* grafico = w->findChild<graficos::JanelaGrafico*>();
    ASSERT_TRUE(grafico && grafico->isVisible());
    ASSERT_TRUE(grafico->Grafico());
    EXPECT_EQ(grafico->Grafico()->QuantidadeSeries(), 3);
    EXPECT_EQ(grafico->Grafico()->QuantidadeBarras(), 40);
    ASSERT_TRUE(grafico->Grafico()->Conjunto(2));
    EXPECT_DOUBLE_EQ(grafico->Grafico()->Conjunto(2)->at(39), 3.5983); // resultante de P40
    EXPECT_DOUBLE_EQ(grafico->Grafico()->Conjunto(1)->at(0), 0.303);   // dN de P01
    // Mais larga que a inicial: no tamanho inicial o eixo perde os rótulos P01 e P40 e põe os
    // outros entre os grupos de barras.
    grafico->resize(1000, 560);
    Capturar(grafico, "06-grafico");
    grafico->close();

    // "Gráficos" > "Mapa dos resíduos": os 40 pontos na posição de referência, uma seta cada.
    auto* botao = Filho<QPushButton>(w, "BtnGraficos");
    ASSERT_TRUE(botao->isEnabled());
    QMetaObject::invokeMethod(botao->menu(), "aboutToShow");
    auto* mapa = botao->menu()->findChild<QAction*>(QStringLiteral("AcaoFigura_mapa"));
    ASSERT_TRUE(mapa && mapa->isEnabled());
    mapa->trigger();
    auto* figura = w->findChild<janela_figura::TFfigura*>();
    ASSERT_TRUE(figura && figura->isVisible());
    ASSERT_FALSE(figura->Area()->Vista().paineis.isEmpty());
    EXPECT_EQ(figura->Area()->Vista().paineis[0].setas.size(), 40);
    figura->resize(1000, 640);
    QApplication::processEvents();
    Capturar(figura, "07-mapa");
    figura->close();

    const TResultadoDecretoPlanimetria& r = ResultadoDecretoPlanimetria;
    EXPECT_TRUE(r.Executada);
    EXPECT_EQ(r.PontosInseridos, 40);
    EXPECT_EQ(r.PontosExcluidos, 0);
    EXPECT_EQ(r.OutliersDetectados, 0); // maior resultante 4,9578 m, limite 3 × 7,5 m
    EXPECT_EQ(T(r.LimiteOutlier), QStringLiteral("22,5"));
    EXPECT_EQ(T(r.Escala), QStringLiteral("25000"));
    EXPECT_EQ(T(r.Area), QStringLiteral("100000000"));
    // 0,506 / 40 = 0,01265 é empate em decimal, mas a conta é em precisão estendida, onde
    // 0,506 fica um pouco acima: 0,0127.
    EXPECT_EQ(T(r.Media_E), QStringLiteral("0,0127"));
    EXPECT_EQ(T(r.Media_N), QStringLiteral("-0,6089"));
    EXPECT_EQ(T(r.Media_Abs), QStringLiteral("2,429"));
    EXPECT_EQ(T(r.DesvPad_E), QStringLiteral("1,9456"));
    EXPECT_EQ(T(r.DesvPad_N), QStringLiteral("1,8041"));
    EXPECT_EQ(T(r.DesvPad_Abs), QStringLiteral("1,1702"));
    EXPECT_EQ(T(r.Rms_E), QStringLiteral("1,9212"));
    EXPECT_EQ(T(r.Rms_N), QStringLiteral("1,8826"));
    EXPECT_EQ(T(r.Rms_Abs), QStringLiteral("2,6898"));
    // R: W = 0.94418, p-value = 0.04792; W = 0.95122, p-value = 0.08353; W = 0.95423, p-value = 0.1061.
    EXPECT_EQ(T(r.ShapiroW_E), QStringLiteral("0,9442"));
    EXPECT_EQ(T(r.ShapiroP_E), QStringLiteral("0,0479"));
    EXPECT_EQ(T(r.ShapiroW_N), QStringLiteral("0,9512"));
    EXPECT_EQ(T(r.ShapiroP_N), QStringLiteral("0,0835"));
    EXPECT_EQ(T(r.ShapiroW_2D), QStringLiteral("0,9542"));
    EXPECT_EQ(T(r.ShapiroP_2D), QStringLiteral("0,1061"));
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra NÃO Normal"));
    // t tab a 95 % para ν = 39: 2,0423 + (2,021 − 2,0423) × 9/10 = 2,02313.
    EXPECT_EQ(T(r.TCalc_E), QStringLiteral("0,0413"));
    EXPECT_EQ(T(r.TCalc_N), QStringLiteral("-2,1346"));
    EXPECT_EQ(T(r.TTab), QStringLiteral("2,0231"));
    EXPECT_EQ(r.ResultadoTStudent, QStringLiteral("Inconclusivo"));
    // Qui-quadrado com σ = EP por coordenada (EP/√2) de cada classe; χ² tab a 90 % para
    // ν = 39: 40,3 + (51,8 − 40,3) × 9/10.
    EXPECT_EQ(TextosPorClasse(r.QuiCalc_E), (QStringList{QStringLiteral("16,3465"), QStringLiteral("5,249"),
                                                         QStringLiteral("1,8897"), QStringLiteral("1,3123")}));
    EXPECT_EQ(TextosPorClasse(r.QuiCalc_N), (QStringList{QStringLiteral("14,0553"), QStringLiteral("4,5133"),
                                                         QStringLiteral("1,6248"), QStringLiteral("1,1283")}));
    EXPECT_EQ(T(r.QuiTab), QStringLiteral("50,65"));
    EXPECT_EQ(r.ClasseQuiQuadrado, QStringLiteral("Inconclusivo"));
    EXPECT_EQ(T(r.MediaDirecional), QStringLiteral("160,1981"));
    EXPECT_EQ(T(r.VarianciaCircular), QStringLiteral("0,7297"));
    EXPECT_EQ(r.ResultadoDirecional, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(r.ResultadoTendencia, QStringLiteral("Não há Tendência"));
    // Vizinho mais próximo sobre as coordenadas de referência, A = 10⁸ m².
    EXPECT_EQ(T(r.VizinhoR[0]), QStringLiteral("1,1244"));
    EXPECT_EQ(T(r.VizinhoR[1]), QStringLiteral("1,1454"));
    EXPECT_EQ(T(r.VizinhoR[2]), QStringLiteral("1,1882"));
    EXPECT_EQ(T(r.VizinhoZcalc[0]), QStringLiteral("1,5048"));
    EXPECT_EQ(T(r.VizinhoZcalc[1]), QStringLiteral("2,5333"));
    EXPECT_EQ(T(r.VizinhoZcalc[2]), QStringLiteral("4,0471"));
    EXPECT_EQ(T(r.VizinhoZtab), QStringLiteral("1,96"));
    for (const QString& p : r.VizinhoPadrao)
        EXPECT_EQ(p, QStringLiteral("Resultado = Padrão DISPERSO"));
    EXPECT_EQ(r.VizinhoSignificancia[0], QStringLiteral("(NÃO é significativo estatisticamente)"));
    EXPECT_EQ(r.VizinhoSignificancia[1], QStringLiteral("(significativo estatisticamente)"));
    EXPECT_EQ(r.VizinhoSignificancia[2], QStringLiteral("(significativo estatisticamente)"));
    EXPECT_EQ(TextosPorClasse(r.Pec),
              (QStringList{QStringLiteral("7"), QStringLiteral("12,5"), QStringLiteral("20"), QStringLiteral("25")}));
    EXPECT_EQ(TextosPorClasse(r.Ep), (QStringList{QStringLiteral("4,25"), QStringLiteral("7,5"), QStringLiteral("12,5"),
                                                  QStringLiteral("15")}));
    EXPECT_EQ(r.ClassePec, QStringLiteral("Classe A"));

    const QStringList l =
        Relatorio("Exibir1", "TFrelatorio", QStringLiteral("planimetria"), SoACaixa(1), "05-relatorio");
    ConferirMoldura(l);
    EXPECT_EQ(l.value(5), QStringLiteral("\\b0\\fs22 (completo)\\par"));
    EXPECT_TRUE(Tem(l, QStringLiteral("\\pard\\sl240\\slmult1\\qj Produto:  ") + produto + QStringLiteral("\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("O produto \"") + produto +
                           QStringLiteral("\", \\b É ACURADO \\b0 para a escala de \\b 1/25000\\b0 . O resultado do "
                                          "PEC-PCD foi \"\\b Classe A\\b0 \", de acordo com o Decreto n. 89.817 de 20 "
                                          "de junho de 1984, que regulamenta as normas cartográficas brasileiras, "
                                          "aliada às tolerâncias da ET-CQDG.\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("Pontos de checagem utilizados: 40\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("RMS das discrepâncias (m): 2,6898\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("\\tab PEC= 7\\tab EP= 4,25 \\par")));
    // Última linha da tabela de discrepâncias: P40 com dE = 1,620, dN = −3,213, √(dE² + dN²).
    EXPECT_EQ(l.value(l.size() - 6), QStringLiteral("\\tab P40\\tab 1,62\\tab -3,213\\tab 3,5983 \\par"));

    // O que a análise gravou fica no projeto: reaberto do disco por "Abrir Projeto", P40
    // traz a resultante e o azimute (dE = 1,62 e dN = −3,213: rumo sudeste, entre 90 e 180 graus).
    projetoEscolhido = pasta.filePath(QStringLiteral("dadospec.DB"));
    Menu("Abrir1");
    dm->tbDados.Open();
    dm->tbDados.Last();
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Ponto")), QStringLiteral("P40"));
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Residuo_Abs")), QStringLiteral("3,5983"));
    EXPECT_EQ(dm->tbDados.AsString(QStringLiteral("Azimute")), QStringLiteral("153,2427"));
    dm->tbDados.Close();
}

// Modelo de elevação, 30 pontos, equidistância de 5 m, Jarque-Bera e t de Student a 95 %.
TEST_F(Fluxo, DecretoAltimetriaComJarqueBera)
{
    NovoProjeto();
    Importar(QStringLiteral("altimetria_equidistancia-5m_30pontos.txt"), false, 30);
    OpcoesDoFluxo(0);

    QWidget* w = Calcular("DecretoLei1", "TFcalcaltimetrico",
                          [&](QWidget* j) { Digitar(Filho(j, "ComboBox1"), QStringLiteral("5")); });
    ASSERT_TRUE(w);
    // Classe B (96,7 % dentro de 2,5 m e RMS 0,914 ≤ 1,6667), mas t = 3,1704 > 2,0452
    // (t a 95 % para ν = 29): tendencioso, e a amostra é normal, então não há "Inconclusivo".
    EXPECT_EQ(Veredito(w), QStringLiteral("Produto Não Acurado"));

    const TResultadoDecretoAltimetria& r = ResultadoDecretoAltimetria;
    EXPECT_TRUE(r.Executada);
    EXPECT_EQ(T(r.Equidistancia), QStringLiteral("5"));
    EXPECT_EQ(r.PontosInseridos, 30);
    EXPECT_EQ(r.PontosExcluidos, 0);
    EXPECT_EQ(r.OutliersDetectados, 0);
    EXPECT_EQ(T(r.LimiteOutlier), QStringLiteral("5,0001")); // 3 × EP da classe B (1,6667)
    EXPECT_EQ(T(r.Media_H), QStringLiteral("0,4637"));
    EXPECT_EQ(T(r.DesvPad_H), QStringLiteral("0,8011"));
    EXPECT_EQ(T(r.Rms_H), QStringLiteral("0,914"));
    // Assimetria 0,595 e curtose 2,7678 (momentos somados em quatro casas): 30 × (0,595²/6 + 0,2322²/24).
    EXPECT_EQ(T(r.JarqueBera_H), QStringLiteral("1,8375"));
    EXPECT_EQ(T(r.JarqueBeraTab), QStringLiteral("3,71"));
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(T(r.TCalc_H), QStringLiteral("3,1704"));
    EXPECT_EQ(T(r.TTab), QStringLiteral("2,0452"));
    EXPECT_EQ(r.ResultadoTStudent, QStringLiteral("Tendencioso"));
    EXPECT_EQ(r.ResultadoTendencia, QStringLiteral("Tendencioso"));
    EXPECT_EQ(TextosPorClasse(r.QuiCalc_H), (QStringList{QStringLiteral("26,8021"), QStringLiteral("6,6997"),
                                                         QStringLiteral("4,6528"), QStringLiteral("2,9778")}));
    EXPECT_EQ(T(r.QuiTab), QStringLiteral("39,1")); // χ² a 90 % para ν = 29, três algarismos
    EXPECT_EQ(r.ClasseQuiQuadrado, QStringLiteral("Classe A"));
    EXPECT_EQ(TextosPorClasse(r.Pec), (QStringList{QStringLiteral("1,35"), QStringLiteral("2,5"), QStringLiteral("3"),
                                                   QStringLiteral("3,75")}));
    EXPECT_EQ(TextosPorClasse(r.Ep), (QStringList{QStringLiteral("0,8333"), QStringLiteral("1,6667"),
                                                  QStringLiteral("2"), QStringLiteral("2,5")}));
    EXPECT_EQ(r.ClassePec, QStringLiteral("Classe B"));

    const QStringList l = Relatorio("Exibir1", "TFrelatorio", QStringLiteral("altimetria"), SoACaixa(2));
    ConferirMoldura(l);
    EXPECT_EQ(l.value(5), QStringLiteral("\\b0\\fs22 (completo)\\par"));
    EXPECT_TRUE(Tem(l, QStringLiteral("O produto \"") + produto +
                           QStringLiteral("\", \\b NÃO É ACURADO \\b0 para a equidistância vertical de \\b 5 m\\b0 . O "
                                          "resultado do PEC-PCD foi \"\\b Classe B\\b0 \", de acordo com o Decreto n. "
                                          "89.817 de 20 de junho de 1984, que regulamenta as normas cartográficas "
                                          "brasileiras, aliada às tolerâncias da ET-CQDG.\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("RMS das discrepâncias (m): 0,914\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("\\tab Bcalc(h)= 1,8375\\tab Btab= 3,71\\par")));
    EXPECT_EQ(l.value(l.size() - 6), QStringLiteral("\\tab H30\\tab -0,294 \\par")); // 1082,355 − 1082,649
}

// Levantamento 1:1 000 conferido por 25 distâncias, K = 1,0, Shapiro-Wilk pelo R.
TEST_F(Fluxo, NbrPlanimetriaDasDistancias)
{
    NovoProjeto();
    Importar(QStringLiteral("nbr13133_1-1000_25distancias.txt"), true, 25);
    OpcoesDoFluxo(1);
    EXPECT_EQ(T(Opcoes.CoeficienteK), QStringLiteral("1"));

    QWidget* w = Calcular("NBRdistncias1", "TFcalcula_dist",
                          [&](QWidget* j) { Digitar(Filho(j, "ComboBox1"), QStringLiteral("1000")); });
    ASSERT_TRUE(w);
    // 100 % das |Di| ≤ PEP 0,4935 m e RMS 0,1357 ≤ ma 0,3 m; t = 0,7148 ≤ 2,0639 (95 %, ν = 24);
    // W = 0.94782, p-value = 0.2238 no R: normal.
    EXPECT_EQ(Veredito(w), QStringLiteral("Produto Acurado\nAprovado para a escala 1/1000"));

    const TResultadoNbrPlanimetria& r = ResultadoNbrPlanimetria;
    EXPECT_TRUE(r.Executada);
    EXPECT_EQ(T(r.Valor), QStringLiteral("1000"));
    EXPECT_EQ(T(r.Ma), QStringLiteral("0,3"));
    EXPECT_EQ(T(r.Tolerancia), QStringLiteral("0,4935"));
    EXPECT_EQ(r.PontosInseridos, 25);
    EXPECT_EQ(r.PontosExcluidos, 0);
    EXPECT_EQ(r.OutliersDetectados, 0);
    EXPECT_EQ(T(r.LimiteOutlier), QStringLiteral("0,9"));
    EXPECT_EQ(T(r.Media), QStringLiteral("0,0192"));
    EXPECT_EQ(T(r.DesvPad), QStringLiteral("0,1343"));
    EXPECT_EQ(T(r.Rms), QStringLiteral("0,1357")); // divisor n − 1
    EXPECT_EQ(T(r.ShapiroW), QStringLiteral("0,9478"));
    EXPECT_EQ(T(r.ShapiroP), QStringLiteral("0,2238"));
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(T(r.TCalc), QStringLiteral("0,7148"));
    EXPECT_EQ(T(r.TTab), QStringLiteral("2,0639"));
    EXPECT_EQ(r.ResultadoTStudent, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(r.ResultadoTendencia, QStringLiteral("Não há Tendência"));
    EXPECT_EQ(T(r.QuiCalc), QStringLiteral("4,8097")); // 24 × 0,1343² / 0,3²
    EXPECT_EQ(T(r.QuiTab), QStringLiteral("33,1"));
    EXPECT_EQ(r.ResultadoQuiQuadrado, QStringLiteral("Aprovado"));
    EXPECT_EQ(r.ResultadoNbr, QStringLiteral("Aprovado"));

    const QStringList l = Relatorio("Exibir1", "TFrelatorio", QStringLiteral("nbr"), SoACaixa(3));
    ConferirMoldura(l);
    EXPECT_TRUE(Tem(l, QStringLiteral("O produto \"") + produto +
                           QStringLiteral("\" \\b É ACURADO \\b0 para a escala de \\b 1/1000\\b0. O resultado da "
                                          "inspeção topográfica foi \"\\b Aprovado\\b0 \", de acordo com a norma ABNT "
                                          "NBR 13.133 de 1994, que normatiza a execução e inspeção de levantamentos "
                                          "topográficos no Brasil.\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("Distâncias de checagem utilizadas: 25\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("RMS das discrepâncias (m): 0,1357\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("\\tab ma: 0,3\\tab PEP: 0,4935 \\par")));
    EXPECT_EQ(l.value(l.size() - 6), QStringLiteral("\\tab D25\\tab 0,072 \\par"));
}

// Vértices de imóvel rural, 30 pontos: Shapiro-Wilk a 95 % e t a 90 % sempre, qualquer que
// seja a opção.
TEST_F(Fluxo, IncraComRelatorioProprio)
{
    NovoProjeto();
    Importar(QStringLiteral("incra_30vertices.txt"), false, 30);
    OpcoesDoFluxo(0); // Jarque-Bera e t a 95 % nas opções: o INCRA não os usa

    QWidget* w = Calcular("INCRA1", "TFincra", [](QWidget*) {});
    ASSERT_TRUE(w);
    // Maior resultante 0,3596 m ≤ 0,5 m; |t E| = 1,6892 ≤ 1,6991 (90 %, ν = 29); p de E e N ≥ 0,05.
    EXPECT_EQ(Veredito(w), QStringLiteral("O produto ATENDE aos critérios de avaliação da\n"
                                          "acurácia posicional absoluta para vértices situados\n"
                                          "em Limite Artificial, de acordo com os critérios \n"
                                          "expostos no manual de posicionamento do INCRA"));
    EXPECT_EQ(Opcoes.NivelTStudent, 2);

    const TResultadoIncra& r = ResultadoIncra;
    EXPECT_TRUE(r.Executada);
    EXPECT_EQ(r.PontosInseridos, 30);
    EXPECT_EQ(T(r.Media_E), QStringLiteral("-0,0297"));
    EXPECT_EQ(T(r.Media_N), QStringLiteral("-0,0047"));
    EXPECT_EQ(T(r.Media_2D), QStringLiteral("0,1318"));
    EXPECT_EQ(T(r.DesvPad_E), QStringLiteral("0,0963"));
    EXPECT_EQ(T(r.DesvPad_N), QStringLiteral("0,1224"));
    EXPECT_EQ(T(r.DesvPad_2D), QStringLiteral("0,0849"));
    EXPECT_EQ(T(r.Rms_E), QStringLiteral("0,0991"));
    EXPECT_EQ(T(r.Rms_N), QStringLiteral("0,1204"));
    EXPECT_EQ(T(r.Rms_2D), QStringLiteral("0,156"));
    EXPECT_EQ(T(r.Max_E), QStringLiteral("0,17"));
    EXPECT_EQ(T(r.Max_N), QStringLiteral("0,178"));
    EXPECT_EQ(T(r.Max_2D), QStringLiteral("0,3596"));
    EXPECT_EQ(T(r.Min_E), QStringLiteral("-0,318"));
    EXPECT_EQ(T(r.Min_N), QStringLiteral("-0,285"));
    EXPECT_EQ(T(r.Min_2D), QStringLiteral("0,0273"));
    // R: W = 0.96729, p-value = 0.468; W = 0.95399, p-value = 0.2159; W = 0.89959, p-value = 0.008205.
    EXPECT_EQ(T(r.ShapiroW_E), QStringLiteral("0,9673"));
    EXPECT_EQ(T(r.ShapiroP_E), QStringLiteral("0,468"));
    EXPECT_EQ(T(r.ShapiroW_N), QStringLiteral("0,954"));
    EXPECT_EQ(T(r.ShapiroP_N), QStringLiteral("0,2159"));
    EXPECT_EQ(T(r.ShapiroW_2D), QStringLiteral("0,8996"));
    EXPECT_EQ(T(r.ShapiroP_2D), QStringLiteral("0,0082"));
    EXPECT_EQ(r.ResultadoNormalidade, QStringLiteral("Amostra Normal"));
    EXPECT_EQ(T(r.TCalc_E), QStringLiteral("-1,6892"));
    EXPECT_EQ(T(r.TCalc_N), QStringLiteral("-0,2103"));
    EXPECT_EQ(T(r.TTab), QStringLiteral("1,6991"));
    EXPECT_EQ(r.ResultadoTendencia, QStringLiteral("Não Tendencioso"));
    EXPECT_EQ(r.TipoLimite, QStringLiteral("Limite Artificial"));

    const QStringList l = Relatorio("INCRAGeorreferenciamento1", "TFrelatorio_incra", QStringLiteral("incra"));
    ConferirMoldura(l);
    // Com um espaço depois de \\b: colado, o leitor de RTF tomaria "\\bLimite" por palavra de controle.
    EXPECT_TRUE(Tem(l, QStringLiteral("O produto \"") + produto +
                           QStringLiteral("\" é \\b ACURADO \\b0 para o tipo de limite \"\\b Limite Artificial\\b0\" . "
                                          "Todos os pontos de checagem apresentaram discrepâncias posicionais "
                                          "planimétricas inferiores ou iguais à tolerância posicional para o tipo de "
                                          "limite. \\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("RMS das discrepâncias (m): 0,156\\par")));
    EXPECT_TRUE(Tem(l, QStringLiteral("\\tab ttab= 1,6991\\par")));
    EXPECT_EQ(l.value(l.size() - 6), QStringLiteral("\\tab V030\\tab -0,111\\tab -0,109\\tab 0,1556 \\par"));
}

} // namespace
