/*
 * Collects the path and reading options of a delimited text file, previews how its first lines
 * would be read and imports it into one of the point tables. Changes of path, type, separator,
 * structure, encoding or skipped lines lead to AtualizarPrevia, which informs and does not block
 * the import. Parametros turns the widgets into one object for both the preview and BitBtn1Click,
 * so the two work from the same choices. BitBtn1Click asks before replacing existing points and
 * then runs the import through janela_troca::Executar, which shows the outcome and hides the
 * dialog on success.
 */
#include "exchange/Uimporta.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Ugrupo_radio.h"
#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "exchange/Utroca_comum.h"
#include "exchange/importacao.h"

namespace {
const RegistroJanela registro("TFimporta", [](QWidget* dono) { return new TFimporta(dono); });

// Number of lines requested from LerPreviaArquivo. The request is repeated at each change of the
// path box, keystrokes included, so a larger value costs more while typing.
constexpr int kLinhasPrevia = 10;

// Expects at least one point, since BitBtn1Click skips the question for an empty table. The
// wording follows the number: 1 gives "tem 1 ponto" and 25 gives "tem 25 pontos".
QString PerguntaSubstituir(troca::TipoArquivo tipo, qsizetype pontos)
{
    const QString tabela =
        tipo == troca::TipoArquivo::Coordenadas ? QStringLiteral("coordenadas") : QStringLiteral("distâncias");
    const QString pergunta =
        pontos == 1 ? QStringLiteral("A tabela de %1 tem 1 ponto. Substituí-lo pelos pontos do arquivo?").arg(tabela)
                    : QStringLiteral("A tabela de %1 tem %2 pontos. Substituí-los pelos pontos do arquivo?")
                          .arg(tabela)
                          .arg(pontos);
    return pergunta + QStringLiteral("\nSe a importação parar, a tabela fica como está.");
}
} // namespace

TFimporta::TFimporta(QWidget* dono) : QDialog(dono), m_escolha(&janela_troca::EscolhaPadrao)
{
    setObjectName(QStringLiteral("TFimporta"));
    setWindowTitle(QStringLiteral("Importar Dados a partir de um arquivo..."));
    setWindowIcon(icones::Icone(QStringLiteral("importar")));
    setModal(false);

    auto* v = new QVBoxLayout(this);

    const auto arquivo =
        janela_troca::CriarLinhaArquivo(this, v, QStringLiteral("Local do arquivo"), QStringLiteral("abrir"));
    Edit1 = arquivo.Edit1;
    SpeedButton1 = arquivo.SpeedButton1;

    RadioGroup1 = janela_troca::CriarGrupoTipo(this, QStringLiteral("Tipo de arquivo: "));
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RadioGroup1, 1);
    v->addLayout(grupos);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Caractere separador de campo:"), this), 0, 0);
    ComboBox1 = janela_troca::CriarLista(this, QStringLiteral("ComboBox1"), troca::ItensSeparadores());
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Estrutura do arquivo:"), this), 2, 0);
    // As duas listas de estrutura ocupam o mesmo lugar; só a do tipo escolhido aparece.
    ComboBox2 = janela_troca::CriarLista(this, QStringLiteral("ComboBox2"),
                                         troca::ItensEstruturas(troca::TipoArquivo::Coordenadas));
    ComboBox3 = janela_troca::CriarLista(this, QStringLiteral("ComboBox3"),
                                         troca::ItensEstruturas(troca::TipoArquivo::Distancias));
    g->addWidget(ComboBox2, 3, 0);
    g->addWidget(ComboBox3, 3, 0);
    // The type group starts on coordinates, so the structure list for distances starts hidden and
    // disabled. RadioGroup1Click swaps the pair afterwards.
    ComboBox3->setVisible(false);
    ComboBox3->setEnabled(false);
    g->addWidget(new QLabel(QStringLiteral("Codificação do texto:"), this), 0, 1);
    ComboBox4 = janela_troca::CriarLista(this, QStringLiteral("ComboBox4"), troca::ItensCodificacoes());
    g->addWidget(ComboBox4, 1, 1);
    auto* ignorar = new QHBoxLayout;
    ignorar->addWidget(new QLabel(QStringLiteral("Ignorar as primeiras"), this));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // The box itself keeps the count between 0 and the maximum, so Parametros passes the value on
    // without testing it.
    SpinEdit1->setRange(0, troca::kMaximoLinhasIgnoradas);
    SpinEdit1->setValue(0);
    ignorar->addWidget(SpinEdit1);
    ignorar->addWidget(new QLabel(QStringLiteral("linhas"), this));
    ignorar->addStretch(1);
    g->addLayout(ignorar, 3, 1);
    g->setColumnStretch(0, 1);
    v->addLayout(g);

    // Acrescentar é o padrão: substituir apaga os pontos que a tabela tem (e pergunta antes).
    RadioGroup2 = new GrupoRadio(QStringLiteral("RadioGroup2"), QStringLiteral("Pontos que a tabela já tem: "),
                                 {QStringLiteral("Acrescentar"), QStringLiteral("Substituir os pontos")}, 0, this);
    grupos->addWidget(RadioGroup2, 1);

    v->addWidget(new QLabel(QStringLiteral("Prévia das primeiras linhas (a linha recusada diz o motivo):"), this));
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setMinimumHeight(120);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(StringGrid1, 1);
    LabelPrevia = new QLabel(this);
    LabelPrevia->setObjectName(QStringLiteral("LabelPrevia"));
    LabelPrevia->setWordWrap(true);
    v->addWidget(LabelPrevia);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // In a dialog, a focused auto-default button takes Enter. Without that property here, Enter
    // still goes to the default button, Importar.
    BitBtn2->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Importar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    v->addLayout(botoes);

    OpenDialog1 = janela_troca::CriarDialogoArquivo(this, QStringLiteral("OpenDialog1"), false);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFimporta::SpeedButton1Click);
    connect(RadioGroup1, &GrupoRadio::clicado, this, &TFimporta::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFimporta::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFimporta::BitBtn2Click);
    // AtualizarPrevia uses the groups, lists, grid and label through their pointers, so these
    // connections come after the widgets exist. Connected earlier, filling a list would run it on
    // null members.
    connect(Edit1, &QLineEdit::textChanged, this, &TFimporta::AtualizarPrevia);
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        connect(c, &QComboBox::currentIndexChanged, this, &TFimporta::AtualizarPrevia);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFimporta::AtualizarPrevia);
    // The path is still empty here, so this just puts the headings of the initial structure in the
    // grid.
    AtualizarPrevia();
}

