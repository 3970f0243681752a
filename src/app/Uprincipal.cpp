/*
 * Runs the main window: it builds menus and toolbar from a static table merged with the analysis
 * registry, opens child windows and dialogs by class name, and drives the project commands.
 * Commands that open a child window or change the project first close the open children and stop
 * if one refuses. Created windows are tracked in m_janelas by class name. Project commands get a
 * file choice, run the data operation under Proteger and only then refresh title, presence, recent
 * list and status label. The tables are reached through the global dm, which is null early in
 * startup.
 */
#include "app/Uprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

#include "analysis/descricao_analise.h"
#include "app/Uavisos.h"
#include "app/Udocumentos.h"
#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Upreferencias.h"
#include "app/Uregistro_janelas.h"
#include "app/Usub_janela.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/projeto.h"
#include "report/Urelatorio_comum.h"
#include "entry/Ujanela_entrada.h"

// Set by the constructor and cleared by the destructor of the same object.
TForm1* Form1 = nullptr;

namespace {
// Os itens do menu, em ordem. Legenda "-" = linha separadora; kLinhaAnalises = as análises
// do registro (analysis/descricao_analise.h).
constexpr const char* kLinhaAnalises = "*analises*";
// One menu row as plain C strings. Rows are copied by pointer only, so the text they point to has
// to outlive the building of the menus.
struct ItemMenu {
    const char* menu;
    const char* submenu; // nullptr = item direto do menu
    const char* legenda;
    const char* atalho;      // "" = sem atalho
    const char* dica;        // dica do botão da barra de ferramentas
    const char* manipulador; // slot; o nome do item é o do slot sem "Click"
    const char* janela;      // classe da janela que o comando abre (nullptr = nenhuma)
    const char* icone;
};

// Row order is display order, and a menu is created at the first row that names it. A handler name
// must end in "Click": CriarMenus cuts five characters to get the action name, so Novo1Click gives
// Novo1, which is what kBarra and Acao look up. Separator rows may leave the handler null because
// they are dealt with before it is read.
const ItemMenu kItens[] = {
    {"&Arquivo", nullptr, "  &Novo Projeto", "Ctrl+N", "Novo Projeto", "Novo1Click", nullptr, "novo"},
    {"&Arquivo", nullptr, "  A&brir Projeto", "Ctrl+A", "Abrir Projeto", "Abrir1Click", nullptr, "abrir"},
    {"&Arquivo", nullptr, "  &Salvar Projeto", "Ctrl+S", "Salvar Projeto", "Salvar1Click", nullptr, "salvar"},
    {"&Arquivo", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"&Arquivo", nullptr, "  &Exportar Dados", "Ctrl+E", "", "Exportar1Click", "TFexporta", "exportar"},
    {"&Arquivo", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"&Arquivo", nullptr, "  &Fechar", "Ctrl+X", "", "Fechar1Click", nullptr, "fechar"},
    {"&Entrada de dados", nullptr, "Decreto 89.817 / ET-CQDG / INCRA", "F3",
     "Tabela de dados - Decreto 89.817 / ET-CQDG / INCRA", "Coordenadas1Click", "TFentrada", "tabela_coordenadas"},
    {"&Entrada de dados", nullptr, "NBR 13.133", "F4", "Tabela de dados - NBR 13.133", "Distncias1Click",
     "TFentrada_dist", "tabela_distancias"},
    {"&Entrada de dados", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"&Entrada de dados", nullptr, "Importar dados de um arquivo", "Ctrl+I", "Importar dados a partir de um arquivo",
     "Importa1Click", "TFimporta", "importar"},
    {"&Entrada de dados", nullptr, "Importar de camada SIG", "", "Importar pontos de controle de uma camada SIG",
     "ImportarSIG1Click", "TFimporta_sig", "importar"},
    {"&Entrada de dados", nullptr, "Exportar para SIG", "", "Exportar os pontos de controle para uma camada SIG",
     "ExportarSig1Click", "TFexporta_sig", "exportar"},
    // As análises do registro, na ordem dele.
    {"Acurácia &Posicional", nullptr, kLinhaAnalises, "", "", nullptr, nullptr, nullptr},
    {"Acurácia &Posicional", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"Acurácia &Posicional", nullptr, "&Opções", "Ctrl+O", "Opções de cálculos", "Opes1Click", "TFopcoes", "opcoes"},
    {"Amostragem", nullptr, "Número da Amostra", "", "", "NmerodaAmostra1Click", "TFamostra", "amostra"},
    {"&Relatório", nullptr, "&Decreto 89.817 e NBR 13.133", "Ctrl+R", "Exibir Relatório Decreto 89.817 / NBR 13.133",
     "Exibir1Click", "TFrelatorio", "relatorio"},
    {"&Relatório", nullptr, "&INCRA / Georreferenciamento", "Ctrl+T", "Exibir Relatório INCRA / Georreferenciamento",
     "INCRAGeorreferenciamento1Click", "TFrelatorio_incra", "relatorio_incra"},
    {"&Relatório", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"A&juda", nullptr, "Ajuda", "F1", "", "Ajuda2Click", nullptr, "ajuda"},
    {"A&juda", nullptr, "Referência Teórica", "F2", "", "RefernciaTerica1Click", nullptr, "referencia"},
    {"A&juda", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"A&juda", nullptr, "Sobre", "F12", "", "Sobre1Click", "TFsobre", "tarvik"},
    {"A&juda", nullptr, "-", "", "", nullptr, nullptr, nullptr},
    {"A&juda", nullptr, "Contato ou Reportar Erro do Tarvik", "", "", "ReportarErrodoTarvik1Click", nullptr, "contato"},
};

// Botões da barra de ferramentas, da esquerda para a direita ("|" = separador).
const char* const kBarra[] = {"|",
                              "Novo1",
                              "Abrir1",
                              "Salvar1",
                              "|",
                              "Importa1",
                              "|",
                              "Coordenadas1",
                              "Distncias1",
                              "|",
                              kLinhaAnalises,
                              "|",
                              "Opes1",
                              "Exibir1",
                              "INCRAGeorreferenciamento1"};

// A linha do menu de uma análise do registro.
ItemMenu LinhaDaAnalise(const char* menu, const DescricaoAnalise& d)
{
    // A classe fica guardada enquanto o programa roda (os itens guardam só ponteiros).
    static QHash<QString, QByteArray> classes;
    // The reference points into the static hash, keyed by analysis id. The bytes are filled in
    // once, so the pointer from constData stays valid after this function returns.
    QByteArray& classe = classes[d.id];
    if (classe.isEmpty())
        classe = d.classeJanela.toLatin1();
    return {menu,        d.menu.submenu,     d.menu.legenda,     d.menu.atalho,
            d.menu.dica, d.menu.manipulador, classe.constData(), d.menu.icone};
}

// Os itens com as análises do registro no lugar de kLinhaAnalises.
QVector<ItemMenu> ItensDoMenu()
{
    QVector<ItemMenu> itens;
    for (const ItemMenu& item : kItens) {
        if (qstrcmp(item.legenda, kLinhaAnalises) != 0) {
            itens << item;
            continue;
        }
        // The marker row passes on its own menu name, so the analyses land where the marker stood,
        // ahead of the separator and the options item that follow it.
        for (const DescricaoAnalise& d : Analises())
            itens << LinhaDaAnalise(item.menu, d);
    }
    return itens;
}

QString Texto(const char* s) { return QString::fromUtf8(s); }

// Durante as cópias do projeto a janela continua a se redesenhar.
void ProcessarEventos() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// As tabelas do projeto são Paradox (.DB com o índice .PX).
const QString kFiltroProjeto = QStringLiteral("Projeto Tarvik (tabelas Paradox) (*.db *.px)");

// Nome de cada análise na barra de estado, pela classe da sua janela.
QString NomeDaAnalise(const QString& classe)
{
    const DescricaoAnalise* d = AnalisePorJanela(classe);
    return d ? d->titulo : classe;
}

// Registros de uma tabela: os da memória se está aberta, senão os do arquivo (sem abri-la,
// para não mexer no estado de quem a usa). -1 se o arquivo falta ou não pode ser lido.
int ContarRegistros(const Tabela& t)
{
    try {
        if (t.Active())
            return t.RecordCount();
        return static_cast<int>(ArmazemParadox::Ler(t.PastaReal(), t.EsquemaTabela()).size());
    } catch (const std::exception&) {
        return -1;
    }
}

QString Contagem(int n, const char* um, const char* varios)
{
    // Only 1 takes the singular, so zero gives "0 pontos de coordenadas".
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? um : varios);
}

