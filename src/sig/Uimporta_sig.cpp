/*
 * Reads points from one or two GIS layers and writes them to the coordinate table of the project.
 * Choosing a file fills its layer list, and EncherCampos then fills the field lists and preselects
 * likely names. Parametros packs the widgets into one parameter object, from which
 * PrepararImportacaoSig makes the set of points that MostrarPrevia shows in part or Importar
 * writes. Importar prepares the points again, so no preview is needed first. The reading and
 * writing steps run inside mensagens::Proteger, which tells whether they succeeded.
 */
#include "sig/Uimporta_sig.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "data/Tabela.h"
#include "data/Tdm.h"
#include "sig/importacao_sig.h"

namespace {
const RegistroJanela registro("TFimporta_sig", [](QWidget* dono) { return new TFimporta_sig(dono); });

// Limits the rows of the preview table; the summary and the import still cover the full set of
// points.
constexpr int kLinhasPrevia = 20;
// These entries must begin with "(" because Campo turns such a text into an empty field name. What
// the empty name means depends on where it goes: the feature number for a key, no field for a
// description or a height column, the Z of the geometry for a height in two-layer mode.
const QString kNumeroFeicao = QStringLiteral("(número da feição)");
const QString kNenhum = QStringLiteral("(nenhum)");
const QString kZGeometria = QStringLiteral("(Z da geometria)");

QString EscolhaPadrao(QFileDialog& d)
{
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
}

QComboBox* Lista(QWidget* dono, const QString& nome)
{
    auto* c = new QComboBox(dono);
    c->setObjectName(nome);
    c->setMinimumContentsLength(14);
    return c;
}

// Texto escolhido numa lista de campos; os itens entre parênteses querem dizer "nenhum campo".
QString Campo(const QComboBox* c)
{
    // "(nenhum)" becomes an empty string and "ponto" stays "ponto". A list with no items also
    // gives an empty string, which is how Parametros notices missing X and Y fields.
    const QString t = c->currentText();
    return t.startsWith(QLatin1Char('(')) ? QString() : t;
}

// Builds one form row with an edit box and a browse button. The button comes back through botao
// because the caller still has to connect it; the row layout passes to f.
QLineEdit* LinhaArquivo(QWidget* dono, QFormLayout* f, const QString& rotulo, const QString& nome, QToolButton*& botao)
{
    auto* h = new QHBoxLayout;
    auto* e = new QLineEdit(dono);
    e->setObjectName(nome);
    botao = new QToolButton(dono);
    botao->setObjectName(nome + QStringLiteral("_procurar"));
    botao->setIcon(icones::Icone(QStringLiteral("abrir")));
    h->addWidget(e, 1);
    h->addWidget(botao);
    f->addRow(rotulo, h);
    return e;
}
} // namespace

