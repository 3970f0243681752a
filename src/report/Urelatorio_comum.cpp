/*
 * Supplies the building blocks of a report dialog: general data fields, format group, save dialog,
 * buttons and the path from the click to the opened file. Readers find the widgets by object name
 * under the dialog they receive, so the names given by the Criar functions must match those used
 * when reading. GravarEAbrir chooses the name, confirms a replacement, writes the bytes, runs the
 * caller's follow-up, closes the dialog and shows the file; a refusal or failure up to the writing
 * leaves the dialog open. Choosing and showing the file go through two replaceable functions.
 */
#include "report/Urelatorio_comum.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Udocumentos.h"
#include "app/Ugrupo_radio.h"
#include "app/Umensagens.h"
#include "app/Upreferencias.h"
#include "app/Uregistro_janelas.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "report/Urelatorio.h"
#include "report/arquivo_relatorio.h"
#include "report/resultados.h"

namespace janela_relatorio {

namespace {

// A cancelled dialog and an empty selection both become nullopt, so GravarEAbrir needs a single
// test to stop.
std::optional<EscolhaArquivo> EscolhaPadrao(QFileDialog& dialogo)
{
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList arquivos = dialogo.selectedFiles();
    if (arquivos.isEmpty() || arquivos.first().isEmpty())
        return std::nullopt;
    return EscolhaArquivo{arquivos.first()};
}

void VisualizadorPadrao(const QString& caminho)
{
    // Sem programa associado o relatório já está gravado: a mensagem diz onde.
    documentos::AbrirOuMostrarLocal(QApplication::activeWindow(), caminho);
}

// The local static is created on the first call, so it is ready whatever the order of static
// initialisation. Returning a reference lets TrocarEscolha replace the function in place.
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

// Propriedades: o formato no diálogo de gravação; nas caixas, se o usuário já digitou nelas.
constexpr const char* kPropriedadeFormato = "formatoRelatorio";
constexpr const char* kPropriedadeDigitado = "digitado";

// This text is both saved as the preference and compared with it in CriarFormato. If it changed, a
// choice saved earlier would no longer be recognised and the group would start at RTF.
QString TextoFormato(FormatoRelatorio f)
{
    return f == FormatoRelatorio::Pdf ? QStringLiteral("pdf") : QStringLiteral("rtf");
}

QLineEdit* Caixa(const QWidget* dialogo, const char* nome)
{
    return dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome));
}

// A field that does not exist reads the same as a blank one.
QString TextoCaixa(const QWidget* dialogo, const char* nome)
{
    const QLineEdit* e = Caixa(dialogo, nome);
    return e ? e->text() : QString();
}

// Sem projeto legível ou sem módulo de dados (testes): campos vazios.
QString PastaDoProjeto() { return dm ? dm->tbDados.PastaReal() : QString(); }

} // namespace

// Returns the function in use until now, so the caller can put it back later. An empty function
// restores the default, which means GravarEAbrir can call the current one without testing it.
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
    // O nome gravado pode ganhar a extensão depois: a pergunta é sobre o nome final (GravarEAbrir).
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    // Gives the dialog a definite format from the start, so property and filter agree even before
    // CriarFormato applies the remembered one.
    AplicarFormato(*d, FormatoRelatorio::Rtf);
    return d;
}

// Property and filter must change together: the filter is what the user sees, but FormatoDoDialogo
// reads the property, and that decides the final file name.
void AplicarFormato(QFileDialog& saveDialog, FormatoRelatorio formato)
{
    saveDialog.setProperty(kPropriedadeFormato, static_cast<int>(formato));
    saveDialog.setNameFilters({FiltroRelatorio(formato)});
}

FormatoRelatorio FormatoDoDialogo(const QFileDialog& saveDialog)
{
    return saveDialog.property(kPropriedadeFormato).toInt() == static_cast<int>(FormatoRelatorio::Pdf)
               ? FormatoRelatorio::Pdf
               : FormatoRelatorio::Rtf;
}

GrupoRadio* CriarFormato(QWidget* dono, QFileDialog* saveDialog)
{
    // Only a saved "pdf" selects PDF; a missing or different preference gives RTF.
    const bool pdf =
        preferencias::Escolha(preferencias::kEscolhaFormatoRelatorio) == TextoFormato(FormatoRelatorio::Pdf);
    auto* g = new GrupoRadio(QStringLiteral("RadioGroupFormato"), QStringLiteral("Formato: "),
                             {QStringLiteral("RTF"), QStringLiteral("PDF")}, pdf ? 1 : 0, dono);
    // The group is created with its item already chosen, before the connection below exists, so no
    // signal would carry the initial format to the save dialog.
    AplicarFormato(*saveDialog, pdf ? FormatoRelatorio::Pdf : FormatoRelatorio::Rtf);
    // O clique só vale sobre a marca e o texto: os botões não se esticam na largura do diálogo.
    for (int i = 0; i < g->Quantidade(); ++i)
        g->layout()->setAlignment(g->Botao(i), Qt::AlignLeft);
    // Listening to the PDF button is enough: with two exclusive buttons it toggles on either
    // choice, and false means RTF was chosen.
    QObject::connect(g->Botao(1), &QRadioButton::toggled, saveDialog, [saveDialog](bool marcado) {
        AplicarFormato(*saveDialog, marcado ? FormatoRelatorio::Pdf : FormatoRelatorio::Rtf);
    });
    return g;
}