// Local das tabelas dado pelo apelido (o projeto padrão, sem projeto escolhido), não por uma pasta.
bool LocalEhApelido(const QString& local)
{
    // Both kinds of separator are tested, so a Windows path and a Unix path count as folders,
    // while a bare name counts as an alias.
    return !local.contains(QLatin1Char('/')) && !local.contains(QLatin1Char('\\'));
}
} // namespace

// The order matters. CriarMenus must run before CriarMenuRecentes, which looks up Menu_1 and
// Salvar1, and the label must exist before AtualizarEstado writes to it. At startup dm is still
// null here, so the status text is empty until CriarDialogos refreshes it.
TForm1::TForm1(QWidget* pai) : QMainWindow(pai)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    setWindowIcon(icones::Icone(QStringLiteral("tarvik")));

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("AreaFilhas"));
    m_area->setViewMode(QMdiArea::SubWindowView);
    m_area->setBackground(QColor(128, 128, 128));
    setCentralWidget(m_area);

    CriarMenus();
    CriarMenuRecentes();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    // Rótulo fixo: as dicas dos menus não apagam o que ele diz.
    m_estado = new QLabel(StatusBar1);
    m_estado->setObjectName(QStringLiteral("LabelEstado"));
    m_estado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // O texto longo (pasta, contagens, última análise) quebra a linha em vez de alargar a janela.
    m_estado->setWordWrap(true);
    StatusBar1->addWidget(m_estado, 1);

    // The end of an analysis arrives as a signal from a shared object, so it reaches the status
    // label without a direct call to this window.
    connect(&AvisosTarvik::Instancia(), &AvisosTarvik::analiseExecutada, this, &TForm1::AnaliseExecutada);
    AtualizarEstado();
}

