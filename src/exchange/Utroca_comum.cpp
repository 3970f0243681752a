/*
 * Holds the steps shared by the import and export dialogs: building their common widgets, browsing
 * for a file and running an operation with its outcome shown. The widgets are created with the
 * dialog as parent, which owns them, so the returned pointers must not outlive it. ProcurarArquivo
 * gets the path through a replaceable function, and Executar turns ErroTarvik and refused results
 * into message boxes.
 */
#include "exchange/Utroca_comum.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/Ugrupo_radio.h"
#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Upreferencias.h"
#include "core/erro.h"
#include "data/Tdm.h"

namespace janela_troca {

QString EscolhaPadrao(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// ProcurarArquivo calls the function without testing it, and calling an empty std::function
// throws, so the default is put in here.
Escolha EscolhaOuPadrao(Escolha escolha) { return escolha ? std::move(escolha) : Escolha(&EscolhaPadrao); }

LinhaArquivo CriarLinhaArquivo(QWidget* dono, QBoxLayout* v, const QString& rotulo, const QString& icone)
{
    v->addWidget(new QLabel(rotulo, dono));
    auto* linha = new QHBoxLayout;
    auto* edit = new QLineEdit(dono);
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->setMinimumWidth(360);
    auto* botao = new QToolButton(dono);
    botao->setObjectName(QStringLiteral("SpeedButton1"));
    // A tool button shows its icon alone by default; the text appears when the icon is null.
    botao->setText(QStringLiteral("..."));
    botao->setIcon(icones::Icone(icone));
    linha->addWidget(edit, 1);
    linha->addWidget(botao);
    v->addLayout(linha);
    return {edit, botao};
}

GrupoRadio* CriarGrupoTipo(QWidget* dono, const QString& titulo)
{
    return new GrupoRadio(QStringLiteral("RadioGroup1"), titulo,
                          {QStringLiteral("Coordenadas (Decreto / INCRA)"), QStringLiteral("Distâncias (NBR 13.133)")},
                          0, dono);
}

troca::TipoArquivo TipoEscolhido(const GrupoRadio* grupo)
{
    // A value other than 1, no selection included, counts as coordinates.
    return grupo->ItemIndex() == 1 ? troca::TipoArquivo::Distancias : troca::TipoArquivo::Coordenadas;
}

QComboBox* CriarLista(QWidget* dono, const QString& nome, const QStringList& itens)
{
    auto* c = new QComboBox(dono);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

QFileDialog* CriarDialogoArquivo(QWidget* dono, const QString& nome, bool salvar)
{
    auto* d = new QFileDialog(dono);
    d->setObjectName(nome);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    // ProcurarArquivo reads this mode later to tell export from import.
    d->setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return d;
}

void ProcurarArquivo(QLineEdit* caminho, QFileDialog& d, const Escolha& escolha)
{
    // Importação e exportação lembram cada uma a sua pasta.
    const char* dialogo =
        d.acceptMode() == QFileDialog::AcceptSave ? preferencias::kDialogoExportacao : preferencias::kDialogoImportacao;
    const QString atual = caminho->text();
    const QFileInfo fi(atual);
    // Just the folder has to exist: for /dados/novo.txt the dialog opens in /dados even if
    // novo.txt does not exist yet.
    if (!atual.isEmpty() && fi.absoluteDir().exists())
        d.setDirectory(fi.absoluteDir());
    else
        preferencias::AplicarPasta(d, dialogo);
    const QString escolhido = escolha(d);
    // Cancelling leaves the box and the remembered folder unchanged. A new text also fires
    // textChanged, which renews the preview in the import dialog.
    if (!escolhido.isEmpty()) {
        caminho->setText(QFileInfo(escolhido).absoluteFilePath());
        preferencias::LembrarPastaDoDialogo(dialogo, escolhido);
    }
}

void Executar(QDialog* dialogo, const std::function<troca::Resultado()>& operacao)
{
    if (!dm) {
        mensagens::ErroPadrao(dialogo, QStringLiteral("O módulo de dados não foi criado."));
        return;
    }
    troca::Resultado r;
    // Other exception types are not caught here and go on to the caller.
    try {
        r = operacao();
    } catch (const ErroTarvik& e) {
        mensagens::ErroPadrao(dialogo, e.Mensagem());
        return;
    }
    if (r.Concluida()) {
        // The message comes before hide, so its box has a visible parent.
        mensagens::Informacao(dialogo, r.mensagem);
        dialogo->hide();
        return;
    }
    switch (r.recusa->tipo) {
    case Recusa::Tipo::Erro:
        mensagens::Erro(dialogo, r.recusa->mensagem, mensagens::Botoes::OkCancelar);
        return; // o diálogo fica aberto
    // A troca não recusa com aviso nem informação; qualquer outra vai na caixa da plataforma.
    case Recusa::Tipo::Aviso:
    case Recusa::Tipo::Informacao:
    case Recusa::Tipo::ErroPadrao:
        mensagens::ErroPadrao(dialogo, r.recusa->mensagem);
        return;
    }
}

} // namespace janela_troca
