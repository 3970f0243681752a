/*
 * Shows a window with six optional numeric parameters and a set of result tabs, and runs a
 * positional accuracy calculation over the table dm->tbDados. The constructor creates the tabs
 * from PaginasInternacional() and gives the grids and labels object names. BitBtn1Click reads the
 * boxes, runs the calculation and, once it completes, stores the result in
 * ResultadoInternacionalAtual and passes the screen description to Aplicar. Aplicar finds its
 * targets by object name, so the names set in the constructor must match the keys of Tela.
 */
#include "analysis/Uinternacional.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/Ufigura.h"
#include "analysis/Ugraficos_comum.h"
#include "analysis/Ujanela_analise.h"
#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "core/texto.h"
#include "data/Tdm.h"

namespace {

// Constructing this namespace-scope object ties the class name to a factory, so the window can be
// created from its name alone.
const RegistroJanela registro("TFinternacional", [](QWidget* dono) { return new TFinternacional(dono); });

struct Caixa {
    const char* nome;
    const char* rotulo;
};
// The order is a contract with BitBtn1Click: entry i here feeds entry i of its campos array.
// Reordering one list alone would put values in the wrong fields.
const Caixa Caixas[6] = {
    {"EditClasseH", "Classe horizontal (cm):"},
    {"EditClasseV", "Classe vertical (cm):"},
    {"EditApoioH", "RMSE dos pontos, por eixo (cm):"},
    {"EditApoioV", "RMSE dos pontos, vertical (cm):"},
    {"EditEscala", "Escala 1/"},
    {"EditEquidistancia", "Equidistância (m):"},
};

} // namespace

TFinternacional::TFinternacional(QWidget* dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("TFinternacional"));
    setWindowTitle(QStringLiteral("Acurácia Posicional - Padrões Internacionais (ASPRS / NSSDA / ISO 19157)"));
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* lt = new QGridLayout(topo);
    auto* titulo =
        janela_analise::Negrito(new QLabel(QStringLiteral("Padrões Internacionais (ASPRS / NSSDA / ISO 19157)"), topo));
    titulo->setObjectName(QStringLiteral("Label4"));
    lt->addWidget(titulo, 0, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QLabel(QString::fromUtf8(Caixas[i].rotulo), topo);
        m_caixas[i] = new QLineEdit(topo);
        m_caixas[i]->setObjectName(QString::fromLatin1(Caixas[i].nome));
        m_caixas[i]->setMaximumWidth(90);
        r->setBuddy(m_caixas[i]);
        // Three label and box pairs per row: i = 4 gives row 1 + 4 / 3 = 2, label in column 2 and
        // box in column 3. Columns 0 to 5 are used, which leaves 6 and 7 for the buttons.
        lt->addWidget(r, 1 + i / 3, 2 * (i % 3));
        lt->addWidget(m_caixas[i], 1 + i / 3, 2 * (i % 3) + 1);
    }
    auto* calcular = new QPushButton(QStringLiteral("  Calcular"), topo);
    calcular->setObjectName(QStringLiteral("BitBtn1"));
    connect(calcular, &QPushButton::clicked, this, &TFinternacional::BitBtn1Click);
    // Enter numa caixa de parâmetro roda o Calcular, como nas outras análises.
    for (QLineEdit* caixa : m_caixas)
        connect(caixa, &QLineEdit::returnPressed, calcular, &QPushButton::click);
    lt->addWidget(calcular, 1, 6, 2, 1);
    lt->addWidget(janela_figura::CriarBotaoGraficos(topo, this, [this] { GraficoClick(); }), 1, 7, 2, 1);
    lt->setColumnStretch(8, 1);
    raiz->addWidget(topo);

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("Paginas"));
    for (const PaginaInternacional& p : PaginasInternacional()) {
        auto* pagina = new QWidget(m_paginas);
        auto* lp = new QVBoxLayout(pagina);
        // Only the summary page gets the four text labels, placed above its grid; the first is
        // bold.
        if (p.grade == QLatin1String("GradeResumo")) {
            const QString nomes[4] = {RotuloInternacionalAcuracia, RotuloInternacionalNssda, RotuloInternacionalCeLe,
                                      RotuloInternacionalTendencia};
            for (int i = 0; i < 4; ++i) {
                auto* l = new QLabel(pagina);
                l->setObjectName(nomes[i]);
                l->setWordWrap(true);
                l->setTextInteractionFlags(Qt::TextSelectableByMouse);
                if (i == 0)
                    janela_analise::Negrito(l);
                lp->addWidget(l);
            }
        }
        auto* grade = new QTableWidget(pagina);
        grade->setObjectName(p.grade);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->horizontalHeader()->setVisible(false);
        grade->verticalHeader()->setVisible(false);
        lp->addWidget(grade, 1);
        auto* nota = new QLabel(pagina);
        nota->setObjectName(p.nota);
        nota->setWordWrap(true);
        lp->addWidget(nota);
        m_paginas->addTab(pagina, p.titulo);
    }
    raiz->addWidget(m_paginas, 1);
    resize(900, 620);
}