void TFimporta::TrocarEscolha(Escolha escolha) { m_escolha = janela_troca::EscolhaOuPadrao(std::move(escolha)); }

void TFimporta::showEvent(QShowEvent* e)
{
    // Centrado na área de trabalho na primeira vez; depois fica onde o usuário deixou.
    if (!m_centrado) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            // The size has to be settled before rect() is used. With an available area of
            // 1920x1040 at the origin and a dialog of 600x500, the centres are (959, 519) and
            // (299, 249), so the dialog moves to (660, 270).
            adjustSize();
            move(s->availableGeometry().center() - rect().center());
        }
        // Set even when there is no screen, so centring is tried once and later moves by the user
        // are respected.
        m_centrado = true;
    }
    // O arquivo pode ter mudado desde a última vez.
    AtualizarPrevia();
    QDialog::showEvent(e);
}

void TFimporta::SpeedButton1Click() { janela_troca::ProcurarArquivo(Edit1, *OpenDialog1, m_escolha); }

void TFimporta::RadioGroup1Click()
{
    const bool coordenadas = RadioGroup1->ItemIndex() == 0;
    ComboBox2->setVisible(coordenadas);
    ComboBox2->setEnabled(coordenadas);
    ComboBox3->setVisible(!coordenadas);
    ComboBox3->setEnabled(!coordenadas);
    // The type decides both the destination fields and which structure list counts, so the preview
    // has to be redone.
    AtualizarPrevia();
}

namespace {
// Copies the current choices into an object with no link to the widgets. The lists need a current
// item: an index of -1 would be passed on as it is, and AtualizarPrevia uses the structure as a
// vector position.
troca::ParametrosImportacao Parametros(const GrupoRadio* tipo, const QComboBox* separador,
                                       const QComboBox* estruturaCoord, const QComboBox* estruturaDist,
                                       const QComboBox* codificacao, const QSpinBox* ignorar, const GrupoRadio* modo)
{
    troca::ParametrosImportacao p;
    p.tipo = janela_troca::TipoEscolhido(tipo);
    p.separador = separador->currentIndex();
    p.estrutura = (p.tipo == troca::TipoArquivo::Coordenadas ? estruturaCoord : estruturaDist)->currentIndex();
    // The list position is cast straight to the enum, so the items of ItensCodificacoes must
    // follow the order of the values of CodificacaoPedida. Reordering one side alone would select
    // another encoding without an error.
    p.codificacao = static_cast<troca::CodificacaoPedida>(codificacao->currentIndex());
    p.ignorarLinhas = ignorar->value();
    // Item 1 is "Substituir os pontos"; another value, no selection included, means adding to the
    // table.
    p.substituir = modo->ItemIndex() == 1;
    return p;
}
} // namespace

