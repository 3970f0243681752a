#include "report/Urelatorio_incra.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/descricao_analise.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "report/Urelatorio_comum.h"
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

    const janela_relatorio::Botoes botoes = janela_relatorio::CriarBotoes(this, principal);
    SaveDialog1 = janela_relatorio::CriarSaveDialog(this);
    connect(botoes.gerar, &QPushButton::clicked, this, &TFrelatorio_incra::BitBtn1Click);
    connect(botoes.cancelar, &QPushButton::clicked, this, &TFrelatorio_incra::BitBtn2Click);
    setFixedSize(sizeHint());
}

void TFrelatorio_incra::BitBtn1Click()
{
    if (!RelatorioProprioPodeSerGerado(objectName())) {
        mensagens::Erro(this, QStringLiteral("Realize o processamento dos dados para gerar o relatório."));
        return;
    }
    const DadosProduto dados = janela_relatorio::LerDadosGerais(this);
    if (!janela_relatorio::ConferirDadosGerais(this, dados))
        return;
    janela_relatorio::GravarEAbrir(this, *SaveDialog1,
                                   [&] { return GerarRelatorioIncra(EntradaRelatorioIncraAtual(dados)); });
}

void TFrelatorio_incra::BitBtn2Click() { reject(); }
