/*
 * Dialog that gathers the general data and the format, then writes the INCRA report as RTF or PDF.
 * It is assembled from the shared janela_relatorio pieces, which receive the dialog itself to
 * reach its boxes. Generating validates first, then hands GravarEAbrir one callback that builds
 * the bytes and another that stores the data in the project after saving.
 */
#include "report/Urelatorio_incra.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/descricao_analise.h"
#include "app/Ugrupo_radio.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "report/Urelatorio_comum.h"
#include "report/Urelatorio_pdf.h"
#include "report/relatorio_incra.h"

namespace {
const RegistroJanela r("TFrelatorio_incra", [](QWidget* dono) { return new TFrelatorio_incra(dono); });
}

TFrelatorio_incra::TFrelatorio_incra(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TFrelatorio_incra"));
    setWindowTitle(QStringLiteral("Gerar Relatório - INCRA"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(janela_relatorio::CriarDadosGerais(this));
    SaveDialog1 = janela_relatorio::CriarSaveDialog(this);
    // Needs SaveDialog1 already created, because the format group is tied to it.
    principal->addWidget(janela_relatorio::CriarFormato(this, SaveDialog1));

    const janela_relatorio::Botoes botoes = janela_relatorio::CriarBotoes(this, principal);
    connect(botoes.gerar, &QPushButton::clicked, this, &TFrelatorio_incra::BitBtn1Click);
    connect(botoes.cancelar, &QPushButton::clicked, this, &TFrelatorio_incra::BitBtn2Click);
    FormShow();
    setFixedSize(sizeHint());
}

void TFrelatorio_incra::showEvent(QShowEvent* e)
{
    // Refills on each showing, since the open project may have changed while the dialog was
    // hidden.
    FormShow();
    QDialog::showEvent(e);
}

void TFrelatorio_incra::FormShow() { janela_relatorio::PreencherDoProjeto(this); }

void TFrelatorio_incra::BitBtn1Click()
{
    // The lookup key is the object name set in the constructor, so the two must change together.
    if (!RelatorioProprioPodeSerGerado(objectName())) {
        mensagens::Erro(this, QStringLiteral("Realize o processamento dos dados para gerar o relatório."));
        return;
    }
    const std::optional<janela_relatorio::DadosGerais> dados = janela_relatorio::ConferirDadosGerais(this);
    if (!dados)
        return;
    const bool pdf = janela_relatorio::FormatoEscolhido(this) == FormatoRelatorio::Pdf;
    janela_relatorio::GravarEAbrir(
        this, *SaveDialog1,
        [&] {
            // Built only after a file is chosen, so cancelling there skips this work.
            const EntradaRelatorioIncra e = EntradaRelatorioIncraAtual(dados->produto);
            return pdf ? GerarRelatorioIncraPdf(e) : GerarRelatorioIncra(e);
        },
        [&] { janela_relatorio::GuardarNoProjeto(this, *dados); });
}

void TFrelatorio_incra::BitBtn2Click() { reject(); }