TFimporta_sig::TFimporta_sig(QWidget* dono) : QDialog(dono), m_escolha(EscolhaPadrao)
{
    setObjectName(QStringLiteral("TFimporta_sig"));
    setWindowTitle(QStringLiteral("Importar de camada SIG"));
    setWindowIcon(icones::Icone(QStringLiteral("importar")));
    setModal(false);
    auto* v = new QVBoxLayout(this);

    auto* f = new QFormLayout;
    QToolButton* procurarTeste = nullptr;
    EditArquivo = LinhaArquivo(this, f, QStringLiteral("Arquivo (pontos de teste):"), QStringLiteral("EditArquivo"),
                               procurarTeste);
    ComboCamada = Lista(this, QStringLiteral("ComboCamada"));
    f->addRow(QStringLiteral("Camada:"), ComboCamada);
    ComboChave = Lista(this, QStringLiteral("ComboChave"));
    f->addRow(QStringLiteral("Campo do ponto (chave):"), ComboChave);
    ComboDescricao = Lista(this, QStringLiteral("ComboDescricao"));
    f->addRow(QStringLiteral("Campo da descrição:"), ComboDescricao);
    v->addLayout(f);

    RadioUmaCamada =
        new QRadioButton(QStringLiteral("Uma camada com as coordenadas de teste e de referência em campos"), this);
    RadioUmaCamada->setObjectName(QStringLiteral("RadioUmaCamada"));
    RadioDuasCamadas = new QRadioButton(QStringLiteral("Duas camadas de pontos: teste e referência"), this);
    RadioDuasCamadas->setObjectName(QStringLiteral("RadioDuasCamadas"));
    RadioUmaCamada->setChecked(true);
    auto* modo = new QButtonGroup(this);
    modo->addButton(RadioUmaCamada);
    modo->addButton(RadioDuasCamadas);
    v->addWidget(RadioUmaCamada);
    v->addWidget(RadioDuasCamadas);

    GrupoCampos = new QGroupBox(QStringLiteral("Campos das coordenadas"), this);
    GrupoCampos->setObjectName(QStringLiteral("GrupoCampos"));
    auto* fc = new QFormLayout(GrupoCampos);
    // The order matters: positions 0 to 2 are X, Y and Z of the test, 3 to 5 those of the
    // reference. EncherCampos and Parametros pick these lists by position, so names, labels and
    // both methods must change together.
    const QStringList nomes = {QStringLiteral("ComboXTeste"),      QStringLiteral("ComboYTeste"),
                               QStringLiteral("ComboZTesteCampo"), QStringLiteral("ComboXReferencia"),
                               QStringLiteral("ComboYReferencia"), QStringLiteral("ComboZReferenciaCampo")};
    const QStringList rotulos = {QStringLiteral("X teste:"),      QStringLiteral("Y teste:"),
                                 QStringLiteral("Z teste:"),      QStringLiteral("X referência:"),
                                 QStringLiteral("Y referência:"), QStringLiteral("Z referência:")};
    for (int i = 0; i < 6; ++i) {
        CombosCoordenadas << Lista(GrupoCampos, nomes[i]);
        fc->addRow(rotulos[i], CombosCoordenadas.back());
    }
    v->addWidget(GrupoCampos);

    GrupoReferencia = new QGroupBox(QStringLiteral("Camada de referência"), this);
    GrupoReferencia->setObjectName(QStringLiteral("GrupoReferencia"));
    auto* fr = new QFormLayout(GrupoReferencia);
    QToolButton* procurarRef = nullptr;
    EditReferencia = LinhaArquivo(GrupoReferencia, fr, QStringLiteral("Arquivo (referência):"),
                                  QStringLiteral("EditReferencia"), procurarRef);
    ComboCamadaReferencia = Lista(GrupoReferencia, QStringLiteral("ComboCamadaReferencia"));
    fr->addRow(QStringLiteral("Camada:"), ComboCamadaReferencia);
    ComboChaveReferencia = Lista(GrupoReferencia, QStringLiteral("ComboChaveReferencia"));
    fr->addRow(QStringLiteral("Campo do ponto (chave):"), ComboChaveReferencia);
    ComboZTeste = Lista(GrupoReferencia, QStringLiteral("ComboZTeste"));
    fr->addRow(QStringLiteral("Altura de teste:"), ComboZTeste);
    ComboZReferencia = Lista(GrupoReferencia, QStringLiteral("ComboZReferencia"));
    fr->addRow(QStringLiteral("Altura de referência:"), ComboZReferencia);
    RadioParearChave = new QRadioButton(QStringLiteral("Parear pela chave"), GrupoReferencia);
    RadioParearChave->setObjectName(QStringLiteral("RadioParearChave"));
    RadioParearDistancia = new QRadioButton(QStringLiteral("Parear pelo vizinho mais próximo até"), GrupoReferencia);
    RadioParearDistancia->setObjectName(QStringLiteral("RadioParearDistancia"));
    RadioParearChave->setChecked(true);
    EditDistancia = new QDoubleSpinBox(GrupoReferencia);
    EditDistancia->setObjectName(QStringLiteral("EditDistancia"));
    EditDistancia->setRange(0.001, 1e6);
    EditDistancia->setDecimals(3);
    EditDistancia->setValue(1.0);
    EditDistancia->setSuffix(QStringLiteral(" m"));
    auto* hp = new QHBoxLayout;
    hp->addWidget(RadioParearDistancia);
    hp->addWidget(EditDistancia);
    hp->addStretch(1);
    fr->addRow(RadioParearChave);
    fr->addRow(hp);
    v->addWidget(GrupoReferencia);

    TabelaPrevia = new QTableWidget(this);
    TabelaPrevia->setObjectName(QStringLiteral("TabelaPrevia"));
    TabelaPrevia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The headers are field names of the table schema, and MostrarPrevia reads them back to find
    // each value. Translating or shortening a header would break that lookup.
    const QStringList colunas = {campos::Ponto,   campos::Descricao, campos::EImagem, campos::NImagem,
                                 campos::HImagem, campos::ECampo,    campos::NCampo,  campos::HCampo};
    TabelaPrevia->setColumnCount(static_cast<int>(colunas.size()));
    TabelaPrevia->setHorizontalHeaderLabels(colunas);
    TabelaPrevia->verticalHeader()->setVisible(false);
    v->addWidget(TabelaPrevia, 1);
    LabelResumo = new QLabel(this);
    LabelResumo->setObjectName(QStringLiteral("LabelResumo"));
    LabelResumo->setWordWrap(true);
    LabelResumo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(LabelResumo);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BotaoCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BotaoCancelar->setObjectName(QStringLiteral("BotaoCancelar"));
    BotaoCancelar->setAutoDefault(false);
    BotaoPrevia = new QPushButton(QStringLiteral("Prévia"), this);
    BotaoPrevia->setObjectName(QStringLiteral("BotaoPrevia"));
    BotaoPrevia->setAutoDefault(false);
    BotaoImportar = new QPushButton(QStringLiteral("Importar"), this);
    BotaoImportar->setObjectName(QStringLiteral("BotaoImportar"));
    BotaoImportar->setDefault(true);
    botoes->addWidget(BotaoCancelar);
    botoes->addWidget(BotaoPrevia);
    botoes->addWidget(BotaoImportar);
    v->addLayout(botoes);

    DialogoArquivo = new QFileDialog(this, QStringLiteral("Abrir camada SIG"));
    DialogoArquivo->setObjectName(QStringLiteral("DialogoArquivo"));
    DialogoArquivo->setOption(QFileDialog::DontUseNativeDialog);
    DialogoArquivo->setFileMode(QFileDialog::ExistingFile);
    DialogoArquivo->setNameFilters(
        {QStringLiteral("Camadas SIG (*.gpkg *.shp *.geojson *.json *.kml *.kmz *.gml *.dxf *.csv)"),
         QStringLiteral("Todos os arquivos (*)")});

    connect(procurarTeste, &QToolButton::clicked, this, &TFimporta_sig::ProcurarTeste);
    connect(procurarRef, &QToolButton::clicked, this, &TFimporta_sig::ProcurarReferencia);
    // editingFinished comes on Enter or when the focus leaves, so a typed path is opened once
    // complete and not at each key.
    connect(EditArquivo, &QLineEdit::editingFinished, this, &TFimporta_sig::LerArquivoTeste);
    connect(EditReferencia, &QLineEdit::editingFinished, this, &TFimporta_sig::LerArquivoReferencia);
    // activated reports a choice by the user, not a change made in code, so filling the list in
    // LerArquivoTeste does not run EncherCampos twice. ComboZTeste sits in the reference group but
    // takes its fields from the test layer, hence its place in this list.
    connect(ComboCamada, &QComboBox::activated, this, [this] {
        EncherCampos(EditArquivo->text(), ComboCamada->currentText(),
                     QList<QComboBox*>{ComboChave, ComboDescricao, ComboZTeste} + CombosCoordenadas);
    });
    connect(ComboCamadaReferencia, &QComboBox::activated, this, [this] {
        EncherCampos(EditReferencia->text(), ComboCamadaReferencia->currentText(),
                     {ComboChaveReferencia, ComboZReferencia});
    });
    connect(RadioUmaCamada, &QRadioButton::toggled, this, &TFimporta_sig::TrocarModo);
    connect(BotaoPrevia, &QPushButton::clicked, this, &TFimporta_sig::MostrarPrevia);
    connect(BotaoImportar, &QPushButton::clicked, this, &TFimporta_sig::Importar);
    connect(BotaoCancelar, &QPushButton::clicked, this, &QDialog::hide);
    // setChecked ran before the toggled connection was made, so the first visibility of the groups
    // must be set here.
    TrocarModo();
}

