// Janela de amostragem dirigida pelos nomes dos controles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/Umensagens.h"
#include "app/Uregistro_janelas.h"
#include "sampling/Uamostra.h"

// Textos legíveis nas falhas.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Kept in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup. Inside the anonymous namespace below it would not be found.
static void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

namespace {

// Troca o serviço de mensagens durante o teste e guarda o que foi mostrado.
class JanelaAmostra : public testing::Test {
protected:
    // The replacement service records the request and answers Ok at once, so no dialog opens to
    // wait for a user. It is installed before the window exists, so messages from its construction
    // would be recorded too.
    void SetUp() override
    {
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            pedidos.push_back(p);
            return mensagens::Resposta::Ok;
        });
        janela = std::make_unique<TFamostra>();
        // The unique_ptr owns the window. If closing also deleted it, the pointer would free it a
        // second time.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // The installed lambda captures the fixture, so the previous service has to return before the
    // fixture is destroyed.
    void TearDown() override { mensagens::TrocarServico(anterior); }

    // Searches by object name and type together, so a control of another class counts as absent.
    // Absence is recorded as a failure but null is still returned, and callers that use the result
    // directly depend on the control existing.
    template <typename T>
    T* Controle(const char* nome)
    {
        T* c = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    QLineEdit* Caixa(const char* nome) { return Controle<QLineEdit>(nome); }
    QComboBox* Lista(const char* nome) { return Controle<QComboBox>(nome); }
    void Clicar(const char* botao) { QTest::mouseClick(Controle<QPushButton>(botao), Qt::LeftButton); }
    // Clears the box and then sends one key event per character, so the window reacts as it does
    // to real typing. The keys go straight to the box, which does not need the focus.
    void Digitar(const char* caixa, const QString& texto)
    {
        QLineEdit* e = Caixa(caixa);
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // Returns the first label whose text is identical, trailing spaces included. It suits unique
    // texts; for repeated ones, Rotulos returns all the matches.
    QLabel* Rotulo(const QString& texto)
    {
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (l->text() == texto)
                return l;
        ADD_FAILURE() << "rótulo ausente: " << texto.toStdString();
        return nullptr;
    }
    // Finding nothing is not a failure here, so callers check the size of the list themselves.
    QList<QLabel*> Rotulos(const QString& texto)
    {
        QList<QLabel*> r;
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (l->text() == texto)
                r << l;
        return r;
    }

    mensagens::Servico anterior;
    std::vector<mensagens::Pedido> pedidos;
    // Declared last, so destroyed first, while the list of requests still exists.
    std::unique_ptr<TFamostra> janela;
};

QStringList Itens(QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

TEST_F(JanelaAmostra, RegistradaECriadaPeloNome)
{
    ASSERT_TRUE(JanelaRegistrada(QStringLiteral("TFamostra")));
    // Created without a parent, so the test owns it and has to free it. The cast then confirms the
    // concrete class, not just that some widget came back.
    std::unique_ptr<QWidget> w(CriarJanela(QStringLiteral("TFamostra"), nullptr));
    ASSERT_NE(dynamic_cast<TFamostra*>(w.get()), nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("TFamostra"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Amostragem"));
    // Fechar libera a janela: a próxima abertura começa do zero.
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(JanelaAmostra, PaginasBlocosELegendas)
{
    auto* abas = Controle<QTabWidget>("PageControl1");
    ASSERT_NE(abas, nullptr);
    ASSERT_EQ(abas->count(), 3);
    EXPECT_EQ(abas->tabText(0), QStringLiteral("ISO 2859-1 e ISO 2859-2"));
    EXPECT_EQ(abas->tabText(1), QStringLiteral("Amostragem Probabilística"));
    EXPECT_EQ(abas->tabText(2), QStringLiteral("NBR 13.133"));
    EXPECT_NE(Rotulo(QStringLiteral("Amostragem para Controle de Qualidade Cartográfica")), nullptr);

    // Bloco -> página em que está.
    QStringList blocos;
    // Each entry joins the page index and the block title, so a block moved to another page
    // changes its text and fails. The search is recursive and its order depends on how the window
    // was built, hence the sort before comparing.
    for (int i = 0; i < abas->count(); ++i)
        for (QGroupBox* g : abas->widget(i)->findChildren<QGroupBox*>())
            blocos << QString::number(i) + QLatin1Char(' ') + g->title();
    blocos.sort();
    EXPECT_EQ(blocos, (QStringList{"0 Amostragem Espacial (ET-CQDG)", "0 ISO 2859-1 (lote a lote)",
                                   "0 ISO 2859-2 (lote isolado)", "1 População Finita:", "1 População Infinita:",
                                   "2 NBR 13.133 / Inspeção Topográfica"}));

    // Checked by object name because Button4 and Button5 show the same caption.
    const std::pair<const char*, const char*> botoes[] = {
        {"Button1", "Calcular quantidade de células"},
        {"Button2", "Calcular ISO 2859-1"},
        {"Button3", "Calcular ISO 2859-2"},
        {"Button4", "Calcular Tamanho da Amostra"},
        {"Button5", "Calcular Tamanho da Amostra"},
        {"Button6", "Calcular Amostragem Aleatória - NBR 13.133"},
    };
    for (const auto& [nome, texto] : botoes)
        EXPECT_EQ(Controle<QPushButton>(nome)->text(), QString::fromUtf8(texto));

    // Rótulo -> caixa ou lista que ele nomeia.
    const std::pair<const char*, const char*> rotulos[] = {
        {"Área de Estudo (km²):", "Edit1"},   {"Escala:", "ComboBox1"},
        {"Número de células:", "Edit2"},      {"Nível de Inspeção: ", "ComboBox2"},
        {"Letra-código: ", "Edit10"},         {"QL (%): ", "Edit7"},
        {"Tamanho Populacional: ", "Edit16"}, {"Nº de pontos levantados em campo:", "Edit18"},
        {"Tamanho da amostra: ", "Edit19"},
    };
    // The buddy is the link between a visible label and its control. The texts are compared
    // exactly, so the trailing spaces in some of them are part of the expected value.
    for (const auto& [texto, controle] : rotulos) {
        QLabel* l = Rotulo(QString::fromUtf8(texto));
        ASSERT_NE(l, nullptr);
        ASSERT_NE(l->buddy(), nullptr) << texto;
        EXPECT_EQ(l->buddy()->objectName(), QString::fromLatin1(controle)) << texto;
    }
    EXPECT_NE(Rotulo(QStringLiteral("1/")), nullptr);
    // These captions appear in two blocks each, so they are counted instead of looked up one by
    // one. "Tamanho da Amostra:" with one trailing space and with two are different texts, each
    // present twice.
    EXPECT_EQ(Rotulos(QStringLiteral("Nº de células válidas:")).size(), 2);
    EXPECT_EQ(Rotulos(QStringLiteral("Tamanho da Amostra: ")).size(), 2);
    EXPECT_EQ(Rotulos(QStringLiteral("Tamanho da Amostra:  ")).size(), 2);
    EXPECT_EQ(Rotulos(QStringLiteral("LQA (%):")).size(), 2);
    EXPECT_EQ(Rotulos(QStringLiteral("Nível de Confiança: ")).size(), 2);
}

TEST_F(JanelaAmostra, DicasNosRotulos)
{
    const QString aceitacao =
        QStringLiteral("Quantidade máxima permitida de elementos em não conformidade com uma tolerância adotada. ");
    EXPECT_EQ(janela->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->toolTip(),
              QStringLiteral("O produto é particionado em células de 4x4cm na escala do produto"));
    EXPECT_EQ(Rotulo(QStringLiteral("Nível de Inspeção: "))->toolTip(),
              QStringLiteral("ET-CQDG indica o uso do nível de Inspeção II"));
    for (QLabel* l : Rotulos(QStringLiteral("LQA (%):")))
        EXPECT_EQ(l->toolTip(), QStringLiteral("ET-CQDG indica o uso do LQA de 4%"));

    // The two labels have the same text, so the buddy's name is put in front of the tip to tell
    // them apart. The tip for Edit9 lacks the final period and space, which chopped(2) removes
    // from the shared sentence.
    const auto numeroAceitacao = Rotulos(QStringLiteral("Número de Aceitação: "));
    ASSERT_EQ(numeroAceitacao.size(), 2);
    QStringList dicas;
    for (QLabel* l : numeroAceitacao)
        dicas << l->buddy()->objectName() + QLatin1Char('=') + l->toolTip();
    dicas.sort();
    EXPECT_EQ(dicas, (QStringList{"Edit5=" + aceitacao, "Edit9=" + aceitacao.chopped(2)}));

    const auto desvios = Rotulos(QStringLiteral("Desvio Padrão Populacional:"));
    ASSERT_EQ(desvios.size(), 2);
    for (QLabel* l : desvios)
        EXPECT_EQ(
            l->toolTip(),
            QStringLiteral("Utiliza-se o valor do EP (Classe A) para a escala em que se queira avaliar o produto."));
    const auto erros = Rotulos(QStringLiteral("Erro Permissível (%): "));
    ASSERT_EQ(erros.size(), 2);
    for (QLabel* l : erros)
        EXPECT_EQ(l->toolTip(), QStringLiteral("É a diferença entre a média amostral e a populacional. Utiliza-se uma "
                                               "porcentagem do desvio padrão populacional."));
}

TEST_F(JanelaAmostra, ValoresIniciaisEListas)
{
    // Input boxes start empty and accept typing; the output boxes listed further down start empty
    // and are read-only, so only the calculations fill them.
    const char* entradas[] = {"Edit1", "Edit3", "Edit6", "Edit11", "Edit12", "Edit14", "Edit15", "Edit16", "Edit18"};
    for (const char* e : entradas) {
        EXPECT_TRUE(Caixa(e)->text().isEmpty()) << e;
        EXPECT_FALSE(Caixa(e)->isReadOnly()) << e;
    }
    const char* saidas[] = {"Edit2", "Edit10", "Edit4",  "Edit5",  "Edit7",
                            "Edit8", "Edit9",  "Edit13", "Edit17", "Edit19"};
    for (const char* s : saidas) {
        EXPECT_TRUE(Caixa(s)->text().isEmpty()) << s;
        EXPECT_TRUE(Caixa(s)->isReadOnly()) << s;
    }

    // The scale is the only list that accepts typed text. The others are closed, so their values
    // can only be one of the items checked here.
    EXPECT_TRUE(Lista("ComboBox1")->isEditable());
    EXPECT_EQ(Lista("ComboBox1")->currentText(), QStringLiteral("25000"));
    EXPECT_EQ(Itens(Lista("ComboBox1")),
              (QStringList{"500", "1000", "2000", "5000", "10000", "25000", "50000", "100000", "250000", "1000000"}));
    EXPECT_FALSE(Lista("ComboBox2")->isEditable());
    EXPECT_EQ(Lista("ComboBox2")->currentText(), QStringLiteral("II"));
    EXPECT_EQ(Itens(Lista("ComboBox2")), (QStringList{"I", "II", "III"}));
    EXPECT_FALSE(Lista("ComboBox3")->isEditable());
    EXPECT_EQ(Lista("ComboBox3")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(Itens(Lista("ComboBox3")), (QStringList{"0,4", "0,65", "1", "1,5", "2,5", "4", "6,5", "10", "15", "25"}));
    EXPECT_FALSE(Lista("ComboBox4")->isEditable());
    EXPECT_EQ(Lista("ComboBox4")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(Itens(Lista("ComboBox4")), (QStringList{"1", "4", "10"}));
    for (const char* c : {"ComboBox5", "ComboBox6"}) {
        EXPECT_FALSE(Lista(c)->isEditable());
        EXPECT_EQ(Lista(c)->currentText(), QStringLiteral("90%"));
        EXPECT_EQ(Itens(Lista(c)), (QStringList{"50%", "68,2%", "90%", "95%", "99%"}));
    }
}

// Exercises the six calculations in one window, changing only what each step needs. Lists and
// boxes keep their values between steps, so the order of the steps matters.
TEST_F(JanelaAmostra, SeisBotoesCalculam)
{
    // At the initial scale of 1/25000, a 4 cm cell has a side of 0.04 × 25000 = 1000 m, that is 1
    // km², so 100 km² give 100 cells.
    Digitar("Edit1", QStringLiteral("100"));
    Clicar("Button1");
    EXPECT_EQ(Caixa("Edit2")->text(), QStringLiteral("100"));

    // The cell side becomes 2000 m, that is 4 km², and 10 / 4 = 2.5. The exact half is what
    // reveals the rounding rule.
    Lista("ComboBox1")->setCurrentText(QStringLiteral("50000"));
    Digitar("Edit1", QStringLiteral("10"));
    Clicar("Button1");
    EXPECT_EQ(Caixa("Edit2")->text(), QStringLiteral("2")); // 2,5 células: ao par

    // Uses the initial level II and LQA 4, since neither list has been touched yet.
    Digitar("Edit3", QStringLiteral("400"));
    Clicar("Button2");
    EXPECT_EQ(Caixa("Edit10")->text(), QStringLiteral("H"));
    EXPECT_EQ(Caixa("Edit4")->text(), QStringLiteral("50"));
    EXPECT_EQ(Caixa("Edit5")->text(), QStringLiteral("5"));
    Digitar("Edit3", QStringLiteral("8"));
    // Index 2 is level III and index 9 is LQA 25, the last item of each list, paired with a very
    // small lot.
    Lista("ComboBox2")->setCurrentIndex(2);
    Lista("ComboBox3")->setCurrentIndex(9);
    Clicar("Button2");
    EXPECT_EQ(Caixa("Edit10")->text(), QStringLiteral("B"));
    EXPECT_EQ(Caixa("Edit4")->text(), QStringLiteral("3"));
    EXPECT_EQ(Caixa("Edit5")->text(), QStringLiteral("2"));

    Digitar("Edit6", QStringLiteral("2000"));
    Clicar("Button3");
    EXPECT_EQ(Caixa("Edit7")->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Caixa("Edit8")->text(), QStringLiteral("50"));
    EXPECT_EQ(Caixa("Edit9")->text(), QStringLiteral("3"));
    // Index 0 is LQA 1. The acceptance number falls to 0, which must be written as "0" and not
    // left blank.
    Lista("ComboBox4")->setCurrentIndex(0);
    Digitar("Edit6", QStringLiteral("25"));
    Clicar("Button3");
    EXPECT_EQ(Caixa("Edit7")->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Caixa("Edit8")->text(), QStringLiteral("13"));
    EXPECT_EQ(Caixa("Edit9")->text(), QStringLiteral("0"));

    // The error is a percentage of the standard deviation, so the deviation cancels out. With 90%
    // confidence, (1.645 / 0.5)² ≈ 10.82, which agrees with 11.
    Digitar("Edit11", QStringLiteral("0,5"));
    Digitar("Edit12", QStringLiteral("50"));
    Clicar("Button4");
    EXPECT_EQ(Caixa("Edit13")->text(), QStringLiteral("11"));

    Digitar("Edit16", QStringLiteral("1000"));
    Digitar("Edit14", QStringLiteral("20"));
    Digitar("Edit15", QStringLiteral("5"));
    // Index 3 is 95%. The infinite sample would be (1.96 / 0.05)² ≈ 1536.6; the usual correction
    // for N = 1000 gives 1000 × 1536.6 / (999 + 1536.6) ≈ 606.02, and rounding up agrees with 607.
    Lista("ComboBox6")->setCurrentIndex(3);
    Clicar("Button5");
    EXPECT_EQ(Caixa("Edit17")->text(), QStringLiteral("607"));
    // With a population of one, the same correction has N − 1 = 0 and the sample is exactly the
    // one element.
    Digitar("Edit16", QStringLiteral("1"));
    Clicar("Button5");
    EXPECT_EQ(Caixa("Edit17")->text(), QStringLiteral("1"));

    Digitar("Edit18", QStringLiteral("400"));
    Clicar("Button6");
    EXPECT_EQ(Caixa("Edit19")->text(), QStringLiteral("12"));

    // None of the successful calculations above may show a message.
    EXPECT_TRUE(pedidos.empty());
}

TEST_F(JanelaAmostra, CaixaVaziaDizQualCampoPreencher)
{
    // Botão, caixas preenchidas antes, saída que não pode mudar e o campo que a mensagem nomeia.
    struct Caso {
        std::function<void()> preparar;
        const char* botao;
        const char* saida;
        const char* campo;  // controle marcado
        const char* rotulo; // rótulo visível do campo, sem os dois-pontos
    };
    // All cases share one window, so what one types remains for the next. The third fills the area
    // but its calculation is refused, so nothing is copied to Edit3 and Edit6, and the two cases
    // after it still find those boxes empty.
    const Caso casos[] = {
        {[] {}, "Button6", "Edit19", "Edit18", "Nº de pontos levantados em campo"},
        {[] {}, "Button1", "Edit2", "Edit1", "Área de Estudo (km²)"},
        {[&] {
             Digitar("Edit1", QStringLiteral("100"));
             // Only an editable list can be left blank like this, which is why the scale is the
             // one list among the cases.
             Lista("ComboBox1")->setCurrentText(QString());
         },
         "Button1", "Edit2", "ComboBox1", "Escala"},
        {[] {}, "Button2", "Edit4", "Edit3", "Nº de células válidas"},
        {[] {}, "Button3", "Edit8", "Edit6", "Nº de células válidas"},
        {[&] { Digitar("Edit11", QStringLiteral("1")); }, "Button4", "Edit13", "Edit12", "Erro Permissível (%)"},
        // Um só campo vazio na população finita basta.
        {[&] {
             Digitar("Edit16", QStringLiteral("100"));
             Digitar("Edit14", QStringLiteral("1"));
         },
         "Button5", "Edit17", "Edit15", "Erro Permissível (%)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        pedidos.clear();
        // A known value in the output shows whether the refused calculation wrote or cleared
        // anything. setText works even though the box is read-only to the user.
        Caixa(c.saida)->setText(QStringLiteral("99"));
        c.preparar();
        Clicar(c.botao);
        const QString esperado =
            QStringLiteral("Dados incoerentes: preencha o campo \"%1\".").arg(QString::fromUtf8(c.rotulo));
        ASSERT_EQ(pedidos.size(), 1u);
        // A missing value is reported as information with Ok and Cancel, unlike an invalid one,
        // which the next test expects as an error.
        EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Informacao);
        EXPECT_EQ(pedidos[0].botoes, mensagens::Botoes::OkCancelar);
        EXPECT_EQ(pedidos[0].texto, esperado);
        EXPECT_EQ(Caixa(c.saida)->text(), QStringLiteral("99"));
        // O campo fica marcado, com o mesmo texto ao lado.
        QWidget* campo = Controle<QWidget>(c.campo);
        EXPECT_TRUE(campo->property("dadoIncoerente").toBool());
        // The warning label is found by the field's name with "Aviso" in front. isHidden is used
        // because the window is never shown in this test, and isVisible would be false in any
        // case.
        auto* aviso = Controle<QLabel>((QByteArray("Aviso") + c.campo).constData());
        EXPECT_FALSE(aviso->isHidden());
        EXPECT_EQ(aviso->text(), esperado);
    }
}

// Covers two kinds of refusal: text that does not convert, whose message names the field and
// quotes what was typed, and numbers that convert but are out of range, whose message states the
// limit.
TEST_F(JanelaAmostra, ConversaoEValoresSemSentidoMostramErroENaoEscrevem)
{
    struct Caso {
        std::function<void()> preparar;
        const char* botao;
        const char* saida;
        const char* mensagem;
    };
    const Caso casos[] = {
        {[&] { Digitar("Edit1", QStringLiteral("2.5")); }, "Button1", "Edit2",
         "Dados incoerentes: o campo \"Área de Estudo (km²)\" não tem um número válido ('2.5'). Use a vírgula "
         "decimal, como em 2,5."},
        {[&] {
             // The area is typed again because the first case left "2.5" in it, and that would be
             // refused instead of the scale.
             Digitar("Edit1", QStringLiteral("100"));
             Lista("ComboBox1")->setCurrentText(QStringLiteral("0"));
         },
         "Button1", "Edit2", "A escala deve ser maior que zero."},
        {[&] {
             Digitar("Edit1", QStringLiteral("100"));
             Lista("ComboBox1")->setCurrentText(QStringLiteral("x"));
         },
         "Button1", "Edit2", "Dados incoerentes: o campo \"Escala\" não tem um número válido ('x')."},
        {[&] { Digitar("Edit3", QStringLiteral("2,5")); }, "Button2", "Edit4",
         "Dados incoerentes: o campo \"Nº de células válidas\" deve ter um número inteiro ('2,5')."},
        {[&] { Digitar("Edit6", QStringLiteral("-10")); }, "Button3", "Edit8",
         "O número de células válidas deve ser maior que zero."},
        {[&] {
             Digitar("Edit11", QStringLiteral("1"));
             Digitar("Edit12", QStringLiteral("0"));
         },
         "Button4", "Edit13", "O erro permissível deve ser maior que zero."},
        {[&] {
             // All three boxes are filled, so the zero deviation is the only reason left to
             // refuse.
             Digitar("Edit16", QStringLiteral("10"));
             Digitar("Edit14", QStringLiteral("0"));
             Digitar("Edit15", QStringLiteral("5"));
         },
         "Button5", "Edit17", "O desvio padrão populacional deve ser maior que zero."},
        {[&] { Digitar("Edit18", QStringLiteral("abc")); }, "Button6", "Edit19",
         "Dados incoerentes: o campo \"Nº de pontos levantados em campo\" deve ter um número inteiro ('abc')."},
    };
    for (const auto& c : casos) {
        pedidos.clear();
        // The output receives text that no calculation would produce, so any write by the refused
        // calculation shows up.
        Caixa(c.saida)->setText(QStringLiteral("anterior"));
        c.preparar();
        Clicar(c.botao);
        ASSERT_EQ(pedidos.size(), 1u) << c.mensagem;
        EXPECT_EQ(pedidos[0].tipo, mensagens::Tipo::Erro) << c.mensagem;
        EXPECT_EQ(pedidos[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Caixa(c.saida)->text(), QStringLiteral("anterior")) << c.mensagem;
    }
}

TEST_F(JanelaAmostra, CampoConferidoAoSairSemCaixaDeMensagem)
{
    // Keyboard focus exists only in an active window, so it is shown and activated first. The
    // ASSERT on the focus stops the test if the platform did not grant it, since the checks on
    // leaving the field would then mean nothing.
    janela->show();
    QApplication::setActiveWindow(janela.get());
    QLineEdit* area = Caixa("Edit1");
    auto* aviso = Controle<QLabel>("AvisoEdit1");
    area->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), area);
    QTest::keyClicks(area, QStringLiteral("2.5"));
    EXPECT_TRUE(aviso->isHidden()); // enquanto digita, nada

    // O clique que tira o foco da caixa é atendido: a ISO 2859-1 calcula normalmente.
    Digitar("Edit3", QStringLiteral("400"));
    Clicar("Button2");
    EXPECT_EQ(Caixa("Edit10")->text(), QStringLiteral("H"));
    // Leaving the field marks it but opens no message. A dialog at that moment would get between
    // the press on the button and its calculation.
    EXPECT_TRUE(pedidos.empty());
    const QString mensagem = QStringLiteral(
        "Dados incoerentes: o campo \"Área de Estudo (km²)\" não tem um número válido ('2.5'). Use a vírgula "
        "decimal, como em 2,5.");
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_EQ(aviso->text(), mensagem);
    EXPECT_TRUE(area->property("dadoIncoerente").toBool());
    EXPECT_FALSE(area->styleSheet().isEmpty());
    // O aviso fica logo abaixo do campo, na coluna dele.
    QApplication::processEvents();
    // Geometry is relative to the parent, and the layout only places the newly shown label once
    // the pending events run, hence the processEvents just before.
    EXPECT_GT(aviso->geometry().top(), area->geometry().bottom());
    EXPECT_EQ(aviso->geometry().left(), area->geometry().left());

    // Calcular recusa com o mesmo texto.
    Clicar("Button1");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].texto, mensagem);

    // Corrigido, o aviso some sem esperar a saída do campo, e o cálculo passa.
    area->selectAll();
    // The first key replaces the selected text. The focus is not moved before the checks, so it is
    // the typing itself that must clear the label, the property and the style.
    QTest::keyClicks(area, QStringLiteral("2,5"));
    EXPECT_TRUE(aviso->isHidden());
    EXPECT_FALSE(area->property("dadoIncoerente").toBool());
    EXPECT_TRUE(area->styleSheet().isEmpty());

    // Sair de um campo vazio não é erro: ele só é exigido no cálculo.
    QLineEdit* lote = Caixa("Edit6");
    lote->setFocus();
    QApplication::processEvents();
    area->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Controle<QLabel>("AvisoEdit6")->isHidden());
    // Still the single request from the refused Button1 click: neither the correction nor the
    // empty field added another.
    EXPECT_EQ(pedidos.size(), 1u);
}

TEST_F(JanelaAmostra, CelulasCalculadasVaoParaAsDuasNormasIso)
{
    // Both lots start with something else, one of them not even a number, to prove that the cell
    // count replaces whatever was typed.
    Digitar("Edit3", QStringLiteral("7"));
    Digitar("Edit6", QStringLiteral("abc"));
    Digitar("Edit1", QStringLiteral("2000"));
    Clicar("Button1"); // 2000 km² a 1/25000: 2000 células de 1 km²
    EXPECT_EQ(Caixa("Edit2")->text(), QStringLiteral("2000"));
    EXPECT_EQ(Caixa("Edit3")->text(), QStringLiteral("2000"));
    EXPECT_EQ(Caixa("Edit6")->text(), QStringLiteral("2000"));
    EXPECT_TRUE(Controle<QLabel>("AvisoEdit6")->isHidden());
    // E as normas calculam direto sobre elas.
    Clicar("Button2");
    // Lot 2000 with the initial level II leads to letter K, against H for 400 in the earlier test,
    // so the copied value really is the one used.
    EXPECT_EQ(Caixa("Edit10")->text(), QStringLiteral("K"));
    Clicar("Button3");
    EXPECT_EQ(Caixa("Edit7")->text(), QStringLiteral("12,5"));
    EXPECT_EQ(Caixa("Edit8")->text(), QStringLiteral("50"));
    EXPECT_EQ(Caixa("Edit9")->text(), QStringLiteral("3"));

    // Um cálculo recusado não mexe nos lotes digitados.
    Digitar("Edit3", QStringLiteral("9"));
    // A zero scale is refused, and the copy to the lots must happen only after a successful
    // calculation. If it came earlier, the 9 would be lost.
    Lista("ComboBox1")->setCurrentText(QStringLiteral("0"));
    Clicar("Button1");
    EXPECT_EQ(Caixa("Edit3")->text(), QStringLiteral("9"));
    // The one request is that refusal; the three calculations before it were silent.
    EXPECT_EQ(pedidos.size(), 1u);
}

TEST_F(JanelaAmostra, EscalaDigitadaNaoEntraNaLista)
{
    // A lista de escalas é fixa: o texto digitado (mesmo com Enter) só vale para o cálculo,
    // e o item marcado de início é o próprio "25000" mostrado.
    QComboBox* c = Lista("ComboBox1");
    // Checks the index and not only the text: an editable list can show "25000" while another item
    // is the current one.
    EXPECT_EQ(c->itemText(c->currentIndex()), QStringLiteral("25000"));
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), QStringLiteral("20000"));
    // By default an editable QComboBox adds the typed text to its items on Enter, so this key is
    // what would make the list grow.
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Itens(c),
              (QStringList{"500", "1000", "2000", "5000", "10000", "25000", "50000", "100000", "250000", "1000000"}));
    EXPECT_EQ(c->currentText(), QStringLiteral("20000"));
    // 100 km² a 1/20000: células de 800 m, 10⁸ / 640 000 = 156,25 -> 156.
    Digitar("Edit1", QStringLiteral("100"));
    Clicar("Button1");
    EXPECT_EQ(Caixa("Edit2")->text(), QStringLiteral("156"));
    EXPECT_TRUE(pedidos.empty());
}

TEST_F(JanelaAmostra, EscalaDigitadaNaoEhCompletadaComItemDaLista)
{
    // Com a janela ativa e o foco na lista, "250" não pode virar "25000" (primeiro item que
    // começa assim): a conta seria feita noutra escala sem o usuário perceber.
    QComboBox* c = Lista("ComboBox1");
    janela->show();
    QApplication::setActiveWindow(janela.get());
    c->setFocus();
    QApplication::processEvents();
    // The line edit inside an editable combo box passes its focus to the box, so the box itself is
    // the expected focus widget.
    ASSERT_EQ(QApplication::focusWidget(), c);
    // Each value is the beginning of at least one longer item, such as "50" for "500", so
    // completion would have something to offer.
    const std::pair<const char*, const char*> casos[] = {
        // digitado, células de 100 km²: lado 0,04 × M; 10⁸ m² / lado²
        {"250", "1000000"}, // lado 10 m
        {"100", "6250000"}, // lado 4 m
        {"50", "25000000"}, // lado 2 m
    };
    for (const auto& [digitado, celulas] : casos) {
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), QString::fromLatin1(digitado));
        // Compared right after typing, so a completion is caught here and not only through the
        // wrong cell count below.
        EXPECT_EQ(c->currentText(), QString::fromLatin1(digitado));
        Digitar("Edit1", QStringLiteral("100"));
        Clicar("Button1");
        EXPECT_EQ(Caixa("Edit2")->text(), QString::fromLatin1(celulas)) << digitado;
        // The click on the button may have taken the focus, and without it the next typing would
        // not exercise the completion.
        c->setFocus();
    }
    EXPECT_TRUE(pedidos.empty());
}