// Reads the group, while GravarEAbrir reads the property of the save dialog. The connection made
// in CriarFormato keeps them equal; without it, the bytes could be of one format and the file name
// of the other.
FormatoRelatorio FormatoEscolhido(const QWidget* dialogo)
{
    const auto* g = dialogo->findChild<GrupoRadio*>(QStringLiteral("RadioGroupFormato"));
    return g && g->ItemIndex() == 1 ? FormatoRelatorio::Pdf : FormatoRelatorio::Rtf;
}

QGroupBox* CriarDadosGerais(QWidget* dono)
{
    auto* g = new QGroupBox(QStringLiteral("Dados Gerais: "), dono);
    g->setObjectName(QStringLiteral("GroupBox1"));
    auto* l = new QFormLayout(g);
    // The order here is the order on screen, and the names do not follow it: Edit5 comes third and
    // Edit4 last. Rows can move, but each name must stay with its meaning, because
    // PreencherDoProjeto, LerDadosGerais and ConferirDadosGerais go by the name.
    const struct {
        const char* nome;
        const char* rotulo;
    } campos[] = {{"Edit1", "Produto analisado:"},
                  {"Edit2", "Local:"},
                  {"Edit5", "Sistema de coordenadas:"},
                  {"Edit3", "Responsável técnico:"},
                  {"Edit6", "Registro profissional (CREA/ART):"},
                  {"Edit4", "Data:"}};
    for (const auto& c : campos) {
        auto* rotulo = new QLabel(QString::fromUtf8(c.rotulo), g);
        auto* edit = new QLineEdit(g);
        edit->setObjectName(QString::fromLatin1(c.nome));
        edit->setMinimumWidth(360);
        rotulo->setBuddy(edit);
        // O que o usuário digitou nesta execução vale mais que o projeto.ini.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty(kPropriedadeDigitado, true); });
        l->addRow(rotulo, edit);
    }
    Caixa(g, "Edit5")->setPlaceholderText(QStringLiteral("ex.: EPSG:31983"));
    return g;
}

void PreencherDoProjeto(QWidget* dialogo)
{
    const QString pasta = PastaDoProjeto();
    if (pasta.isEmpty())
        return;
    MetadadosProjeto m;
    try {
        m = LerMetadadosProjeto(pasta);
    } catch (const ErroTarvik&) {
        return; // ilegível: as caixas ficam como estão; a gravação do relatório mostra o erro
    }
    // The date, Edit4, is not filled from the project and keeps what it shows.
    const std::pair<const char*, QString> campos[] = {{"Edit1", m.produto},
                                                      {"Edit2", m.local},
                                                      {"Edit3", m.responsavel},
                                                      {"Edit5", TextoSistemaCoordenadas(m)},
                                                      {"Edit6", m.registro}};
    // setText() does not emit textEdited, so a value filled in here does not count as typed and
    // can be replaced when another project is opened. An empty project value also clears an
    // untouched field.
    for (const auto& [nome, valor] : campos)
        if (QLineEdit* e = Caixa(dialogo, nome); e && !e->property(kPropriedadeDigitado).toBool())
            e->setText(valor);
}

Botoes CriarBotoes(QDialog* dono, QBoxLayout* layout)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    Botoes b;
    b.gerar = new QPushButton(QStringLiteral("Gerar Relatório"), dono);
    b.gerar->setObjectName(QStringLiteral("BitBtn1"));
    // As the default button it also answers to Enter pressed in a text field.
    b.gerar->setDefault(true);
    b.cancelar = new QPushButton(QStringLiteral("Cancelar"), dono);
    b.cancelar->setObjectName(QStringLiteral("BitBtn2"));
    linha->addWidget(b.gerar);
    linha->addWidget(b.cancelar);
    layout->addLayout(linha);
    return b;
}

// Takes the texts as they stand; the checks belong to ConferirDadosGerais.
DadosProduto LerDadosGerais(const QWidget* dialogo)
{
    DadosProduto d;
    d.produto = TextoCaixa(dialogo, "Edit1");
    d.local = TextoCaixa(dialogo, "Edit2");
    d.responsavel = TextoCaixa(dialogo, "Edit3");
    d.data = TextoCaixa(dialogo, "Edit4");
    d.src = TextoCaixa(dialogo, "Edit5");
    d.registro = TextoCaixa(dialogo, "Edit6");
    return d;
}

