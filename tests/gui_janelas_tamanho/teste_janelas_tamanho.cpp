// Todas as janelas cabem numa tela pequena (1024×600, e portanto 1600×1000 em escala 1,5) e
// numa grande (1600×1000): a janela aceita o tamanho, nenhum controle à vista cobre um irmão,
// nenhum sai do pai (o que sai fica cortado) e todo rótulo mostra o texto inteiro. Cada página
// de cada conjunto de páginas é visitada; as janelas de análise, depois de uma execução sobre
// um projeto pequeno, com as grades e os rótulos já escritos pela lógica.
#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRubberBand>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include "app/Uprincipal.h"
#include "app/Usplash.h"
#include "app/Umensagens.h"
#include "app/Upartida.h"
#include "data/Tdm.h"
#include "options/opcoes.h"
#include "report/resultados.h"

namespace {

struct Tamanho {
    int largura, altura;
};
const Tamanho kTamanhos[] = {{1024, 600}, {1600, 1000}};

QString Nome(const QWidget* w)
{
    const QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return n;
}

QString Caminho(const QWidget* w, const QWidget* raiz)
{
    QStringList partes;
    for (const QWidget* p = w; p && p != raiz; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            partes.prepend(p->objectName());
    partes.prepend(Nome(raiz));
    if (w->objectName().isEmpty())
        partes.append(QString::fromLatin1(w->metaObject()->className()));
    return partes.join(QLatin1Char('/'));
}

QString Ret(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controles inteiros, cujos filhos são a sua própria montagem (não se olha dentro deles).
bool Folha(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w) || qobject_cast<const QMdiArea*>(w))
        return false;
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QSplitterHandle*>(w);
}

// Peças do Qt que existem para ficar por cima (ou fora) dos outros.
bool Ignorado(const QWidget* w)
{
    return w->isWindow() || qobject_cast<const QRubberBand*>(w) || qobject_cast<const QSizeGrip*>(w) ||
           qobject_cast<const QFocusFrame*>(w);
}

// Filhos à vista de um contêiner, com as áreas de rolagem e de janelas trocadas pelo que
// mostram: o conteúdo da rolagem (que pode passar da parte visível) e as molduras das filhas.
QList<QWidget*> FilhosVisiveis(QWidget* w)
{
    QList<QWidget*> r;
    if (auto* s = qobject_cast<QScrollArea*>(w)) {
        if (s->widget() && s->widget()->isVisible())
            r << s->widget();
        return r;
    }
    if (auto* a = qobject_cast<QMdiArea*>(w)) {
        for (QMdiSubWindow* s : a->subWindowList())
            if (s->isVisible())
                r << s;
        return r;
    }
    if (auto* s = qobject_cast<QMdiSubWindow*>(w)) {
        if (s->widget() && s->widget()->isVisible())
            r << s->widget();
        return r;
    }
    for (QObject* o : w->children())
        if (auto* f = qobject_cast<QWidget*>(o); f && f->isVisible() && !Ignorado(f))
            r << f;
    return r;
}

// Retângulo em que os filhos de 'w' precisam caber.
QRect AreaDoPai(QWidget* w)
{
    if (auto* a = qobject_cast<QMdiArea*>(w))
        return a->viewport()->rect();
    if (auto* s = qobject_cast<QMdiSubWindow*>(w))
        return s->contentsRect();
    if (auto* s = qobject_cast<QScrollArea*>(w))
        return s->widget() ? QRect(QPoint(0, 0), s->widget()->size()) : QRect();
    return w->rect();
}

void VerificarRotulo(const QLabel* l, const QWidget* raiz, QStringList& falhas)
{
    if (l->text().isEmpty())
        return;
    const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap()) {
        const int precisa = l->heightForWidth(l->width());
        if (precisa > l->height())
            falhas << QStringLiteral("%1: texto de %2 px de altura num rótulo de %3")
                          .arg(Caminho(l, raiz))
                          .arg(precisa)
                          .arg(l->height());
        return;
    }
    int largura = 0, altura = 0;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        d.setDocumentMargin(0);
        d.setHtml(l->text());
        largura = qCeil(d.idealWidth());
        altura = qCeil(d.size().height());
    } else {
        const QFontMetrics fm = l->fontMetrics();
        const QStringList linhas = l->text().split(QLatin1Char('\n'));
        for (const QString& linha : linhas)
            largura = qMax(largura, fm.horizontalAdvance(linha));
        altura = fm.height() + (linhas.size() - 1) * fm.lineSpacing();
    }
    if (largura > area.width() || altura > area.height())
        falhas << QStringLiteral("%1 \"%2\": texto de %3×%4 px num rótulo de %5×%6")
                      .arg(Caminho(l, raiz), l->text().left(40))
                      .arg(largura)
                      .arg(altura)
                      .arg(area.width())
                      .arg(area.height());
}