void TFimporta_sig::TrocarEscolha(Escolha escolha)
{
    // Calling an empty std::function throws, so an empty choice is replaced by the default and
    // m_escolha stays callable.
    m_escolha = escolha ? std::move(escolha) : Escolha(EscolhaPadrao);
}

void TFimporta_sig::ProcurarTeste()
{
    const QString c = m_escolha(*DialogoArquivo);
    if (c.isEmpty())
        return;
    EditArquivo->setText(QFileInfo(c).absoluteFilePath());
    // setText does not emit editingFinished, so the chosen file has to be read by an explicit
    // call.
    LerArquivoTeste();
}

void TFimporta_sig::ProcurarReferencia()
{
    const QString c = m_escolha(*DialogoArquivo);
    if (c.isEmpty())
        return;
    EditReferencia->setText(QFileInfo(c).absoluteFilePath());
    LerArquivoReferencia();
}

void TFimporta_sig::EncherCampos(const QString& arquivo, const QString& camada, const QList<QComboBox*>& listas)
{
    QStringList campos;
    // If the read fails, campos stays empty and the loop still runs: the lists lose the names of
    // the former layer and keep at most their fixed first entry. X and Y then have no entry, and
    // Parametros refuses them.
    mensagens::Proteger(this, [&] { campos = sig::CamposDaCamada(arquivo, camada); });
    for (QComboBox* c : listas) {
        // The current text is kept across the clear, so switching to a layer with a field of the
        // same name does not lose the choice.
        const QString antes = c->currentText();
        c->clear();
        // The fixed entry stands at index 0, ahead of the real fields. Lists 2 and 5 are the two
        // heights of one-layer mode, which may be left out; X and Y get no such entry because they
        // are required.
        if (c == ComboChave || c == ComboChaveReferencia)
            c->addItem(kNumeroFeicao);
        else if (c == ComboZTeste || c == ComboZReferencia)
            c->addItem(kZGeometria);
        else if (c == ComboDescricao || c == CombosCoordenadas.value(2) || c == CombosCoordenadas.value(5))
            c->addItem(kNenhum);
        c->addItems(campos);
        const int i = c->findText(antes);
        if (i >= 0)
            c->setCurrentIndex(i);
    }
    // Nomes comuns já escolhidos (o usuário troca se não for isso).
    auto sugerir = [&](QComboBox* c, std::initializer_list<const char*> nomes) {
        // Lists outside this call are skipped, so reading the reference layer leaves the test
        // lists alone. An index above 0 is a choice restored by the loop and is kept. Index 0
        // counts as open: it is either the fixed entry or the first field, which Qt selects by
        // itself while the list is filled.
        if (!listas.contains(c) || c->currentIndex() > 0)
            return;
        // The order of the names is their priority, and MatchFixedString compares whole names
        // without regard to case. With fields "Nome" and "ID" the key list tries "ponto", finds
        // nothing, then tries "id" and settles on "ID".
        for (const char* n : nomes) {
            const int i = c->findText(QString::fromLatin1(n), Qt::MatchFixedString);
            if (i >= 0) {
                c->setCurrentIndex(i);
                return;
            }
        }
    };
    sugerir(ComboChave, {"ponto", "id", "nome", "name"});
    sugerir(ComboChaveReferencia, {"ponto", "id", "nome", "name"});
    sugerir(ComboDescricao, {"descricao", "descrição", "desc", "description"});
    // Coordenadas: os nomes que a exportação do programa grava e os mais comuns.
    if (CombosCoordenadas.size() == 6) {
        sugerir(CombosCoordenadas[0], {"e_teste", "x_teste", "e_imagem", "x_imagem", "e_test", "x_test", "xtest"});
        sugerir(CombosCoordenadas[1], {"n_teste", "y_teste", "n_imagem", "y_imagem", "n_test", "y_test", "ytest"});
        sugerir(CombosCoordenadas[2], {"h_teste", "z_teste", "h_imagem", "z_imagem", "h_test", "z_test", "ztest"});
        sugerir(CombosCoordenadas[3], {"e_ref", "x_ref", "e_campo", "x_campo", "e_referencia", "x_referencia", "xref"});
        sugerir(CombosCoordenadas[4], {"n_ref", "y_ref", "n_campo", "y_campo", "n_referencia", "y_referencia", "yref"});
        sugerir(CombosCoordenadas[5], {"h_ref", "z_ref", "h_campo", "z_campo", "h_referencia", "z_referencia", "zref"});
    }
}