// Stops at the first problem, product before coordinate system: it warns, moves the focus to the
// field concerned and returns nullopt, so one click never shows two refusals.
std::optional<DadosGerais> ConferirDadosGerais(QWidget* dialogo)
{
    auto recusar = [dialogo](const QString& texto, const char* caixa) {
        mensagens::Aviso(dialogo, texto);
        if (QLineEdit* e = Caixa(dialogo, caixa))
            e->setFocus();
        return std::nullopt;
    };
    DadosGerais d;
    d.produto = LerDadosGerais(dialogo);
    if (!ProdutoInformado(d.produto))
        return recusar(MensagemProdutoVazio, "Edit1");
    MetadadosProjeto projeto;
    if (const QString pasta = PastaDoProjeto(); !pasta.isEmpty()) {
        try {
            projeto = LerMetadadosProjeto(pasta);
        } catch (const ErroTarvik&) {
            // Sem o arquivo legível, o sistema só se lê pelo código; a gravação mostra o erro.
        }
    }
    try {
        d.sistema = LerSistemaDigitado(d.produto.src, projeto);
    } catch (const ErroTarvik& e) {
        return recusar(e.Mensagem(), "Edit5");
    }
    // The text rebuilt from the recognised system replaces what was typed, both in the result and
    // in the field, so the report and the screen show the same wording.
    d.produto.src = d.sistema.Texto();
    if (QLineEdit* e = Caixa(dialogo, "Edit5"))
        e->setText(d.produto.src);
    return d;
}

// Runs when the report is already on disk. An ErroTarvik therefore ends here as a message instead
// of going up to GravarEAbrir, which can still close the dialog and open the report.
void GuardarNoProjeto(QWidget* dialogo, const DadosGerais& dados)
{
    const QString pasta = PastaDoProjeto();
    if (pasta.isEmpty())
        return;
    try {
        // Read again at this moment, so the comparison below is made against what the project file
        // holds now, not against what the dialog was filled with.
        const MetadadosProjeto antes = LerMetadadosProjeto(pasta);
        const MetadadosProjeto depois = MetadadosDoRelatorio(antes, dados.produto, dados.sistema);
        // Nada mudou: o arquivo não é criado nem reescrito.
        if (!(depois == antes))
            GravarMetadadosProjeto(pasta, depois);
    } catch (const ErroTarvik& e) {
        mensagens::Erro(
            dialogo,
            QStringLiteral("O relatório foi gravado, mas os dados gerais não foram guardados no projeto.\n") +
                e.Mensagem(),
            mensagens::Botoes::Ok);
    }
}

void ResultadosDeOutroProjeto()
{
    // The results go first because FormShow decides which boxes stay enabled from the current
    // state of the analyses. If the dialog was never created, there is nothing to refresh.
    ZerarResultados();
    // O diálogo só é escondido ao fechar: aberto ou não, deixa de oferecer as análises antigas.
    if (auto* r = qobject_cast<TFrelatorio*>(Instancia(QStringLiteral("TFrelatorio"))))
        r->FormShow();
}

QString MensagemSubstituirRelatorio(const QString& caminho)
{
    return QStringLiteral("O arquivo \"%1\" já existe.\nDeseja substituí-lo?").arg(QDir::toNativeSeparators(caminho));
}

// Returns the absolute path of the written report, or an empty string when the choice was
// cancelled, the replacement refused or the writing failed.
QString GravarEAbrir(QDialog* dialogo, QFileDialog& saveDialog, const std::function<QByteArray()>& gerar,
                     const std::function<void()>& aposGravar)
{
    preferencias::AplicarPasta(saveDialog, preferencias::kDialogoRelatorio);
    const std::optional<EscolhaArquivo> escolha = EscolhaAtual()(saveDialog);
    if (!escolha)
        return {};
    preferencias::LembrarPastaDoDialogo(preferencias::kDialogoRelatorio, escolha->nome);
    // Read after the dialog has closed; the same value decides the final name and the preference
    // saved further down.
    const FormatoRelatorio formato = FormatoDoDialogo(saveDialog);
    const QString caminho = QFileInfo(NomeArquivoRelatorio(escolha->nome, formato)).absoluteFilePath();
    // A pergunta é sobre o nome que será gravado, já com a extensão; Não deixa tudo como estava.
    if (QFileInfo::exists(caminho) && !mensagens::ConfirmarPadraoNao(dialogo, MensagemSubstituirRelatorio(caminho)))
        return {};
    // Erro ao ler a tabela ou gravar o arquivo: caixa de erro, diálogo aberto, nada é aberto.
    if (!mensagens::Proteger(dialogo, [&] { GravarRelatorio(caminho, gerar()); }))
        return {};
    // The format is remembered only after a successful writing, unlike the folder, which was saved
    // as soon as a name was chosen and stays remembered even if the writing fails.
    preferencias::LembrarEscolha(preferencias::kEscolhaFormatoRelatorio, TextoFormato(formato));
    if (aposGravar)
        aposGravar();
    // The dialog closes before the file is shown, because VisualizadorPadrao uses the active
    // window as the owner of its message and this one is on its way out.
    dialogo->accept();
    VisualizadorAtual()(caminho);
    return caminho;
}

} // namespace janela_relatorio