// Painel sem leiaute e sem fundo próprio: só agrupa controles de posição fixa e não desenha
// nada; o que conta são os controles dentro dele, no lugar em que aparecem.
bool Agrupador(const QWidget* w)
{
    return w->metaObject() == &QWidget::staticMetaObject && !w->layout() && !w->autoFillBackground();
}

struct Peca {
    QWidget* w;
    QRect lugar; // no contêiner percorrido
};

// Peças à vista de 'w', com os agrupadores trocados pelo seu conteúdo; o conteúdo que sai do
// agrupador fica cortado e é anotado.
void Pecas(QWidget* w, QPoint desvio, const QWidget* raiz, QList<Peca>& pecas, QStringList& falhas)
{
    for (QWidget* f : FilhosVisiveis(w)) {
        if (Agrupador(f) && !qobject_cast<QScrollArea*>(w) && !qobject_cast<QMdiSubWindow*>(w) &&
            !qobject_cast<QStackedWidget*>(w)) {
            for (QWidget* n : FilhosVisiveis(f))
                if (!n->geometry().isEmpty() && !f->rect().contains(n->geometry()))
                    falhas
                        << QStringLiteral("%1 %2 sai de %3").arg(Caminho(n, raiz), Ret(n->geometry()), Ret(f->rect()));
            Pecas(f, desvio + f->pos(), raiz, pecas, falhas);
        } else {
            pecas.append({f, f->geometry().translated(desvio)});
        }
    }
}

// Percorre a árvore à vista a partir de 'w' anotando sobreposições, cortes e rótulos cortados.
void Percorrer(QWidget* w, const QWidget* raiz, QStringList& falhas)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        VerificarRotulo(l, raiz, falhas);
    if (Folha(w))
        return;
    if (auto* s = qobject_cast<QScrollArea*>(w); s && s->widget() && s->widget()->width() > s->viewport()->width())
        falhas << QStringLiteral("%1: conteúdo de %2 px numa rolagem de %3 px (rola na horizontal)")
                      .arg(Caminho(w, raiz))
                      .arg(s->widget()->width())
                      .arg(s->viewport()->width());
    QList<Peca> pecas;
    Pecas(w, QPoint(0, 0), raiz, pecas, falhas);
    const QRect area = AreaDoPai(w);
    for (int i = 0; i < pecas.size(); ++i) {
        const QRect g = pecas[i].lugar;
        if (g.isEmpty())
            continue; // sem área: o leiaute o deixou de lado
        if (!area.contains(g))
            falhas << QStringLiteral("%1 %2 sai de %3").arg(Caminho(pecas[i].w, raiz), Ret(g), Ret(area));
        for (int j = i + 1; j < pecas.size(); ++j) {
            const QRect h = pecas[j].lugar;
            if (!h.isEmpty() && g.intersects(h))
                falhas << QStringLiteral("%1 %2 cobre %3 %4")
                              .arg(Caminho(pecas[i].w, raiz), Ret(g), Caminho(pecas[j].w, raiz), Ret(h));
        }
    }
    for (const Peca& p : pecas)
        Percorrer(p.w, raiz, falhas);
}

void Assentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // filhas fechadas
        QApplication::processEvents();
    }
}

// Com TARVIK_CAPTURAS=<pasta>, a imagem de 'alvo' em <pasta>/<largura>x<altura>/<nome>.png
// (scripts/capturas.sh roda assim numa tela Xvfb).
void Capturar(QWidget* alvo, const QSize& tela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TARVIK_CAPTURAS");
    if (pasta.isEmpty() || !alvo || nome.isEmpty())
        return;
    const QString sub = QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
    QDir(pasta).mkpath(sub);
    const QString arquivo = QDir(pasta).filePath(sub + QLatin1Char('/') + nome + QStringLiteral(".png"));
    EXPECT_TRUE(alvo->grab().save(arquivo, "PNG", 9)) << arquivo.toStdString();
}

// Cada página de cada conjunto de páginas da janela (também os que estão dentro de outra
// página), com a imagem de 'alvo' em cada uma quando pedida.
QStringList VerificarPaginas(QWidget* janela, const QString& contexto, QWidget* alvo = nullptr,
                             const QString& arquivo = {}, QSize tela = {})
{
    QStringList falhas;
    auto verificar = [&](const QString& onde, const QString& sufixo) {
        Assentar();
        QStringList f;
        Percorrer(janela, janela, f);
        for (const QString& s : f)
            falhas << contexto + onde + QStringLiteral(": ") + s;
        if (!arquivo.isEmpty())
            Capturar(alvo ? alvo : janela, tela, arquivo + sufixo);
    };
    QList<QTabWidget*> conjuntos;
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
        if (abas->window() == janela && abas->isVisible()) // os diálogos filhos são vistos à parte
            conjuntos << abas;
    if (conjuntos.isEmpty())
        verificar(QString(), QString());
    for (QTabWidget* abas : conjuntos) {
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) {
            if (!abas->isTabVisible(i) || !abas->isTabEnabled(i))
                continue;
            abas->setCurrentIndex(i);
            verificar(QStringLiteral(" [%1: %2]").arg(abas->objectName(), abas->tabText(i)),
                      QStringLiteral("_%1%2")
                          .arg(conjuntos.size() > 1 ? abas->objectName() + QLatin1Char('_') : QString())
                          .arg(i + 1));
        }
        abas->setCurrentIndex(atual);
    }
    falhas.removeDuplicates();
    return falhas;
}