TForm1::~TForm1()
{
    // Another TForm1 may have taken over the global since; then it must be left alone.
    if (Form1 == this)
        Form1 = nullptr;
}

// Walks the merged rows once, creating menus and submenus on demand, then fills the toolbar by
// looking up the finished actions by name. Toolbar and menus therefore share the same QAction
// objects, and shortcut, icon and enabled state stay in step. A name in kBarra that matches no
// action is silently left out.
void TForm1::CriarMenus()
{
    ToolBar1 = new QToolBar(QStringLiteral("Barra de ferramentas"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setIconSize(QSize(24, 24));
    // This action is the toolbar's entry in the main window's context menu; disabling it keeps the
    // user from hiding the bar.
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    QHash<QString, QMenu*> menus;
    QHash<QString, QMenu*> submenus;
    for (const ItemMenu& item : ItensDoMenu()) {
        const QString nomeMenu = Texto(item.menu);
        QMenu* menu = menus.value(nomeMenu);
        if (!menu) {
            menu = menuBar()->addMenu(nomeMenu);
            // size() is read before the insert, so numbering starts at 1 in creation order.
            // CriarMenuRecentes relies on the file menu being Menu_1, so that menu has to stay
            // first in kItens.
            menu->setObjectName(QStringLiteral("Menu_") + QString::number(menus.size() + 1));
            // Without this Qt would hide a separator at the end of a menu, such as the last row of
            // the report menu.
            menu->setSeparatorsCollapsible(false);
            menus.insert(nomeMenu, menu);
        }
        QMenu* destino = menu;
        if (item.submenu) {
            // The menu name is part of the key, so the same submenu caption under two menus gives
            // two submenus.
            const QString chave = nomeMenu + QLatin1Char('/') + Texto(item.submenu);
            destino = submenus.value(chave);
            if (!destino) {
                destino = menu->addMenu(Texto(item.submenu));
                destino->setObjectName(QStringLiteral("Submenu_") + QString::number(submenus.size() + 1));
                submenus.insert(chave, destino);
            }
        }
        if (qstrcmp(item.legenda, "-") == 0) {
            destino->addSeparator();
            continue;
        }
        auto* acao = new QAction(Texto(item.legenda), this);
        QString nome = Texto(item.manipulador);
        nome.chop(5); // "Click"
        acao->setObjectName(nome);
        if (*item.atalho)
            acao->setShortcut(QKeySequence(Texto(item.atalho)));
        if (*item.dica)
            acao->setToolTip(Texto(item.dica));
        if (item.icone)
            acao->setIcon(icones::Icone(Texto(item.icone)));
        acao->setIconVisibleInMenu(true);
        // Comando cuja janela não faz parte do programa fica visível e desabilitado.
        if (item.janela && !JanelaRegistrada(Texto(item.janela)))
            acao->setEnabled(false);
        // Slots are found by their signature text in the meta-object, so the table entry must
        // match a declared slot exactly: "Novo1Click" is looked up as "Novo1Click()". Renaming a
        // slot without its row still compiles; the mismatch shows only when the menus are built.
        const QByteArray assinatura = QByteArray(item.manipulador) + "()";
        const int indice = metaObject()->indexOfSlot(assinatura.constData());
        if (indice >= 0) {
            // triggered carries a bool and these slots take nothing; Qt accepts a receiver with
            // fewer arguments.
            connect(acao, QMetaMethod::fromSignal(&QAction::triggered), this, metaObject()->method(indice));
        } else if (item.janela && AnalisePorJanela(Texto(item.janela))) {
            // Análise sem manipulador próprio: abre a janela dela.
            const QString classe = Texto(item.janela);
            // The class name is captured by value because the loop's local string is gone by the
            // time the action fires.
            connect(acao, &QAction::triggered, this, [this, classe] { FecharEAbrirFilha(classe); });
        } else {
            Q_ASSERT_X(false, "TForm1", "manipulador inexistente");
        }
        destino->addAction(acao);
    }

    for (const char* b : kBarra) {
        if (qstrcmp(b, "|") == 0) {
            ToolBar1->addSeparator();
            continue;
        }
        if (qstrcmp(b, kLinhaAnalises) == 0) {
            // The action name is cut from the handler name just as for the menus, so the buttons
            // follow registry order and need no entry in kBarra.
            for (const DescricaoAnalise& d : Analises()) {
                QString nome = Texto(d.menu.manipulador);
                nome.chop(5); // "Click"
                if (QAction* a = Acao(nome))
                    ToolBar1->addAction(a);
            }
            continue;
        }
        if (QAction* a = Acao(Texto(b)))
            ToolBar1->addAction(a);
    }
}

// Searching direct children is enough because CriarMenus makes this window the parent of each
// action. Recent-project entries belong to their own menu and are not found here.
QAction* TForm1::Acao(const QString& nome) const { return findChild<QAction*>(nome, Qt::FindDirectChildrenOnly); }

// An unknown class and a window that has since been destroyed both read as null, because the map
// holds guarded pointers.
QWidget* TForm1::Janela(const QString& classe) const { return m_janelas.value(classe).data(); }

// ---- partida -----------------------------------------------------------------------------

QWidget* TForm1::CriarDialogoDaPartida(const QString& classe)
{
    // An unregistered class gives null here and gets the empty shell below, so later lookups of
    // the startup dialogs find a widget either way.
    QWidget* w = JanelaRegistrada(classe) ? CriarJanela(classe, this) : nullptr;
    if (!w) {
        // Casca vazia: o comando fica desabilitado, mas a janela existe como as outras.
        auto* casca = new QDialog(this);
        casca->setObjectName(classe);
        w = casca;
    }
    // A widget with a parent and no window flag would be drawn inside the main window. Qt::Dialog
    // makes it a separate window that this one still owns.
    if (!w->isWindow())
        w->setWindowFlags(Qt::Dialog);
    w->hide();
    w->installEventFilter(this); // importação fechada: as contagens podem ter mudado
    m_janelas.insert(classe, w);
    GuardarInstancia(classe, w);
    return w;
}

// Startup calls this after setting dm. MostrarDialogo and Opes1Click then find these three in
// m_janelas and reuse them.
void TForm1::CriarDialogos()
{
    CriarDialogoDaPartida(QStringLiteral("TFimporta"));
    CriarDialogoDaPartida(QStringLiteral("TFexporta"));
    CriarDialogoDaPartida(QStringLiteral("TFopcoes"));
    AtualizarEstado(); // o módulo de dados já existe: as contagens podem ser lidas
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A show event comes again whenever the window is hidden and shown. The flag limits FormShow
    // to the first time and is set before the call, so a message box opened inside it cannot cause
    // a second run.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    setWindowTitle(QStringLiteral("Tarvik - Avaliação da Acurácia Posicional"));
    // O programa abre só com a janela principal.
    if (QWidget* importa = Janela(QStringLiteral("TFimporta")))
        importa->hide();
    if (dm) {
        // Toda gravação pelas janelas (grades, análises, importação) pergunta antes de
        // recarregar dados que outro programa alterou.
        dm->tbDados.DefinirAoMudarArquivo(&PerguntarRecargaProjeto);
        dm->tbNbr.DefinirAoMudarArquivo(&PerguntarRecargaProjeto);
    }
    // Covers the project in use at opening; later changes of project call it again.
    AtualizarPresenca();
}

// ---- janelas filhas ------------------------------------------------------------------------

bool TForm1::FecharJanelasFilhas()
{
    // Works on a snapshot of the list, from the newest window to the oldest. A refusal stops the
    // loop, but the newer windows closed before it stay closed.
    const QList<QMdiSubWindow*> filhas = m_area->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = filhas.size() - 1; i >= 0; --i) {
        QPointer<QMdiSubWindow> s = filhas[i];
        if (s && !s->close())
            return false; // a janela recusou (ex.: linha com chave repetida): o comando para
    }
    return true;
}

QMdiSubWindow* TForm1::MostrarFilha(QWidget* janela, const QString& classe)
{
    auto* moldura = new SubJanela(janela, classe);
    // The MDI area becomes the owner of the frame, and closing a child goes through that frame.
    m_area->addSubWindow(moldura);
    // Dropping the entry when the frame closes makes the next AbrirFilha create a new window
    // instead of finding the old one.
    connect(moldura, &SubJanela::fechada, this, [this](const QString& c) {
        m_janelas.remove(c);
        AtualizarEstado(); // a janela de entrada pode ter mudado as tabelas
    });
    moldura->showMaximized();
    return moldura;
}

// Brings forward the window of this class if there is one and creates it otherwise. Creation runs
// under Proteger, so a constructor that throws leads to an error box and a null result with
// nothing added to m_janelas.
QWidget* TForm1::AbrirFilha(const QString& classe)
{
    QWidget* w = Janela(classe);
    if (w) {
        // The MDI frame is expected to be the direct parent. If it is not, the cast gives null and
        // the window is returned as it stands.
        if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            s->showMaximized();
            m_area->setActiveSubWindow(s);
        }
        return w;
    }
    mensagens::Proteger(this, [&] { w = CriarJanela(classe, this); });
    if (!w)
        return nullptr;
    m_janelas.insert(classe, w);
    MostrarFilha(w, classe);
    return w;
}

