#include "exchange/Uimporta.h"

#include <QComboBox>
#include <QFileDialog>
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
#include "app/registro_janelas.h"
#include "data/Tdm.h"
#include "exchange/Utroca_comum.h"
#include "exchange/importacao.h"

namespace {
const RegistroJanela registro("TFimporta", [](QWidget* dono) { return new TFimporta(dono); });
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
    v->addWidget(RadioGroup1);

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

    OpenDialog1 = janela_troca::CriarDialogoArquivo(this, QStringLiteral("OpenDialog1"), false);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFimporta::SpeedButton1Click);
    connect(RadioGroup1, &GrupoRadio::clicado, this, &TFimporta::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFimporta::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFimporta::BitBtn2Click);
}

void TFimporta::TrocarEscolha(Escolha escolha) { m_escolha = janela_troca::EscolhaOuPadrao(std::move(escolha)); }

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

void TFimporta::SpeedButton1Click() { janela_troca::ProcurarArquivo(Edit1, *OpenDialog1, m_escolha); }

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
    janela_troca::Executar(this, [this] {
        troca::ParametrosImportacao p;
        p.tipo = janela_troca::TipoEscolhido(RadioGroup1);
        p.separador = ComboBox1->currentIndex();
        p.estrutura = (p.tipo == troca::TipoArquivo::Coordenadas ? ComboBox2 : ComboBox3)->currentIndex();
        return troca::ImportarArquivo(troca::TabelaDoTipo(*dm, p.tipo), Edit1->text(), p);
    });
}

void TFimporta::BitBtn2Click() { hide(); }