void TFinternacional::GraficoClick()
{
    if (m_grafico && m_grafico->isVisible()) {
        // Já aberto: traz à frente com os pontos da última execução, como as figuras.
        if (auto* g = qobject_cast<graficos::JanelaGrafico*>(m_grafico.data()))
            g->FormShow();
    }
    graficos::MostrarJanelaSolta(this, m_grafico, QStringLiteral("TFgrafico5"));
}

bool TFinternacional::LerCaixa(QLineEdit* caixa, std::optional<long double>& valor)
{
    const QString texto = caixa->text().trimmed();
    if (texto.isEmpty()) {
        valor.reset();
        return true;
    }
    valor = TentarLerNumero(texto);
    // The result is assigned before it is tested, so after a failed conversion valor is empty
    // rather than holding an older number.
    if (!valor) {
        mensagens::ErroPadrao(this, MensagemConversao(texto));
        caixa->setFocus();
        return false;
    }
    return true;
}

void TFinternacional::BitBtn1Click()
{
    EntradaInternacional e;
    // Same order as Caixas. The pointers refer to the local e, so LerCaixa writes straight into
    // the input structure.
    std::optional<long double>* campos[6] = {&e.classeHcm,    &e.classeVcm, &e.rmseApoioHcm,
                                             &e.rmseApoioVcm, &e.escala,    &e.equidistancia};
    // Reading stops at the first box that fails, so the user sees one message at a time and the
    // results on screen stay as they were.
    for (int i = 0; i < 6; ++i)
        if (!LerCaixa(m_caixas[i], *campos[i]))
            return;
    ResultadoInternacional r;
    Desfecho d;
    if (!mensagens::Proteger(this, [&] { d = ExecutarInternacional(dm->tbDados, e, r); }))
        return;
    if (!d.Concluida()) {
        janela_analise::MostrarRecusa(this, *d.recusa);
        return;
    }
    // Reached only after a completed run; a refusal or a false return from Proteger leaves the
    // previous result and screen in place.
    ResultadoInternacionalAtual = r;
    Aplicar(d.tela);
    janela_figura::AtualizarBotaoGraficos(this);
}

void TFinternacional::Aplicar(const Tela& t)
{
    for (auto it = t.grades.cbegin(); it != t.grades.cend(); ++it) {
        auto* g = findChild<QTableWidget*>(it.key());
        if (!g)
            continue;
        int colunas = 0;
        // Rows may differ in length, and the longest sets the width: rows of 2, 5 and 3 cells give
        // a grid of 5 columns.
        for (const QStringList& l : *it)
            colunas = std::max(colunas, static_cast<int>(l.size()));
        // Old items are dropped first, because a row shorter than before would otherwise keep
        // stale cells at its end.
        g->clear();
        g->setRowCount(it->size());
        g->setColumnCount(colunas);
        for (int l = 0; l < it->size(); ++l)
            for (int c = 0; c < (*it)[l].size(); ++c) {
                auto* item = new QTableWidgetItem((*it)[l][c]);
                // The real headers are hidden, so the first row of data serves as the heading.
                if (l == 0) {
                    QFont f = item->font();
                    f.setBold(true);
                    item->setFont(f);
                }
                g->setItem(l, c, item);
            }
        g->resizeColumnsToContents();
    }
    for (auto it = t.rotulos.cbegin(); it != t.rotulos.cend(); ++it)
        if (auto* l = findChild<QLabel*>(it.key()))
            l->setText(it.value());
}