class JanelasTamanho : public testing::TestWithParam<Tamanho> {
protected:
    void SetUp() override
    {
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            caixas.append(p.texto);
            return p.botoes == mensagens::Botoes::SimNao ? mensagens::Resposta::Sim : mensagens::Resposta::Ok;
        });
        ZerarResultados();
        sessao = IniciarTarvik({0});
        ASSERT_TRUE(sessao);
        form = sessao->Principal();
        Opcoes = TOpcoes{};
        Opcoes.TesteNormalidade = 1; // Jarque-Bera: sem o R
        form->show();
        Assentar();
        GravarProjetoPequeno();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        sessao.reset();
        Assentar();
        Opcoes = TOpcoes{};
        mensagens::TrocarServico(anterior);
    }

    // Vinte e quatro pontos (o mínimo do INCRA é 20) com discrepâncias de vários tamanhos e
    // direções, nas duas tabelas.
    void GravarProjetoPequeno()
    {
        constexpr int n = 24;
        double de[n], dn[n];
        for (int i = 0; i < n; ++i) {
            de[i] = 1.3 * std::sin(1.7 * i) + 0.2;
            dn[i] = 1.1 * std::cos(2.3 * i) - 0.1;
        }
        Tabela& t = dm->tbDados;
        t.Open();
        t.ApagarTodos();
        {
            Tabela::Lote lote(t);
            for (int i = 0; i < n; ++i) {
                t.Append();
                t.SetString(QStringLiteral("Ponto"), QStringLiteral("P%1").arg(i + 1));
                t.SetString(QStringLiteral("Descrição"), QStringLiteral("marco %1").arg(i + 1));
                t.SetFloat(QStringLiteral("E_Campo"), 250000.0 + 310 * i + 17 * (i % 3));
                t.SetFloat(QStringLiteral("N_Campo"), 7200000.0 + 270 * ((i * 5) % 12));
                t.SetFloat(QStringLiteral("H_Campo"), 800.0 + 3 * i);
                t.SetFloat(QStringLiteral("E_Imagem"), 250000.0 + 310 * i + 17 * (i % 3) + de[i]);
                t.SetFloat(QStringLiteral("N_Imagem"), 7200000.0 + 270 * ((i * 5) % 12) + dn[i]);
                t.SetFloat(QStringLiteral("H_Imagem"), 800.0 + 3 * i + de[i] / 3);
                t.Post();
            }
        }
        t.Close();
        Tabela& d = dm->tbNbr;
        d.Open();
        d.ApagarTodos();
        {
            Tabela::Lote lote(d);
            for (int i = 0; i < n; ++i) {
                d.Append();
                d.SetString(QStringLiteral("ID"), QStringLiteral("D%1").arg(i + 1));
                d.SetString(QStringLiteral("Descrição"), QStringLiteral("lado %1").arg(i + 1));
                d.SetFloat(QStringLiteral("D_terreno"), 100.0 + 7 * i);
                d.SetFloat(QStringLiteral("D_planta"), 100.0 + 7 * i + de[i] / 4);
                d.SetFloat(QStringLiteral("H_terreno"), 800.0 + i);
                d.SetFloat(QStringLiteral("H_planta"), 800.0 + i + dn[i] / 4);
                d.Post();
            }
        }
        d.Close();
    }

    // Roda a análise aberta: o primeiro valor da lista, área 1 quando pedida, Calcular.
    void Calcular(QWidget* janela)
    {
        if (auto* valor = janela->findChild<QComboBox*>(QStringLiteral("ComboBox1")))
            valor->setEditText(valor->itemText(qMin(2, valor->count() - 1)));
        if (auto* area = janela->findChild<QLineEdit*>(QStringLiteral("Edit1")))
            area->setText(QStringLiteral("1"));
        caixas.clear();
        auto* calcular = janela->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        ASSERT_TRUE(calcular);
        calcular->click();
        Assentar();
        EXPECT_TRUE(caixas.isEmpty()) << Nome(janela).toStdString() << ": " << caixas.value(0).toStdString();
    }

    // Como a janela solta é vista: esticada até a tela (gráficos), no seu tamanho e depois
    // esticada (diálogos) ou só no seu tamanho (a abertura, sem borda nem redimensionamento).
    enum class Modo { Esticada, NaturalEEsticada, Natural };

    // A janela cabe na tela no seu tamanho e aceita o tamanho da tela; em cada tamanho as
    // páginas são percorridas. A imagem fica com o primeiro tamanho visto.
    QStringList VerificarSolta(QWidget* janela, const QString& contexto, const QString& arquivo,
                               Modo modo = Modo::NaturalEEsticada)
    {
        const Tamanho t = GetParam();
        QStringList falhas;
        auto verificar = [&](const QString& onde, const QString& imagem) {
            Assentar();
            if (janela->width() > t.largura || janela->height() > t.altura)
                falhas << QStringLiteral("%1%2: %3×%4 não cabe em %5×%6")
                              .arg(contexto, onde)
                              .arg(janela->width())
                              .arg(janela->height())
                              .arg(t.largura)
                              .arg(t.altura);
            falhas << VerificarPaginas(janela, contexto + onde, janela, imagem, QSize(t.largura, t.altura));
        };
        const bool fixa = janela->minimumSize() == janela->maximumSize();
        janela->show();
        if (modo != Modo::Esticada || fixa) {
            if (!fixa)
                janela->adjustSize();
            verificar(QString(), arquivo);
        }
        if (modo != Modo::Natural && !fixa) {
            janela->resize(t.largura, t.altura);
            verificar(QStringLiteral(" (esticada)"), modo == Modo::Esticada ? arquivo : QString());
        }
        return falhas;
    }

    QStringList caixas;
    mensagens::Servico anterior;
    std::unique_ptr<SessaoTarvik> sessao;
    TForm1* form = nullptr;
};