void TFimporta::AtualizarPrevia()
{
    const troca::ParametrosImportacao p =
        Parametros(RadioGroup1, ComboBox1, ComboBox2, ComboBox3, ComboBox4, SpinEdit1, RadioGroup2);
    troca::Previa pr;
    const QString caminho = Edit1->text();
    // With no path, or when the reading throws, the headings come from the chosen structure and
    // the grid has no rows, so the user still sees which fields are expected.
    if (caminho.isEmpty()) {
        pr.destinos = troca::Estruturas(p.tipo)[p.estrutura].destinos;
    } else {
        try {
            pr = troca::LerPreviaArquivo(caminho, p, kLinhasPrevia);
        } catch (const std::exception&) {
            // A prévia não impede nada: a importação mostra o erro.
            pr.destinos = troca::Estruturas(p.tipo)[p.estrutura].destinos;
        }
    }
    // Removes the cells and headings but keeps the row and column counts, which are set again
    // below.
    StringGrid1->clear();
    const int colunas = static_cast<int>(pr.destinos.size());
    // One column beyond the destinations holds the refusal reason. With 4 destinations there are 5
    // columns, and the reason goes to index 4.
    StringGrid1->setColumnCount(colunas + 1);
    StringGrid1->setHorizontalHeaderLabels(pr.destinos + QStringList{QStringLiteral("Motivo da recusa")});
    StringGrid1->setRowCount(static_cast<int>(pr.linhas.size()));
    QStringList numeros;
    for (int i = 0; i < pr.linhas.size(); ++i) {
        const troca::LinhaPrevia& l = pr.linhas[i];
        // The row heading shows the number carried by the preview row, the same one quoted in the
        // message below the grid, and not the grid position.
        numeros << QString::number(l.linha);
        // Both limits are needed: values beyond the destinations are dropped so they cannot land
        // in the reason column, and a short row leaves its last cells empty.
        for (int c = 0; c < colunas && c < l.valores.size(); ++c)
            StringGrid1->setItem(i, c, new QTableWidgetItem(l.valores[c]));
        if (!l.motivo.isEmpty()) {
            auto* item = new QTableWidgetItem(l.motivo);
            item->setToolTip(l.motivo);
            StringGrid1->setItem(i, colunas, item);
        }
    }
    StringGrid1->setVerticalHeaderLabels(numeros);
    StringGrid1->resizeColumnsToContents();
    // A coluna do motivo pode ficar fora da vista: a primeira recusa também vem embaixo.
    QString aviso = pr.erro;
    for (const troca::LinhaPrevia& l : pr.linhas)
        if (aviso.isEmpty() && !l.motivo.isEmpty())
            aviso = QStringLiteral("A linha %1 seria recusada: %2.").arg(l.linha).arg(l.motivo);
    LabelPrevia->setText(aviso);
}

void TFimporta::BitBtn1Click()
{
    const troca::ParametrosImportacao p =
        Parametros(RadioGroup1, ComboBox1, ComboBox2, ComboBox3, ComboBox4, SpinEdit1, RadioGroup2);
    // Without dm there is nothing to count, and the flow goes on to Executar, which reports the
    // missing data module.
    if (p.substituir && dm) {
        // Os pontos atuais só são apagados com um sim (Enter e Esc respondem não).
        qsizetype pontos = 0;
        // A false result ends the slot before the question and the import, since the number of
        // points is not known.
        if (!mensagens::Proteger(this, [&] { pontos = troca::PontosNaTabela(troca::TabelaDoTipo(*dm, p.tipo)); }))
            return;
        // An empty table has nothing to lose, so it goes straight to the import.
        if (pontos > 0 && !mensagens::ConfirmarPadraoNao(this, PerguntaSubstituir(p.tipo, pontos)))
            return;
    }
    // The parameters are captured by value, so the import uses the type and mode the user
    // confirmed. The path is read from the box when the lambda runs.
    janela_troca::Executar(
        this, [this, p] { return troca::ImportarArquivo(troca::TabelaDoTipo(*dm, p.tipo), Edit1->text(), p); });
}

void TFimporta::BitBtn2Click() { hide(); }