// Nothing here removes the entry when the dialog closes, unlike MostrarFilha, so a dialog that is
// merely hidden comes back as the same object with its fields as they were. It is shown without
// blocking, and the caller goes on at once.
QWidget* TForm1::MostrarDialogo(const QString& classe)
{
    QWidget* w = Janela(classe);
    if (!w) {
        mensagens::Proteger(this, [&] { w = CriarJanela(classe, this); });
        if (!w)
            return nullptr;
        if (!w->isWindow())
            w->setWindowFlags(Qt::Dialog);
        m_janelas.insert(classe, w);
        GuardarInstancia(classe, w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// A window of the requested class is closed along with the others, so the command opens a new
// instance once its frame has reported the closing.
void TForm1::FecharEAbrirFilha(const QString& classe)
{
    if (FecharJanelasFilhas())
        AbrirFilha(classe);
}

void TForm1::FecharEMostrarDialogo(const QString& classe)
{
    if (FecharJanelasFilhas())
        MostrarDialogo(classe);
}

// ---- projeto -------------------------------------------------------------------------------

QString TForm1::PastaDoProjeto() const
{
    // Empty stands for both no data module and a folder that could not be resolved; callers test
    // only for that.
    QString p;
    if (dm) {
        try {
            p = dm->tbDados.PastaReal();
        } catch (const std::exception&) {
        }
    }
    return p;
}

void TForm1::AtualizarPresenca()
{
    const QString pasta = PastaDoProjeto();
    // The warning about others is considered only when Registrar returns true, so a false result
    // ends without a message.
    if (pasta.isEmpty() || !m_presenca.Registrar(pasta))
        return;
    const QString quem = TextoOutrasPresencas(OutrasPresencas(pasta));
    if (!quem.isEmpty())
        mensagens::Aviso(this, quem, mensagens::Botoes::Ok);
}

QString TForm1::EscolherArquivoPadrao(const PedidoArquivo& p)
{
    QFileDialog d(this, p.titulo, p.pasta, p.filtro);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::DontConfirmOverwrite); // só a pasta do arquivo escolhido conta
    d.setAcceptMode(p.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile accepts names that do not exist yet, which saving and creating need. Opening can
    // therefore also return a name with no file behind it.
    d.setFileMode(QFileDialog::AnyFile);
    d.selectFile(p.nomeProposto);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Common first step of open, save and new. An empty result tells the command to stop, whether a
// child refused to close, dm is null or the user cancelled.
QString TForm1::PedirArquivoDoProjeto(bool salvar, const QString& titulo, const QString& filtro)
{
    // Taken out and cleared before any early return, so that a path left by AbrirRecente cannot be
    // picked up by a later command.
    const QString pronto = std::exchange(m_arquivoPronto, QString());
    if (!FecharJanelasFilhas() || !dm)
        return {};
    if (!pronto.isEmpty())
        return pronto;
    // Começa na pasta em que o diálogo foi usado da última vez; sem ela, na do projeto.
    QString pasta = preferencias::PastaDoDialogo(preferencias::kDialogoProjeto);
    if (pasta.isEmpty())
        pasta = PastaDoProjeto();
    const PedidoArquivo p{salvar, titulo, QStringLiteral("Dados.db"), filtro, pasta};
    // When escolherArquivo is set it replaces the dialog and receives the same request, so the
    // commands can run without user interaction.
    return escolherArquivo ? escolherArquivo(p) : EscolherArquivoPadrao(p);
}

// What follows Proteger runs only if AbrirProjeto returned normally. After a failure the title,
// the recent list and the last analysis keep their values.
void TForm1::Abrir1Click()
{
    const QString arquivo = PedirArquivoDoProjeto(false, QStringLiteral("Abrir Projeto - Tarvik"), kFiltroProjeto);
    if (arquivo.isEmpty())
        return;
    QString pasta;
    if (!mensagens::Proteger(this, [&] { pasta = AbrirProjeto(*dm, arquivo); }))
        return;
    // Done before the message box, whose own event loop runs until the user answers.
    janela_relatorio::ResultadosDeOutroProjeto();
    mensagens::Simples(this, pasta);
    setWindowTitle(LegendaProjeto(pasta));
    AtualizarPresenca();
    ProjetoEmUso(pasta);
}

void TForm1::Salvar1Click()
{
    const QString arquivo = PedirArquivoDoProjeto(true, QStringLiteral("Salvando Projeto - Tarvik"), kFiltroProjeto);
    if (arquivo.isEmpty())
        return;
    // Outro projeto com pontos na pasta escolhida seria substituído: só com um Sim explícito.
    ConteudoProjeto existente;
    const QString destino = PastaDoArquivoEscolhido(arquivo);
    // Saving into the project's own folder replaces no other project, so nothing is counted there.
    // If the count itself throws, the command ends before anything is saved.
    if (!mensagens::Proteger(this, [&] {
            if (!MesmaPastaDoProjeto(*dm, destino))
                existente = ContarRegistros(destino);
        }))
        return;
    // The emptiness test comes first, so a destination without records raises no question.
    if (!existente.Vazio() && !mensagens::ConfirmarPadraoNao(this, PerguntaSubstituirPeloAberto(destino, existente)))
        return;
    QString pasta;
    // The callback keeps the window repainting during the copies but holds back user input, so no
    // second command can start halfway through.
    if (!mensagens::Proteger(this, [&] { pasta = SalvarProjeto(*dm, arquivo, &ProcessarEventos); }))
        return;
    mensagens::Informacao(this, pasta);
    setWindowTitle(LegendaProjeto(pasta));
    AtualizarPresenca();
    // The data is the same and only the folder differs, so the last analysis stays in the status
    // text. For the same reason the results are not marked as belonging to another project, as
    // opening and creating do.
    ProjetoEmUso(pasta, true);
}

void TForm1::Novo1Click()
{
    const QString arquivo = PedirArquivoDoProjeto(true, QStringLiteral("Novo Projeto - Tarvik"), kFiltroProjeto);
    if (arquivo.isEmpty())
        return;
    // Um projeto com pontos na pasta escolhida seria esvaziado: só com um Sim explícito.
    ConteudoProjeto existente;
    const QString destino = PastaDoArquivoEscolhido(arquivo);
    // Unlike Salvar1Click, this counts the current project's own folder too, since creating a
    // project there would empty it as well.
    if (!mensagens::Proteger(this, [&] { existente = ContarRegistros(destino); }))
        return;
    if (!existente.Vazio() && !mensagens::ConfirmarPadraoNao(this, PerguntaSubstituirProjeto(destino, existente)))
        return;
    QString pasta;
    // A pasta é mostrada depois das cópias e antes de as tabelas serem esvaziadas.
    const auto mostrar = [this](const QString& p) { mensagens::Informacao(this, p); };
    // Kept so that a change of folder can be seen even when NovoProjeto throws: if this was A and
    // the project now answers B, the old results are dropped although the command stops.
    const QString anterior = PastaDoProjeto();
    const bool feito =
        mensagens::Proteger(this, [&] { pasta = NovoProjeto(*dm, arquivo, &ProcessarEventos, mostrar); });
    // Falhar ao esvaziar as tabelas não desfaz a troca de pasta: os resultados já são de outro projeto.
    if (feito || PastaDoProjeto() != anterior)
        janela_relatorio::ResultadosDeOutroProjeto();
    if (!feito)
        return;
    setWindowTitle(LegendaProjeto(pasta));
    AtualizarPresenca();
    ProjetoEmUso(pasta);
}

// ---- comandos ------------------------------------------------------------------------------

void TForm1::Exportar1Click() { FecharEMostrarDialogo(QStringLiteral("TFexporta")); }

// Goes through closeEvent, which can still refuse.
void TForm1::Fechar1Click() { close(); }

void TForm1::Coordenadas1Click() { FecharEAbrirFilha(QStringLiteral("TFentrada")); }

void TForm1::Distncias1Click() { FecharEAbrirFilha(QStringLiteral("TFentrada_dist")); }

void TForm1::Importa1Click() { FecharEMostrarDialogo(QStringLiteral("TFimporta")); }
void TForm1::ImportarSIG1Click() { FecharEMostrarDialogo(QStringLiteral("TFimporta_sig")); }

void TForm1::ExportarSig1Click() { FecharEMostrarDialogo(QStringLiteral("TFexporta_sig")); }

// No row of kItens names this slot or the four analysis slots after it. CriarMenus connects them
// only when a registry entry carries the same handler name.
void TForm1::DecretoLeiPosies1Click() { FecharEAbrirFilha(QStringLiteral("TFcalcula")); }

void TForm1::DecretoLei1Click() { FecharEAbrirFilha(QStringLiteral("TFcalcaltimetrico")); }

void TForm1::NBRdistncias1Click() { FecharEAbrirFilha(QStringLiteral("TFcalcula_dist")); }

void TForm1::NBR131331Click() { FecharEAbrirFilha(QStringLiteral("TFaltimetrico_nbr")); }

void TForm1::INCRA1Click() { FecharEAbrirFilha(QStringLiteral("TFincra")); }

void TForm1::Opes1Click()
{
    // As janelas filhas continuam abertas.
    QWidget* w = Janela(QStringLiteral("TFopcoes"));
    // exec blocks until the options are closed. If the dialog is absent or is not a QDialog, the
    // command does nothing.
    if (auto* d = qobject_cast<QDialog*>(w))
        d->exec();
}

void TForm1::NmerodaAmostra1Click() { FecharEAbrirFilha(QStringLiteral("TFamostra")); }

void TForm1::Exibir1Click() { FecharEMostrarDialogo(QStringLiteral("TFrelatorio")); }

void TForm1::INCRAGeorreferenciamento1Click() { FecharEMostrarDialogo(QStringLiteral("TFrelatorio_incra")); }

void TForm1::Ajuda2Click() { documentos::Abrir(this, documentos::ArquivoAjuda()); }

void TForm1::RefernciaTerica1Click() { documentos::Abrir(this, documentos::ArquivoReferencia()); }

void TForm1::Sobre1Click() { FecharEMostrarDialogo(QStringLiteral("TFsobre")); }

void TForm1::ReportarErrodoTarvik1Click()
{
    mensagens::Erro(this, documentos::TextoContato(), mensagens::Botoes::OkCancelar);
}

// Closing can be refused twice: by a child window, or by a table whose Close throws. In both cases
// the window stays open and the presence stays registered, because Retirar runs only after both
// steps have passed.
void TForm1::closeEvent(QCloseEvent* e)
{
    if (!FecharJanelasFilhas()) {
        e->ignore();
        return;
    }
    // Fecha a tabela de distâncias e depois a de coordenadas; o que não pôde ser gravado fica.
    if (dm && !mensagens::Proteger(this, [] {
            dm->tbNbr.Close();
            dm->tbDados.Close();
        })) {
        e->ignore();
        return;
    }
    // isWindow leaves out the MDI children, which sit inside frames. as_const avoids detaching the
    // container while it is walked.
    for (const QPointer<QWidget>& w : std::as_const(m_janelas))
        if (w && w->isWindow())
            w->hide();
    m_presenca.Retirar();
    e->accept();
}

// ---- projetos recentes e barra de estado ---------------------------------------------------

void TForm1::CriarMenuRecentes()
{
    // Both lookups depend on names given by CriarMenus; if either fails, no recent menu is
    // created.
    QMenu* arquivo = findChild<QMenu*>(QStringLiteral("Menu_1"));
    QAction* salvar = Acao(QStringLiteral("Salvar1"));
    if (!arquivo || !salvar)
        return;
    m_recentes = new QMenu(QStringLiteral("  Projetos &recentes"), arquivo);
    m_recentes->setObjectName(QStringLiteral("ProjetosRecentes"));
    const QList<QAction*> acoes = arquivo->actions();
    const qsizetype i = acoes.indexOf(salvar);
    // insertMenu places the submenu before the given action, so the one after Salvar1 is passed:
    // Salvar1 is at index 2, and the separator at index 3 receives it. Null would append at the
    // end.
    arquivo->insertMenu(i + 1 < acoes.size() ? acoes[i + 1] : nullptr, m_recentes);
    // Uma pasta pode sumir com o programa aberto: confere a cada vez que o menu abre.
    connect(m_recentes, &QMenu::aboutToShow, this, &TForm1::MontarRecentes);
    // Filled once now because the enabled state must be right from the start: a disabled submenu
    // does not open and so would not emit aboutToShow.
    MontarRecentes();
}

void TForm1::MontarRecentes()
{
    if (!m_recentes)
        return;
    m_recentes->clear();
    const QStringList recentes = preferencias::ProjetosRecentes();
    for (int i = 0; i < recentes.size(); ++i) {
        const QString pasta = recentes[i];
        QString texto = QDir::toNativeSeparators(pasta);
        // Qt reads a single & as a mnemonic mark, so a folder R&D is written R&&D to be shown as
        // R&D.
        texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The digit doubles as the mnemonic, 1 being the most recent. The path is substituted
        // last, so a "%1" inside it is not taken for a placeholder.
        auto* a = m_recentes->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(texto));
        a->setObjectName(QStringLiteral("ProjetoRecente%1").arg(i + 1));
        a->setData(pasta);
        a->setEnabled(QFileInfo(pasta).isDir());
        connect(a, &QAction::triggered, this, [this, pasta] { AbrirRecente(pasta); });
    }
    m_recentes->menuAction()->setEnabled(!recentes.isEmpty());
}

void TForm1::AbrirRecente(const QString& pasta)
{
    // The folder may have vanished after the menu was opened. Rebuilding the list then disables
    // its entry.
    if (!QFileInfo(pasta).isDir()) {
        mensagens::ErroPadrao(
            this, QStringLiteral("A pasta do projeto não existe mais: %1").arg(QDir::toNativeSeparators(pasta)));
        MontarRecentes();
        return;
    }
    // O mesmo caminho de "Abrir Projeto", com o arquivo já escolhido.
    m_arquivoPronto = QDir(pasta).filePath(QStringLiteral("dadospec.DB"));
    Abrir1Click();
    m_arquivoPronto.clear();
}

// Common last step of open, save and new. The preference is written first because MontarRecentes
// reads the list back from the file, and the status text comes last, once the last analysis has
// been kept or cleared.
void TForm1::ProjetoEmUso(const QString& pasta, bool mesmosDados)
{
    preferencias::LembrarProjeto(pasta);
    MontarRecentes();
    if (!mesmosDados)
        m_ultimaAnalise.clear(); // a análise mostrada era a do projeto anterior
    AtualizarEstado();
}

void TForm1::AnaliseExecutada(const QString& classe, bool concluida)
{
    // An analysis that did not finish leaves the earlier name in place, but the counts are
    // refreshed either way.
    if (concluida)
        m_ultimaAnalise = NomeDaAnalise(classe);
    AtualizarEstado();
}

// Joins location, record counts and last analysis, for example "Projeto: /dados/p1  |  1 ponto de
// coordenadas, 4 distâncias". The last part is left out until an analysis has finished.
QString TForm1::TextoEstado() const
{
    if (!dm)
        return {};
    const QString separador = QStringLiteral("  |  ");
    QString t;
    const QString local = dm->tbDados.DatabaseName();
    if (LocalEhApelido(local)) {
        QString pasta;
        try {
            // An alias that cannot be resolved is shown as it is, so a failure here does not keep
            // the counts from appearing.
            pasta = ResolverLocal(local);
        } catch (const std::exception&) {
            pasta = local;
        }
        t = QStringLiteral("Nenhum projeto aberto: usando as tabelas da pasta de instalação (%1)")
                .arg(QDir::toNativeSeparators(pasta));
    } else {
        t = QStringLiteral("Projeto: ") + QDir::toNativeSeparators(QDir::cleanPath(local));
    }
    // A negative count selects the unreadable text below. Each table is judged separately, so one
    // can be reported unreadable beside a valid count for the other. A closed table is read from
    // its file at each refresh.
    const int pontos = ContarRegistros(dm->tbDados);
    const int distancias = ContarRegistros(dm->tbNbr);
    t += separador;
    t += pontos < 0 ? QStringLiteral("tabela de coordenadas ilegível")
                    : Contagem(pontos, "ponto de coordenadas", "pontos de coordenadas");
    t += QStringLiteral(", ");
    t += distancias < 0 ? QStringLiteral("tabela de distâncias ilegível")
                        : Contagem(distancias, "distância", "distâncias");
    if (!m_ultimaAnalise.isEmpty())
        t += separador + QStringLiteral("Última análise: ") + m_ultimaAnalise;
    return t;
}

void TForm1::AtualizarEstado()
{
    if (m_estado)
        m_estado->setText(TextoEstado());
}

// Watches the startup dialogs, on which CriarDialogoDaPartida installs it; dialogs first created
// by MostrarDialogo do not have it. The event is passed on to the base class, so the refresh does
// not stop the dialog from hiding.
bool TForm1::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Hide && objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow())
        AtualizarEstado();
    return QMainWindow::eventFilter(objeto, evento);
}
