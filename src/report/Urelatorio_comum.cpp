#include "report/Urelatorio_comum.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Udocumentos.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "report/Urelatorio.h"
#include "app/Upreferencias.h"
#include "report/arquivo_relatorio.h"
#include "report/resultados.h"

namespace janela_relatorio {

namespace {

std::optional<EscolhaArquivo> EscolhaPadrao(QFileDialog& dialogo)
{
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList arquivos = dialogo.selectedFiles();
    if (arquivos.isEmpty() || arquivos.first().isEmpty())
        return std::nullopt;
    EscolhaArquivo e;
    e.nome = arquivos.first();
    const int i = IndiceFiltroRelatorio(dialogo.selectedNameFilter());
    e.filtro = i < 0 ? kFiltroRelatorioPadrao : i;
    return e;
}

void VisualizadorPadrao(const QString& caminho)
{
    // Sem programa associado o relatório já está gravado: a mensagem diz onde.
    documentos::AbrirOuMostrarLocal(QApplication::activeWindow(), caminho);
}

Escolha& EscolhaAtual()
{
    static Escolha e = &EscolhaPadrao;
    return e;
}

Visualizador& VisualizadorAtual()
{
    static Visualizador v = &VisualizadorPadrao;
    return v;
}

} // namespace

Escolha TrocarEscolha(Escolha nova)
{
    Escolha anterior = EscolhaAtual();
    EscolhaAtual() = nova ? std::move(nova) : Escolha(&EscolhaPadrao);
    return anterior;
}

Visualizador TrocarVisualizador(Visualizador novo)
{
    Visualizador anterior = VisualizadorAtual();
    VisualizadorAtual() = novo ? std::move(novo) : Visualizador(&VisualizadorPadrao);
    return anterior;
}

QFileDialog* CriarSaveDialog(QWidget* dono)
{
    auto* d = new QFileDialog(dono, QStringLiteral("Salvar Relatório"));
    d->setObjectName(QStringLiteral("SaveDialog1"));
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    // O nome gravado ganha a extensão depois; perguntar aqui seria sobre outro arquivo.
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    // Na lista aparecem só os nomes ("WordPad (RTF)"), sem os padrões.
    d->setOption(QFileDialog::HideNameFilterDetails, true);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setNameFilters(FiltrosRelatorio());
    d->selectNameFilter(FiltrosRelatorio().at(kFiltroRelatorioPadrao));
    return d;
}

QGroupBox* CriarDadosGerais(QWidget* dono)
{
    auto* g = new QGroupBox(QStringLiteral("Dados Gerais: "), dono);
    g->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QVBoxLayout(g);
    const struct {
        const char* nome;
        const char* rotulo;
    } campos[] = {
        {"Edit1", "Produto analisado:"}, {"Edit2", "Local:"}, {"Edit3", "Responsável técnico:"}, {"Edit4", "Data:"}};
    for (const auto& c : campos) {
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), g);
        auto* edit = new QLineEdit(g);
        edit->setObjectName(QString::fromLatin1(c.nome));
        edit->setMinimumWidth(360);
        rotulo->setBuddy(edit);
        l->addWidget(rotulo);
        l->addWidget(edit);
    }
    return g;
}

Botoes CriarBotoes(QDialog* dono, QBoxLayout* layout)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    Botoes b;
    b.gerar = new QPushButton(QStringLiteral("Gerar Relatório"), dono);
    b.gerar->setObjectName(QStringLiteral("BitBtn1"));
    b.gerar->setDefault(true);
    b.cancelar = new QPushButton(QStringLiteral("Cancelar"), dono);
    b.cancelar->setObjectName(QStringLiteral("BitBtn2"));
    linha->addWidget(b.gerar);
    linha->addWidget(b.cancelar);
    layout->addLayout(linha);
    return b;
}

DadosProduto LerDadosGerais(const QWidget* dialogo)
{
    auto texto = [dialogo](const char* nome) {
        const auto* e = dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome));
        return e ? e->text() : QString();
    };
    DadosProduto d;
    d.produto = texto("Edit1");
    d.local = texto("Edit2");
    d.responsavel = texto("Edit3");
    d.data = texto("Edit4");
    return d;
}

bool ConferirDadosGerais(QWidget* dialogo, const DadosProduto& dados)
{
    if (ProdutoInformado(dados))
        return true;
    mensagens::Aviso(dialogo, MensagemProdutoVazio);
    if (auto* e = dialogo->findChild<QLineEdit*>(QStringLiteral("Edit1")))
        e->setFocus();
    return false;
}

void ResultadosDeOutroProjeto()
{
    ZerarResultados();
    // O diálogo só é escondido ao fechar: aberto ou não, deixa de oferecer as análises antigas.
    if (auto* r = qobject_cast<TFrelatorio*>(Instancia(QStringLiteral("TFrelatorio"))))
        r->FormShow();
}

QString GravarEAbrir(QDialog* dialogo, QFileDialog& saveDialog, const std::function<QByteArray()>& gerar)
{
    preferencias::AplicarPasta(saveDialog, preferencias::kDialogoRelatorio);
    const std::optional<EscolhaArquivo> escolha = EscolhaAtual()(saveDialog);
    if (!escolha)
        return {};
    preferencias::LembrarPastaDoDialogo(preferencias::kDialogoRelatorio, escolha->nome);
    const QString caminho = QFileInfo(NomeArquivoRelatorio(escolha->nome, escolha->filtro)).absoluteFilePath();
    // Erro ao ler a tabela ou gravar o arquivo: caixa de erro, diálogo aberto, nada é aberto.
    if (!mensagens::Proteger(dialogo, [&] { GravarRelatorio(caminho, gerar()); }))
        return {};
    dialogo->accept();
    VisualizadorAtual()(caminho);
    return caminho;
}

} // namespace janela_relatorio