std::string Relato(const QStringList& falhas) { return falhas.join(QLatin1Char('\n')).toStdString(); }

TEST_P(JanelasTamanho, JanelaPrincipalEFilhas)
{
    const Tamanho t = GetParam();
    const QString tam = QStringLiteral("%1×%2 ").arg(t.largura).arg(t.altura);
    QStringList falhas;
    form->resize(t.largura, t.altura);
    Assentar();
    if (form->width() > t.largura || form->height() > t.altura)
        falhas << tam + QStringLiteral("Form1 não cabe: %1×%2").arg(form->width()).arg(form->height());
    falhas << VerificarPaginas(form, tam, form, QStringLiteral("Form1"), QSize(t.largura, t.altura));

    struct Filha {
        const char* classe;
        const char* comando;
        bool calcular;
        bool usaR = false; // o Shapiro-Wilk do INCRA roda sempre no R
    };
    const Filha filhas[] = {
        {"TFentrada", "Coordenadas1Click", false},      {"TFentrada_dist", "Distncias1Click", false},
        {"TFcalcula", "DecretoLeiPosies1Click", true},  {"TFcalcaltimetrico", "DecretoLei1Click", true},
        {"TFcalcula_dist", "NBRdistncias1Click", true}, {"TFaltimetrico_nbr", "NBR131331Click", true},
        {"TFincra", "INCRA1Click", true, true},         {"TFamostra", "NmerodaAmostra1Click", false},
        {"TFinternacional", "Internacional1", false},
    };
    for (const Filha& f : filhas) {
        const QString classe = QString::fromLatin1(f.classe);
        // O comando é um slot da principal ou, na análise sem slot próprio, a ação do menu.
        if (auto* acao = form->findChild<QAction*>(QLatin1String(f.comando)))
            acao->trigger();
        else
            ASSERT_TRUE(QMetaObject::invokeMethod(form, f.comando)) << f.comando;
        Assentar();
        QWidget* janela = form->Janela(classe);
        ASSERT_TRUE(janela) << f.classe;
        auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
        ASSERT_TRUE(moldura) << f.classe;
        // Cada metodologia mostra e move controles diferentes; o Shapiro-Wilk (no R) traz o
        // seu bloco para o lugar do Jarque-Bera. A imagem fica com o primeiro estado.
        struct Estado {
            int metodologia, normalidade;
            const char* nome;
            bool usaR;
        };
        const bool temR = !QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty();
        const Estado estados[] = {{2, 1, "", false},
                                  {1, 1, " metodologia 1", false},
                                  {3, 1, " metodologia 3", false},
                                  {2, 2, " Shapiro-Wilk", true}};
        for (const Estado& e : estados) {
            const bool primeiro = e.nome[0] == '\0';
            if (!f.calcular && !primeiro)
                break;
            const bool semR = !temR && (e.usaR || f.usaR);
            if (semR && !primeiro)
                continue; // sem o R no sistema: o INCRA fica com os textos iniciais
            if (f.calcular && !semR) {
                Opcoes.Metodologia = e.metodologia;
                Opcoes.TesteNormalidade = e.normalidade;
                Calcular(janela);
            }
            if (form->width() > t.largura)
                falhas << tam + classe + QStringLiteral(": a principal foi a %1 px").arg(form->width());
            const QRect area = form->AreaFilhas()->viewport()->rect();
            if (!area.contains(moldura->geometry()))
                falhas << tam + classe +
                              QStringLiteral(": a moldura %1 não cabe na área de janelas %2")
                                  .arg(Ret(moldura->geometry()), Ret(area));
            falhas << VerificarPaginas(form, tam + classe + QLatin1String(e.nome), form, primeiro ? classe : QString(),
                                       QSize(t.largura, t.altura));
        }
        Opcoes.Metodologia = 2;
        Opcoes.TesteNormalidade = 1;

        // As janelas de gráfico que a análise abre.
        if (auto* grafico = janela->findChild<QPushButton*>(QStringLiteral("BitBtn2"));
            grafico && grafico->isEnabled()) {
            grafico->click();
            Assentar();
            for (QWidget* g : janela->findChildren<QWidget*>())
                if (g->isWindow() && g->objectName().startsWith(QLatin1String("TFgrafico"))) {
                    falhas << VerificarSolta(g, tam + classe + QLatin1Char('/') + g->objectName(),
                                             classe + QLatin1Char('_') + g->objectName(), Modo::Esticada);
                    g->close();
                }
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << Relato(falhas);
}

TEST_P(JanelasTamanho, Dialogos)
{
    const Tamanho t = GetParam();
    const QString tam = QStringLiteral("%1×%2 ").arg(t.largura).arg(t.altura);
    QStringList falhas;
    form->resize(t.largura, t.altura);
    Assentar();
    const QPair<const char*, const char*> dialogos[] = {{"TFimporta", "Importa1Click"},
                                                        {"TFexporta", "Exportar1Click"},
                                                        {"TFrelatorio", "Exibir1Click"},
                                                        {"TFrelatorio_incra", "INCRAGeorreferenciamento1Click"},
                                                        {"TFsobre", "Sobre1Click"}};
    for (const auto& [c, comando] : dialogos) {
        const QString classe = QString::fromLatin1(c);
        ASSERT_TRUE(QMetaObject::invokeMethod(form, comando)) << comando;
        Assentar();
        QWidget* d = form->Janela(classe);
        ASSERT_TRUE(d) << c;
        // Os dois tipos de troca mostram controles diferentes: os dois estados são vistos.
        const QList<QAbstractButton*> tipos =
            d->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^RadioGroup1_\\d$")));
        if (tipos.isEmpty())
            falhas << VerificarSolta(d, tam + classe, classe);
        for (QAbstractButton* b : tipos) {
            b->click();
            falhas << VerificarSolta(d, tam + classe + QLatin1Char('/') + b->objectName(),
                                     classe + QLatin1Char('_') + b->objectName());
        }
        d->close();
        Assentar();
    }
    // Opções: modal pelo menu; aqui mostrada sem modalidade para ser medida.
    if (QWidget* o = form->Janela(QStringLiteral("TFopcoes"))) {
        falhas << VerificarSolta(o, tam + QStringLiteral("TFopcoes"), QStringLiteral("TFopcoes"));
        o->close();
    } else {
        ADD_FAILURE() << "sem TFopcoes";
    }
    TFsplash abertura;
    abertura.show();
    Assentar();
    falhas << VerificarSolta(&abertura, tam + QStringLiteral("TFsplash"), QStringLiteral("TFsplash"), Modo::Natural);
    EXPECT_TRUE(falhas.isEmpty()) << Relato(falhas);
}

INSTANTIATE_TEST_SUITE_P(Telas, JanelasTamanho, testing::ValuesIn(kTamanhos),
                         [](const testing::TestParamInfo<Tamanho>& i) {
                             return std::to_string(i.param.largura) + "x" + std::to_string(i.param.altura);
                         });

} // namespace
