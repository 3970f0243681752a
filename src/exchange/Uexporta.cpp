/*
 * Lets the user choose a destination, a kind of table, a separator and the columns, and hands
 * these choices to troca::Exportar. The constructor builds the widgets and connects them to the
 * slots; BitBtn1Click gathers the parameters inside the operation that janela_troca::Executar runs
 * and reports. Column choices travel as row numbers, so the rows of the two lists must keep the
 * order of troca::ColunasExportacao. An entry window opens the dialog through MostrarParaTabela,
 * which can also ask for the table to be closed after the export; that request lasts until the
 * dialog is hidden.
 */
#include "exchange/Uexporta.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Ugrupo_radio.h"
#include "app/Uicones.h"
#include "app/Uregistro_janelas.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "exchange/Utroca_comum.h"
#include "exchange/exportacao.h"

namespace {
const RegistroJanela registro("TFexporta", [](QWidget* dono) { return new TFexporta(dono); });

// The items enter the list in the order of 'itens', so a row number is also the column position
// that Marcadas returns. The list owns the items, because it is given as their parent.
QListWidget* ListaMarcavel(const QString& nome, const QStringList& itens, QWidget* pai)
{
    auto* l = new QListWidget(pai);
    l->setObjectName(nome);
    for (const QString& t : itens) {
        auto* item = new QListWidgetItem(t, l);
        // The flag lets the user toggle the box, but the box is drawn only once the item has a
        // check state, so both calls are needed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Todas as colunas à vista, sem rolagem.
    l->setMinimumHeight(l->sizeHintForRow(0) * l->count() + 2 * l->frameWidth() + 4);
    return l;
}

QToolButton* BotaoPequeno(const QString& nome, const QString& dica, QStyle::StandardPixmap figura, const QString& texto,
                          QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // A style may have no picture for this icon; the button then shows the given text instead of
    // staying blank.
    const QIcon icone = pai->style()->standardIcon(figura);
    if (icone.isNull())
        b->setText(texto);
    else
        b->setIcon(icone);
    return b;
}

// Setting the state from code also works on a disabled list, so the buttons of the type not chosen
// still change its marks. BitBtn1Click reads just the list of the chosen type.
void Marcar(QListWidget* l, bool marcado)
{
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Gives the checked rows in ascending order, or an empty vector when none is checked. With the
// first and third rows checked the result is {0, 2}.
QVector<int> Marcadas(const QListWidget* l)
{
    QVector<int> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked)
            r.append(i);
    return r;
}
} // namespace

TFexporta::TFexporta(QWidget* dono) : QDialog(dono), m_escolha(&janela_troca::EscolhaPadrao)
{
    setObjectName(QStringLiteral("TFexporta"));
    setWindowTitle(QStringLiteral("Exportar dados..."));
    setWindowIcon(icones::Icone(QStringLiteral("exportar")));
    setModal(false);

    auto* v = new QVBoxLayout(this);

    const auto arquivo = janela_troca::CriarLinhaArquivo(this, v, QStringLiteral("Local onde salvar o arquivo:"),
                                                         QStringLiteral("salvar"));
    Edit1 = arquivo.Edit1;
    SpeedButton1 = arquivo.SpeedButton1;

    RadioGroup1 = janela_troca::CriarGrupoTipo(this, QStringLiteral("Exportar: "));
    v->addWidget(RadioGroup1);

    v->addWidget(new QLabel(QStringLiteral("Caractere separador de campo:"), this));
    ComboBox1 = janela_troca::CriarLista(this, QStringLiteral("ComboBox1"), troca::ItensSeparadores());
    v->addWidget(ComboBox1);

    auto* g = new QGridLayout;
    CheckListBox1 =
        ListaMarcavel(QStringLiteral("CheckListBox1"), troca::ItensColunas(troca::TipoArquivo::Coordenadas), this);
    CheckListBox2 =
        ListaMarcavel(QStringLiteral("CheckListBox2"), troca::ItensColunas(troca::TipoArquivo::Distancias), this);
    // The type group starts on coordinates, so the list of distances starts disabled, as
    // RadioGroup1Click would leave it.
    CheckListBox2->setEnabled(false);
    g->addWidget(CheckListBox1, 0, 0);
    g->addWidget(CheckListBox2, 0, 1);
    const QString todos = QStringLiteral("Selecionar todos...");
    const QString nenhum = QStringLiteral("Desmarcar todos...");
    SpeedButton2 =
        BotaoPequeno(QStringLiteral("SpeedButton2"), todos, QStyle::SP_DialogYesButton, QStringLiteral("✓"), this);
    SpeedButton3 =
        BotaoPequeno(QStringLiteral("SpeedButton3"), nenhum, QStyle::SP_DialogNoButton, QStringLiteral("✗"), this);
    SpeedButton4 =
        BotaoPequeno(QStringLiteral("SpeedButton4"), todos, QStyle::SP_DialogYesButton, QStringLiteral("✓"), this);
    SpeedButton5 =
        BotaoPequeno(QStringLiteral("SpeedButton5"), nenhum, QStyle::SP_DialogNoButton, QStringLiteral("✗"), this);
    auto* b1 = new QHBoxLayout;
    b1->addWidget(SpeedButton2);
    b1->addWidget(SpeedButton3);
    b1->addStretch(1);
    auto* b2 = new QHBoxLayout;
    b2->addWidget(SpeedButton4);
    b2->addWidget(SpeedButton5);
    b2->addStretch(1);
    g->addLayout(b1, 1, 0);
    g->addLayout(b2, 1, 1);
    v->addLayout(g);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("Exportar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);

    SaveDialog1 = janela_troca::CriarDialogoArquivo(this, QStringLiteral("SaveDialog1"), true);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFexporta::SpeedButton1Click);
    connect(RadioGroup1, &GrupoRadio::clicado, this, &TFexporta::RadioGroup1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFexporta::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFexporta::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFexporta::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TFexporta::SpeedButton5Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFexporta::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFexporta::BitBtn2Click);
}

void TFexporta::TrocarEscolha(Escolha escolha) { m_escolha = janela_troca::EscolhaOuPadrao(std::move(escolha)); }

void TFexporta::MostrarParaTabela(Tabela& tabela, bool manterAberta)
{
    // O tipo acompanha a tabela da janela que pediu; o resto fica como estava.
    const bool distancias = &tabela.EsquemaTabela() == &EsquemaNbr();
    // The schema is recognised by its address and not by its content: the table must return the
    // very object that EsquemaNbr gives to select item 1. Another schema selects coordinates.
    RadioGroup1->SetItemIndex(distancias ? 1 : 0);
    // Called directly so that the enabled list matches the new type without depending on a signal
    // from SetItemIndex.
    RadioGroup1Click();
    // Kept for BitBtn1Click to read. Calling again with the dialog still open replaces the earlier
    // request.
    m_fecharSeAberta = !manterAberta;
    show();
    raise();
    activateWindow();
}

// Ends the request made through MostrarParaTabela, so that a later export started another way
// leaves an open table open. On success Executar hides the dialog after the operation, so the flag
// still holds while the export runs.
void TFexporta::hideEvent(QHideEvent* e)
{
    m_fecharSeAberta = false;
    QDialog::hideEvent(e);
}

void TFexporta::SpeedButton1Click() { janela_troca::ProcurarArquivo(Edit1, *SaveDialog1, m_escolha); }

// Enables one list and disables the other. The marks of the disabled one stay and count again when
// its type is chosen.
void TFexporta::RadioGroup1Click()
{
    const bool coordenadas = RadioGroup1->ItemIndex() == 0;
    CheckListBox1->setEnabled(coordenadas);
    CheckListBox2->setEnabled(!coordenadas);
}

void TFexporta::SpeedButton2Click() { Marcar(CheckListBox1, true); }
void TFexporta::SpeedButton3Click() { Marcar(CheckListBox1, false); }
void TFexporta::SpeedButton4Click() { Marcar(CheckListBox2, true); }
void TFexporta::SpeedButton5Click() { Marcar(CheckListBox2, false); }

void TFexporta::BitBtn1Click()
{
    // Executar tests dm before calling the lambda, which is why it can be dereferenced here. An
    // ErroTarvik thrown while gathering or exporting reaches the handler in Executar.
    janela_troca::Executar(this, [this] {
        troca::ParametrosExportacao p;
        p.tipo = janela_troca::TipoEscolhido(RadioGroup1);
        p.separador = ComboBox1->currentIndex();
        // Só vale a lista do tipo escolhido.
        p.colunas = Marcadas(p.tipo == troca::TipoArquivo::Coordenadas ? CheckListBox1 : CheckListBox2);
        return troca::Exportar(troca::TabelaDoTipo(*dm, p.tipo), Edit1->text(), p, m_fecharSeAberta);
    });
}

// Hiding keeps the object and its choices for the next time, and goes through hideEvent.
void TFexporta::BitBtn2Click() { hide(); }
