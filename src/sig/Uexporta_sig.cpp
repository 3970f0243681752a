/*
 * Collects a file, a format and optionally a residuals file, then writes the check points of the
 * project table to GIS layers. Both browse buttons share one save dialog and one choice function,
 * and a known file extension moves the format list. The widgets hold the input until BitBtn1Click
 * gathers it into the parameters, together with the class of the last analysis and the project
 * metadata. Cancelling hides the window, so showing it again refreshes the two labels and keeps
 * what was typed.
 */
#include "sig/Uexporta_sig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Uicones.h"
#include "app/Uregistro_janelas.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/metadados_projeto.h"
#include "exchange/Utroca_comum.h"
#include "sig/exportacao_sig.h"

namespace {
const RegistroJanela registro("TFexporta_sig", [](QWidget* dono) { return new TFexporta_sig(dono); });

// Itens de ComboBox1, na ordem de FormatoSig.
const sig::FormatoSig kFormatos[] = {sig::FormatoSig::GeoPackage, sig::FormatoSig::Shapefile, sig::FormatoSig::GeoJson};
} // namespace

TFexporta_sig::TFexporta_sig(QWidget* dono) : QDialog(dono), m_escolha(&janela_troca::EscolhaPadrao)
{
    setObjectName(QStringLiteral("TFexporta_sig"));
    setWindowTitle(QStringLiteral("Exportar para SIG..."));
    setWindowIcon(icones::Icone(QStringLiteral("exportar")));
    setModal(false);

    auto* v = new QVBoxLayout(this);
    const auto arquivo = janela_troca::CriarLinhaArquivo(this, v, QStringLiteral("Arquivo dos pontos de checagem:"),
                                                         QStringLiteral("salvar"));
    Edit1 = arquivo.Edit1;
    SpeedButton1 = arquivo.SpeedButton1;

    v->addWidget(new QLabel(QStringLiteral("Formato:"), this));
    // The rows must stay in the order of kFormatos and of the values of FormatoSig: the row number
    // indexes the array, and a detected format is cast to int to choose the row.
    ComboBox1 = janela_troca::CriarLista(this, QStringLiteral("ComboBox1"),
                                         {QStringLiteral("GeoPackage (.gpkg)"), QStringLiteral("Shapefile (.shp)"),
                                          QStringLiteral("GeoJSON (.geojson)")});
    v->addWidget(ComboBox1);

    CheckBox1 = new QCheckBox(QStringLiteral("Gravar também os vetores dos resíduos (da referência ao teste)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    v->addWidget(CheckBox1);
    auto* linha = new QHBoxLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton2->setIcon(icones::Icone(QStringLiteral("salvar")));
    linha->addWidget(Edit2, 1);
    linha->addWidget(SpeedButton2);
    v->addLayout(linha);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    v->addWidget(Label1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    v->addWidget(Label2);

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
    SaveDialog1->setNameFilters({QStringLiteral("GeoPackage (*.gpkg)"), QStringLiteral("Shapefile (*.shp)"),
                                 QStringLiteral("GeoJSON (*.geojson *.json)")});

    connect(SpeedButton1, &QToolButton::clicked, this, &TFexporta_sig::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFexporta_sig::SpeedButton2Click);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFexporta_sig::ComboBox1Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &TFexporta_sig::CheckBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFexporta_sig::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFexporta_sig::BitBtn2Click);
    // The list was filled before its signal was connected, so the placeholder and the enabled
    // state of the residuals widgets have to be set once by hand.
    ComboBox1Change();
}

void TFexporta_sig::TrocarEscolha(Escolha escolha) { m_escolha = janela_troca::EscolhaOuPadrao(std::move(escolha)); }

void TFexporta_sig::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The same window can be hidden and shown again, so the labels are refreshed here and not in
    // the constructor; otherwise they could describe an earlier project.
    FormShow();
}

void TFexporta_sig::FormShow()
{
    // O sistema e a classe podem ter mudado desde a última vez (outro projeto, nova análise).
    QString src = QStringLiteral("O projeto não tem sistema de coordenadas; as camadas sairão sem sistema.");
    if (dm) {
        // An ErroTarvik while reading the metadata does not stop the window from opening: its
        // message takes the place of the coordinate system text. With no dm the default sentence
        // stays.
        try {
            const MetadadosProjeto m = LerMetadadosProjeto(dm->tbDados.PastaReal());
            if (m.TemSrc())
                src = QStringLiteral("Sistema de coordenadas do projeto: EPSG:%1").arg(m.epsg) +
                      (m.nomeSrc.isEmpty() ? QString() : QStringLiteral(" - ") + m.nomeSrc);
        } catch (const ErroTarvik& e) {
            src = e.Mensagem();
        }
    }
    Label1->setText(src);
    const QString classe = sig::ClasseUltimaAnalisePlanimetrica();
    Label2->setText(
        classe.isEmpty()
            ? QStringLiteral("Nenhuma análise planimétrica do Decreto foi feita; o campo \"classe\" fica vazio.")
            : QStringLiteral("Classe da última análise planimétrica (campo \"classe\"): %1").arg(classe));
}

void TFexporta_sig::SpeedButton1Click()
{
    // Edit1 is read back after the dialog; an extension that gives no format leaves the list as it
    // was. A changed row also fires ComboBox1Change, which updates the residuals placeholder.
    janela_troca::ProcurarArquivo(Edit1, *SaveDialog1, m_escolha);
    // O formato acompanha a extensão do arquivo escolhido.
    if (const auto f = sig::FormatoPorExtensao(Edit1->text()))
        ComboBox1->setCurrentIndex(static_cast<int>(*f));
}

void TFexporta_sig::SpeedButton2Click() { janela_troca::ProcurarArquivo(Edit2, *SaveDialog1, m_escolha); }

void TFexporta_sig::ComboBox1Change()
{
    // currentIndex is -1 when nothing is selected; qMax turns that into 0, the GeoPackage row, so
    // the array is not read out of range.
    const bool gpkg = kFormatos[qMax(0, ComboBox1->currentIndex())] == sig::FormatoSig::GeoPackage;
    Edit2->setPlaceholderText(gpkg ? QStringLiteral("vazio: camada \"residuos\" no mesmo arquivo")
                                   : QStringLiteral("vazio: <nome>_residuos ao lado dos pontos"));
    CheckBox1Click();
}

void TFexporta_sig::CheckBox1Click()
{
    Edit2->setEnabled(CheckBox1->isChecked());
    SpeedButton2->setEnabled(CheckBox1->isChecked());
}

void TFexporta_sig::BitBtn1Click()
{
    janela_troca::Executar(this, [this] {
        sig::ParametrosExportacaoSig p;
        p.arquivo = Edit1->text().trimmed();
        // Uma extensão conhecida decide o formato; sem ela vale a lista (e a extensão dela).
        if (const auto f = sig::FormatoPorExtensao(p.arquivo))
            ComboBox1->setCurrentIndex(static_cast<int>(*f));
        // Read after the extension check, because setCurrentIndex may have moved the row: with
        // Shapefile selected and a GeoJSON extension recognised, the row goes from 1 to 2 and
        // GeoJson is taken. The residuals step dereferences p.formato, so it must be set before
        // that.
        p.formato = kFormatos[qMax(0, ComboBox1->currentIndex())];
        if (CheckBox1->isChecked()) {
            p.arquivoResiduos = Edit2->text().trimmed();
            // An empty residuals path gets a default built from the points file, provided there is
            // one. A points path without a known extension first gets that of the chosen format,
            // for this calculation alone; p.arquivo itself keeps the typed name.
            if (p.arquivoResiduos.isEmpty() && !p.arquivo.isEmpty()) {
                const QString comExtensao =
                    sig::FormatoPorExtensao(p.arquivo) ? p.arquivo : p.arquivo + sig::ExtensaoFormato(*p.formato);
                p.arquivoResiduos = sig::ArquivoResiduosPadrao(comExtensao, *p.formato);
            }
        }
        // Asked again instead of being taken from Label2: the window is not modal, so a new
        // analysis may have been made since it was shown.
        p.classe = sig::ClasseUltimaAnalisePlanimetrica();
        const MetadadosProjeto m = LerMetadadosProjeto(dm->tbDados.PastaReal());
        const sig::ResumoExportacaoSig r = sig::ExportarSig(dm->tbDados, m, p);
        return troca::Sucesso(sig::MensagemExportacaoSigConcluida(r), r.pontos);
    });
}

void TFexporta_sig::BitBtn2Click() { hide(); }