void TFimporta_sig::LerArquivoTeste()
{
    QStringList camadas;
    // An empty path or a failed read returns before anything is cleared, so the former layers and
    // fields stay in the lists.
    if (EditArquivo->text().isEmpty() ||
        !mensagens::Proteger(this, [&] { camadas = sig::CamadasDoArquivo(EditArquivo->text()); }))
        return;
    ComboCamada->clear();
    ComboCamada->addItems(camadas);
    EncherCampos(EditArquivo->text(), ComboCamada->currentText(),
                 QList<QComboBox*>{ComboChave, ComboDescricao, ComboZTeste} + CombosCoordenadas);
}

void TFimporta_sig::LerArquivoReferencia()
{
    QStringList camadas;
    if (EditReferencia->text().isEmpty() ||
        !mensagens::Proteger(this, [&] { camadas = sig::CamadasDoArquivo(EditReferencia->text()); }))
        return;
    ComboCamadaReferencia->clear();
    ComboCamadaReferencia->addItems(camadas);
    // Just the two lists fed by the reference layer are refilled; ComboZTeste, though in the same
    // group, belongs to the test layer.
    EncherCampos(EditReferencia->text(), ComboCamadaReferencia->currentText(),
                 {ComboChaveReferencia, ComboZReferencia});
}

