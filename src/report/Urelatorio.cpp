/*
 * Builds the report dialog, with one box for each analysis that feeds this report, and turns the
 * marks into a report file. Boxes and analyses sit in two lists that share their index, and
 * AtualizarCaixas brings the boxes in line with what may be chosen now. The generate button
 * refreshes the boxes, checks the selection and then the general data, and hands GravarEAbrir two
 * callbacks: one produces the bytes, the other stores the data in the project.
 */
#include "report/Urelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/descricao_analise.h"
#include "app/Umensagens.h"
#include "app/Ugrupo_radio.h"
#include "app/Uregistro_janelas.h"
#include "report/Urelatorio_comum.h"
#include "report/Urelatorio_pdf.h"

namespace {
// ResultadosDeOutroProjeto looks the dialog up by this same string, so the two must change
// together.
const RegistroJanela r("TFrelatorio", [](QWidget* dono) { return new TFrelatorio(dono); });
}

TFrelatorio::TFrelatorio(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TFrelatorio"));
    setWindowTitle(QStringLiteral("Gerar Relatório"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(janela_relatorio::CriarDadosGerais(this));

    auto* meio = new QHBoxLayout;
    auto* radio = new QGroupBox(QStringLiteral("Tipo de Relatório "), this);
    radio->setObjectName(QStringLiteral("RadioGroup1"));
    auto* lr = new QVBoxLayout(radio);
    m_tipo = new QButtonGroup(radio);
    const QString itens[] = {QStringLiteral("Simplificado"), QStringLiteral("Completo")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(itens[i], radio);
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // The button's id is its position in the list; Tipo() reads it back, so "Completo" has to
        // keep id 1.
        m_tipo->addButton(b, i);
        lr->addWidget(b);
    }
    m_tipo->button(0)->setChecked(true);
    lr->addStretch();
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(radio);
    // The save dialog must exist before CriarFormato, which applies the remembered format to it
    // and connects the format buttons to it.
    SaveDialog1 = janela_relatorio::CriarSaveDialog(this);
    esquerda->addWidget(janela_relatorio::CriarFormato(this, SaveDialog1));
    meio->addLayout(esquerda);

    auto* grupo = new QGroupBox(QStringLiteral("Relatório "), this);
    grupo->setObjectName(QStringLiteral("GroupBox2"));
    auto* lc = new QVBoxLayout(grupo);
    for (const DescricaoAnalise* d : AnalisesDoRelatorio()) {
        auto* caixa = new QCheckBox(d->legendaRelatorio, grupo);
        caixa->setObjectName(QStringLiteral("CheckBox%1").arg(m_caixas.size() + 1));
        lc->addWidget(caixa, 0, Qt::AlignLeft); // o clique só vale sobre a marca e o texto
        // Both lists grow in the same step: box i belongs to m_analises[i], which AtualizarCaixas
        // and Escolha rely on.
        m_caixas << caixa;
        m_analises << d;
    }
    meio->addWidget(grupo, 1);
    principal->addLayout(meio);

    const janela_relatorio::Botoes botoes = janela_relatorio::CriarBotoes(this, principal);
    connect(botoes.gerar, &QPushButton::clicked, this, &TFrelatorio::BitBtn1Click);
    connect(botoes.cancelar, &QPushButton::clicked, this, &TFrelatorio::BitBtn2Click);

    // Sets fields and boxes before the first opening; showEvent repeats it because the dialog is
    // kept while hidden and the project may change meanwhile.
    FormShow();
    setFixedSize(sizeHint());
}

void TFrelatorio::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TFrelatorio::FormShow()
{
    janela_relatorio::PreencherDoProjeto(this);
    AtualizarCaixas();
}

void TFrelatorio::AtualizarCaixas()
{
    // Habilitada só a análise que já rodou no projeto aberto; a marca de uma análise que
    // não rodou (ou rodou em outro projeto) sai, as demais ficam como estão.
    for (int i = 0; i < m_caixas.size(); ++i) {
        const bool executada = PodeEscolherNoRelatorio(*m_analises[i]);
        m_caixas[i]->setEnabled(executada);
        if (!executada)
            m_caixas[i]->setChecked(false);
    }
}

EscolhaRelatorio TFrelatorio::Escolha() const
{
    QVector<const DescricaoAnalise*> marcadas;
    for (int i = 0; i < m_caixas.size(); ++i)
        if (m_caixas[i]->isChecked() && m_caixas[i]->isEnabled())
            marcadas << m_analises[i];
    return EscolherRelatorio(marcadas);
}

TipoRelatorio TFrelatorio::Tipo() const
{
    // checkedId() is -1 when no button is marked, which counts as Simplificado.
    return m_tipo->checkedId() == 1 ? TipoRelatorio::Completo : TipoRelatorio::Simplificado;
}

void TFrelatorio::BitBtn1Click()
{
    AtualizarCaixas(); // os resultados podem ter mudado com o diálogo aberto
    const EscolhaRelatorio escolha = Escolha();
    // The selection is checked before the general data, so a refused choice shows a single warning
    // and leaves the fields untouched.
    if (escolha.recusa) {
        mensagens::Aviso(this, *escolha.recusa);
        return;
    }
    const SelecaoAnalises s = escolha.selecao;
    const std::optional<janela_relatorio::DadosGerais> dados = janela_relatorio::ConferirDadosGerais(this);
    if (!dados)
        return;
    const TipoRelatorio tipo = Tipo();
    const bool pdf = janela_relatorio::FormatoEscolhido(this) == FormatoRelatorio::Pdf;
    // The callbacks capture locals of this method by reference, which holds because GravarEAbrir
    // runs them before it returns. The bytes are produced only after a file name is chosen, and
    // the project data is stored only once the report is written.
    janela_relatorio::GravarEAbrir(
        this, *SaveDialog1,
        [&] {
            const EntradaRelatorioAcuracia e = EntradaRelatorioAtual(dados->produto, tipo, s);
            return pdf ? GerarRelatorioAcuraciaPdf(e) : GerarRelatorioAcuracia(e);
        },
        [&] { janela_relatorio::GuardarNoProjeto(this, *dados); });
}

void TFrelatorio::BitBtn2Click() { reject(); }
