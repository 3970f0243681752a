#include "exchange/Uimporta.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/grupo_radio.h"
#include "app/icones.h"
#include "app/mensagens.h"
#include "app/registro_janelas.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "exchange/importacao.h"

namespace {
const RegistroJanela registro("TFimporta", [](QWidget* dono) { return new TFimporta(dono); });

QString EscolhaPadrao(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

QComboBox* Lista(const QString& nome, const QStringList& itens, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}
} // namespace

TFimporta::TFimporta(QWidget* dono) : QDialog(dono), m_escolha(&EscolhaPadrao)
{
    setObjectName(QStringLiteral("TFimporta"));
    setWindowTitle(QStringLiteral("Importar Dados a partir de um arquivo..."));
    setWindowIcon(icones::Icone(QStringLiteral("importar")));
    setModal(false);

    auto* v = new QVBoxLayout(this);

    v->addWidget(new QLabel(QStringLiteral("Local do arquivo"), this));
    auto* linhaArquivo = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(360);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setIcon(icones::Icone(QStringLiteral("abrir")));
    linhaArquivo->addWidget(Edit1, 1);
    linhaArquivo->addWidget(SpeedButton1);
    v->addLayout(linhaArquivo);

    RadioGroup1 = new GrupoRadio(QStringLiteral("RadioGroup1"), QStringLiteral("Tipo de arquivo: "),
                                 {QStringLiteral("Coordenadas (Decreto / INCRA)"),
                                  QStringLiteral("Distâncias (NBR-13.133)")},
                                 0, this);
    v->addWidget(RadioGroup1);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Caractere separador de campo:"), this), 0, 0);
    ComboBox1 = Lista(QStringLiteral("ComboBox1"), troca::ItensSeparadores(), this);
    g->addWidget(ComboBox1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Estrutura do arquivo:"), this), 2, 0);
    // As duas listas de estrutura ocupam o mesmo lugar; só a do tipo escolhido aparece.
    ComboBox2 = Lista(QStringLiteral("ComboBox2"), troca::ItensEstruturas(troca::TipoArquivo::Coordenadas), this);
    ComboBox3 = Lista(QStringLiteral("ComboBox3"), troca::ItensEstruturas(troca::TipoArquivo::Distancias), this);
    g->addWidget(ComboBox2, 3, 0);
    g->addWidget(ComboBox3, 3, 0);
    ComboBox3->setVisible(false);
    ComboBox3->setEnabled(false);
    v->addLayout(g);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Importar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    v->addLayout(botoes);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog, true);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFimporta::SpeedButton1Click);
    connect(RadioGroup1, &GrupoRadio::clicado, this, &TFimporta::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFimporta::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFimporta::BitBtn2Click);
}

void TFimporta::TrocarEscolha(Escolha escolha) { m_escolha = escolha ? std::move(escolha) : Escolha(&EscolhaPadrao); }

void TFimporta::showEvent(QShowEvent* e)
{
    // Centrado na área de trabalho na primeira vez; depois fica onde o usuário deixou.
    if (!m_centrado) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            adjustSize();
            move(s->availableGeometry().center() - rect().center());
        }
        m_centrado = true;
    }
    QDialog::showEvent(e);
}

void TFimporta::SpeedButton1Click()
{
    const QString atual = Edit1->text();
    if (!atual.isEmpty()) {
        const QFileInfo fi(atual);
        if (fi.absoluteDir().exists())
            OpenDialog1->setDirectory(fi.absoluteDir());
    }
    const QString escolhido = m_escolha(*OpenDialog1);
    if (!escolhido.isEmpty())
        Edit1->setText(QFileInfo(escolhido).absoluteFilePath());
}

void TFimporta::RadioGroup1Click()
{
    const bool coordenadas = RadioGroup1->ItemIndex() == 0;
    ComboBox2->setVisible(coordenadas);
    ComboBox2->setEnabled(coordenadas);
    ComboBox3->setVisible(!coordenadas);
    ComboBox3->setEnabled(!coordenadas);
}

void TFimporta::BitBtn1Click()
{
    if (!dm) {
        mensagens::ErroPadrao(this, QStringLiteral("O módulo de dados não foi criado."));
        return;
    }
    troca::ParametrosImportacao p;
    p.tipo = RadioGroup1->ItemIndex() == 1 ? troca::TipoArquivo::Distancias : troca::TipoArquivo::Coordenadas;
    p.separador = ComboBox1->currentIndex();
    p.estrutura = (p.tipo == troca::TipoArquivo::Coordenadas ? ComboBox2 : ComboBox3)->currentIndex();
    troca::Resultado r;
    try {
        r = troca::ImportarArquivo(troca::TabelaDoTipo(*dm, p.tipo), Edit1->text(), p);
    } catch (const ErroTarvik& e) {
        mensagens::ErroPadrao(this, e.Mensagem());
        return;
    }
    switch (r.tipo) {
    case troca::Resultado::Tipo::Erro:
        mensagens::Erro(this, r.mensagem, mensagens::Botoes::OkCancelar);
        return; // o diálogo fica aberto
    case troca::Resultado::Tipo::ErroPadrao:
        mensagens::ErroPadrao(this, r.mensagem);
        return;
    case troca::Resultado::Tipo::Sucesso:
        mensagens::Mostrar(this, {mensagens::Tipo::Confirmacao, {}, r.mensagem, mensagens::Botoes::OkCancelar});
        hide();
        return;
    }
}

void TFimporta::BitBtn2Click() { hide(); }