void TFimporta_sig::TrocarModo()
{
    const bool uma = RadioUmaCamada->isChecked();
    // The groups are only hidden, so their contents survive a change of mode; Parametros goes by
    // the radio button and leaves out the lists of the hidden group.
    GrupoCampos->setVisible(uma);
    GrupoReferencia->setVisible(!uma);
}

// Copies the widgets into p and returns false, after a warning, when one-layer mode lacks an X or
// Y field. Heights may be empty, and file and layer names are passed on as they stand. One call
// fills either p.campos or p.referencia, so p should come in newly made, as it does from both
// callers.
bool TFimporta_sig::Parametros(sig::ParametrosImportacaoSig& p)
{
    p.teste.arquivo = EditArquivo->text();
    p.teste.camada = ComboCamada->currentText();
    p.teste.chave = Campo(ComboChave);
    p.descricao = Campo(ComboDescricao);
    if (RadioUmaCamada->isChecked()) {
        p.campos = sig::CamposCoordenadas{Campo(CombosCoordenadas[0]), Campo(CombosCoordenadas[1]),
                                          Campo(CombosCoordenadas[2]), Campo(CombosCoordenadas[3]),
                                          Campo(CombosCoordenadas[4]), Campo(CombosCoordenadas[5])};
        if (p.campos->xTeste.isEmpty() || p.campos->yTeste.isEmpty() || p.campos->xReferencia.isEmpty() ||
            p.campos->yReferencia.isEmpty()) {
            mensagens::Aviso(this, QStringLiteral("Escolha os campos de X e Y de teste e de referência."),
                             mensagens::Botoes::Ok);
            return false;
        }
    } else {
        p.teste.campoZ = Campo(ComboZTeste);
        sig::OrigemCamada r;
        r.arquivo = EditReferencia->text();
        r.camada = ComboCamadaReferencia->currentText();
        r.chave = Campo(ComboChaveReferencia);
        r.campoZ = Campo(ComboZReferencia);
        p.referencia = r;
        p.pareamento = RadioParearChave->isChecked() ? sig::Pareamento::Chave : sig::Pareamento::Distancia;
        p.distanciaMaxima = EditDistancia->value();
    }
    return true;
}

namespace {
// The point count and the coordinate system are stated in any case; the other lines appear when
// their list or count is not empty. With 12 points, epsg 31983 and P3 and P7 unpaired, the text
// has three lines: the 12 points, the system with EPSG:31983, and "Sem par (não importados): P3,
// P7."
QString Resumo(const sig::PreviaImportacaoSig& pr)
{
    QStringList l;
    l << QStringLiteral("%1 ponto(s) a importar.").arg(pr.pontos.size());
    l << (pr.sistema.epsg > 0
              ? QStringLiteral("Sistema: %1 (EPSG:%2)%3.")
                    .arg(pr.sistema.nome)
                    .arg(pr.sistema.epsg)
                    .arg(pr.gravarSistema ? QStringLiteral(", que passa a ser o do projeto") : QString())
              : QStringLiteral("Sem sistema de coordenadas: as coordenadas entram como estão."));
    if (!pr.naoPareados.isEmpty())
        l << QStringLiteral("Sem par (não importados): %1.").arg(pr.naoPareados.join(QStringLiteral(", ")));
    if (!pr.ambiguos.isEmpty())
        l << QStringLiteral("Ambíguos (não importados): %1.").arg(pr.ambiguos.join(QStringLiteral(", ")));
    if (!pr.referenciaSemPar.isEmpty())
        l << QStringLiteral("Referência sem par: %1.").arg(pr.referenciaSemPar.join(QStringLiteral(", ")));
    if (pr.ignoradas > 0)
        l << QStringLiteral("%1 entidade(s) que não são pontos foram deixadas de lado.").arg(pr.ignoradas);
    return l.join(QLatin1Char('\n'));
}
} // namespace

void TFimporta_sig::MostrarPrevia()
{
    sig::ParametrosImportacaoSig p;
    if (!Parametros(p))
        return;
    sig::PreviaImportacaoSig pr;
    // The old preview goes before the new one is prepared, so after a failure the window does not
    // show points from earlier settings.
    TabelaPrevia->setRowCount(0);
    LabelResumo->clear();
    if (!mensagens::Proteger(this,
                             [&] { pr = sig::PrepararImportacaoSig(p, LerMetadadosProjeto(dm->tbDados.PastaReal())); }))
        return;
    const int n = static_cast<int>(std::min<qsizetype>(pr.pontos.size(), kLinhasPrevia));
    TabelaPrevia->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        // Each point is turned into a table record, and its values are found by header name
        // through the schema, so columns can be reordered without touching this loop. The table
        // widget takes ownership of the items.
        const Registro r = sig::RegistroDoPonto(pr.pontos[i]);
        const Esquema& e = EsquemaDados();
        for (int c = 0; c < TabelaPrevia->columnCount(); ++c) {
            const QString campo = TabelaPrevia->horizontalHeaderItem(c)->text();
            TabelaPrevia->setItem(i, c, new QTableWidgetItem(TextoDoValor(r.valores[e.IndiceCampo(campo)])));
        }
    }
    LabelResumo->setText(Resumo(pr));
}

void TFimporta_sig::Importar()
{
    sig::ParametrosImportacaoSig p;
    if (!Parametros(p))
        return;
    const QString pasta = dm->tbDados.PastaReal();
    sig::PreviaImportacaoSig pr;
    if (!mensagens::Proteger(this, [&] { pr = sig::PrepararImportacaoSig(p, LerMetadadosProjeto(pasta)); }))
        return;
    Tabela& t = dm->tbDados;
    int existentes = 0;
    // The table is opened just to count its records and closed again if it was closed before, so
    // other code that uses dm finds it as it was.
    if (!mensagens::Proteger(this, [&] {
            const bool aberta = t.Active();
            t.Open();
            existentes = t.RecordCount();
            if (!aberta)
                t.Close();
        }))
        return;
    // This starting value reaches GravarImportacaoSig when the count was 0. Otherwise "yes" to the
    // first question replaces, "no" and then "yes" appends, and "no" twice returns before anything
    // is written.
    sig::ModoGravacao modo = sig::ModoGravacao::Recusar;
    if (existentes > 0) {
        const QString texto = QStringLiteral("A tabela de coordenadas já tem %1 ponto(s).\n\n").arg(existentes);
        if (mensagens::PerguntarSimNao(this, windowTitle(),
                                       texto + QStringLiteral("Substituir os pontos da tabela pelos da camada?")))
            modo = sig::ModoGravacao::Substituir;
        else if (mensagens::PerguntarSimNao(this, windowTitle(),
                                            texto + QStringLiteral("Acrescentar os pontos da camada aos da tabela?")))
            modo = sig::ModoGravacao::Acrescentar;
        else
            return;
    }
    int gravados = 0;
    // A failed write returns with the dialog still open and its settings intact; hide comes last,
    // after a successful import.
    if (!mensagens::Proteger(this, [&] { gravados = sig::GravarImportacaoSig(t, pr, modo, pasta); }))
        return;
    LabelResumo->setText(Resumo(pr));
    // With 40 written, 3 unpaired and 1 ambiguous, the message reports 40 and adds a line with 3
    // and 1; when both lists are empty that line is left out.
    mensagens::Informacao(this, QStringLiteral("%1 ponto(s) importado(s).").arg(gravados) +
                                    (pr.naoPareados.isEmpty() && pr.ambiguos.isEmpty()
                                         ? QString()
                                         : QStringLiteral("\n%1 sem par e %2 ambíguo(s) não foram importados.")
                                               .arg(pr.naoPareados.size())
                                               .arg(pr.ambiguos.size())));
    hide();
}
