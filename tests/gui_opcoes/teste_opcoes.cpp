// Diálogo "Opções" e a leitura dos seus controles para o registro Opcoes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Ugrupo_radio.h"
#include "app/Umensagens.h"
#include "core/erro.h"
#include "options/Uopcoes.h"
#include "options/aplicar_opcoes.h"
#include "options/opcoes.h"

using mensagens::Tipo;

namespace {

// Todos os campos, para comparar registros inteiros.
QStringList Campos(const TOpcoes& o)
{
    // Turns the register into "name=text" entries in the order given by NomesCamposOpcoes, so a
    // single EXPECT_EQ compares two registers and a mismatch names the field that differs.
    QStringList r;
    for (const QString& c : NomesCamposOpcoes())
        r << c + QLatin1Char('=') + TextoOpcao(o, c);
    return r;
}

// Builds a fresh dialog per test and replaces the message service with a recorder. The tests read
// the global Opcoes, which the dialog writes, so what one test leaves there must be undone by the
// construction of the next dialog.
class DialogoOpcoes : public testing::Test {
protected:
    // The order matters: the junk values go in first, so that construction has something to
    // overwrite, and the recorder is in place before the dialog exists, so that messages raised by
    // the constructor are caught too.
    void SetUp() override
    {
        Opcoes.NivelTStudent = 5; // lixo de antes: a criação volta aos padrões
        Opcoes.FatorOutlier = Fixo4::DeBruto(12345);
        anterior = mensagens::TrocarServico([this](QWidget*, const mensagens::Pedido& p) {
            // Records the request and answers at once, so no message box opens and blocks the
            // test.
            mostradas.append(p);
            return mensagens::Resposta::Ok;
        });
        dialogo = std::make_unique<TFopcoes>();
    }
    // The dialog goes first, while the recorder can still take its messages. The previous service
    // must then come back, because the recorder captures this and the fixture is about to be
    // destroyed.
    void TearDown() override
    {
        dialogo.reset();
        mensagens::TrocarServico(anterior);
    }
    // Looks a control up by object name and widget type, and both must match. The callers
    // dereference the result directly, so the failed expectation is what prints the missing name.
    template <class W>
    W* C(const char* nome)
    {
        W* w = dialogo->findChild<W*>(QString::fromLatin1(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }
    // Shows the dialog before clicking, since an accepted dialog is hidden. This lets a test apply
    // several times in a row and makes the later isVisible checks meaningful.
    void Aplicar()
    {
        dialogo->show();
        C<QPushButton>("BitBtn1")->click();
    }

    std::unique_ptr<TFopcoes> dialogo;
    // Requests in order of arrival; an empty list means that the dialog raised no message.
    QVector<mensagens::Pedido> mostradas;
    mensagens::Servico anterior;
};

TEST_F(DialogoOpcoes, CriacaoDeixaExatamenteOsPadroes)
{
    // A default-constructed register is the reference. Opcoes held a level of 5 and a raw factor
    // of 12345 before the dialog was created, so equality here shows that construction rewrote
    // them.
    TOpcoes esperado;
    EXPECT_EQ(Campos(Opcoes), Campos(esperado));
    // Raw values count ten-thousandths: 30000 is a factor of 3 and 10000 is a K of 1.
    EXPECT_EQ(Opcoes.FatorOutlier.Bruto(), 30000);
    EXPECT_EQ(Opcoes.CoeficienteK.Bruto(), 10000);
    // O estado inicial dos controles corresponde ao registro padrão.
    const TextosOpcoes t = dialogo->Textos();
    // The same conversion that turns a register into control texts gives the expected side, so the
    // controls and the default register are compared in one form.
    const TextosOpcoes d = TextosDeOpcoes(esperado);
    EXPECT_EQ(t.fator, d.fator);
    EXPECT_EQ(t.classeEP, d.classeEP);
    EXPECT_EQ(t.coeficienteK, d.coeficienteK);
    EXPECT_EQ(t.nivelJarqueBera, d.nivelJarqueBera);
    EXPECT_EQ(t.nivelShapiroWilk, d.nivelShapiroWilk);
    EXPECT_EQ(t.nivelTStudent, d.nivelTStudent);
    EXPECT_EQ(t.nivelQuiQuadrado, d.nivelQuiQuadrado);
    EXPECT_EQ(t.testeNormalidade, d.testeNormalidade);
    EXPECT_EQ(t.motorShapiro, d.motorShapiro);
    EXPECT_EQ(t.estilo, d.estilo);
    EXPECT_EQ(t.medida, d.medida);
    EXPECT_EQ(t.metodologia, d.metodologia);
    EXPECT_EQ(t.tipoRms, d.tipoRms);
    EXPECT_EQ(t.usarMedia, d.usarMedia);
    EXPECT_EQ(t.considerarNormalidade, d.considerarNormalidade);
    EXPECT_TRUE(mostradas.isEmpty());
}

TEST_F(DialogoOpcoes, LegendaPaginasBotoesEModal)
{
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Opções"));
    EXPECT_TRUE(dialogo->isModal());
    auto* paginas = C<QTabWidget>("PageControl1");
    ASSERT_EQ(paginas->count(), 5);
    const char* titulos[] = {"Outliers", "Testes Estatísticos", "Decreto 89.817 / ET-CQDG", "NBR 13.133",
                             "Acurácia Posicional"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(paginas->tabText(i), QString::fromUtf8(titulos[i]));
    auto* aplicar = C<QPushButton>("BitBtn1");
    auto* cancelar = C<QPushButton>("BitBtn2");
    EXPECT_EQ(aplicar->text(), QStringLiteral("Aplicar"));
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(aplicar->isDefault());
    // The positions are compared only after showing, because the layout places the buttons at that
    // point.
    dialogo->show();
    EXPECT_LT(cancelar->x(), aplicar->x());
}

TEST_F(DialogoOpcoes, ControlesComNomesTextosItensEEstadoInicial)
{
    EXPECT_EQ(C<QLabel>("Label1")->text(),
              QStringLiteral("Detecção se:  | discrepância |  >  ( | média_discrep | + fator x EP(Classe)  )"));
    EXPECT_EQ(C<QCheckBox>("CheckBox1")->text(), QStringLiteral("Utilizar média das discrepâncias"));
    EXPECT_FALSE(C<QCheckBox>("CheckBox1")->isChecked());
    // The default raw factor 30000 appears without decimal places.
    EXPECT_EQ(C<QLineEdit>("Edit1")->text(), QStringLiteral("3"));
    EXPECT_EQ(C<QCheckBox>("CheckBox2")->text(),
              QStringLiteral("Levar em conta a Normalidade para análise do t de Student e Qui-Quadrado"));
    EXPECT_TRUE(C<QCheckBox>("CheckBox2")->isChecked());

    // Expected contents of one list. The text shown at the start need not be the first item: the
    // five-level lists open on "90%", their second one.
    struct Lista {
        const char* nome;
        QStringList itens;
        const char* mostrado;
        bool editavel;
    };
    const QStringList cinco = {QStringLiteral("75%"), QStringLiteral("90%"), QStringLiteral("95%"),
                               QStringLiteral("97,5%"), QStringLiteral("99%")};
    const QStringList dois = {QStringLiteral("90%"), QStringLiteral("95%")};
    // Texts are compared literally, so the trailing space of "Classe A " and the double spaces
    // inside the other items count.
    const Lista listas[] = {
        {"ComboBox1",
         {QStringLiteral("Classe A "), QStringLiteral("Classe B  (Classe A - Decreto-lei)"),
          QStringLiteral("Classe C  (Classe B - Decreto-lei)"), QStringLiteral("Classe D  (Classe C - Decreto-lei)")},
         "Classe B  (Classe A - Decreto-lei)",
         false},
        {"ComboBox3", cinco, "90%", true},
        {"ComboBox4", cinco, "90%", true},
        {"ComboBox2", dois, "95%", true},
        {"ComboBox5", dois, "95%", true},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nome);
        auto* c = C<QComboBox>(l.nome);
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        EXPECT_EQ(itens, l.itens);
        EXPECT_EQ(c->currentText(), QString::fromUtf8(l.mostrado));
        EXPECT_EQ(c->isEditable(), l.editavel);
    }

    // Expected contents of one radio group. The chosen index starts at 0, while the matching
    // integer options start at 1: index 1 in RadioGroup4 corresponds to Metodologia 2.
    struct Grupo {
        const char* nome;
        const char* titulo;
        QStringList itens;
        int escolhido;
    };
    const Grupo grupos[] = {
        {"RadioGroup6",
         "Teste de Normalidade a usar: ",
         {QStringLiteral("Jarque-Bera"), QStringLiteral("Shapiro-Wilk")},
         1},
        {"RadioGroup7",
         "Calcular o Shapiro-Wilk: ",
         {QStringLiteral("pelo R"), QStringLiteral("pelo próprio programa")},
         0},
        {"RadioGroup2",
         "Estilo de Processamento:  ",
         {QStringLiteral("Considerar a tolerância para uma coordenada"),
          QStringLiteral("Considerar a tolerância para a resultante posicional (ET-CQDG)")},
         1},
        {"RadioGroup3",
         "Medida de Dispersão dos dados: ",
         {QStringLiteral("Desvio-Padrão"), QStringLiteral("Erro-Padrão"), QStringLiteral("RMS (ET-CQDG)")},
         2},
        {"RadioGroup5",
         "Tipo de RMS",
         {QStringLiteral("RMS populacional (ET-CQDG)"), QStringLiteral("RMS amostral")},
         0},
        {"RadioGroup1",
         "Coeficiente do Instrumento (K): ",
         {QStringLiteral("k = 1,0 ---  MED ou Trena de aço"), QStringLiteral("k = 1,5 ---  Trena de aço"),
          QStringLiteral("k = 2,5 ---  Taqueometria")},
         0},
        {"RadioGroup4",
         "Resultados (Análise da Acurácia):  ",
         {QStringLiteral("Considerar apenas as condições do Decreto 89.817/ET-CQDG ou NBR 13.133"),
          QStringLiteral("Considerar a junção das condições do Decreto/ET-CQDG ou NBR com testes de tendências (Dalvek "
                         "et al., 2016)"),
          QStringLiteral(
              "Considerar a junção de precisão (teste Qui-Quadrado) com teste de tendência (Merchant, 1982)")},
         1},
    };
    for (const Grupo& g : grupos) {
        SCOPED_TRACE(g.nome);
        auto* r = C<GrupoRadio>(g.nome);
        EXPECT_EQ(r->title(), QString::fromUtf8(g.titulo));
        EXPECT_EQ(r->Items(), g.itens);
        EXPECT_EQ(r->ItemIndex(), g.escolhido);
    }
    // Enabled because RadioGroup3 starts on its RMS item; the other two dispersion measures
    // disable this group.
    EXPECT_TRUE(C<GrupoRadio>("RadioGroup5")->isEnabled());
    // Cada controle na sua página.
    auto* paginas = C<QTabWidget>("PageControl1");
    // isAncestorOf also accepts controls nested in inner containers, so the layout inside a page
    // may change without breaking these checks.
    EXPECT_TRUE(paginas->widget(0)->isAncestorOf(C<QLineEdit>("Edit1")));
    EXPECT_TRUE(paginas->widget(1)->isAncestorOf(C<QComboBox>("ComboBox3")));
    EXPECT_TRUE(paginas->widget(1)->isAncestorOf(C<GrupoRadio>("RadioGroup7")));
    EXPECT_TRUE(paginas->widget(2)->isAncestorOf(C<GrupoRadio>("RadioGroup5")));
    EXPECT_TRUE(paginas->widget(3)->isAncestorOf(C<GrupoRadio>("RadioGroup1")));
    EXPECT_TRUE(paginas->widget(4)->isAncestorOf(C<GrupoRadio>("RadioGroup4")));
}

// The level stored is the position in the five-item list, counted from 1: 75%, 90%, 95%, 97,5%,
// 99%. So "97,5%" gives 4.
TEST_F(DialogoOpcoes, NivelDe97e5PorCentoDaPosicao4)
{
    C<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("97,5%"));
    C<QComboBox>("ComboBox4")->setCurrentText(QStringLiteral("97,5%"));
    Aplicar();
    EXPECT_EQ(Opcoes.NivelTStudent, 4);
    EXPECT_EQ(Opcoes.NivelQuiQuadrado, 4);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

// The two lists have two items each, so 90% is level 1 and 95% is level 2. The second case
// reverses the first, so reading one list into the other's field would fail.
TEST_F(DialogoOpcoes, NiveisDeNormalidadeIndependentes)
{
    struct Caso {
        const char* jb;
        const char* sw;
        int nivelJb;
        int nivelSw;
    };
    for (const Caso& c : {Caso{"90%", "95%", 1, 2}, Caso{"95%", "90%", 2, 1}}) {
        C<QComboBox>("ComboBox2")->setCurrentText(QString::fromLatin1(c.jb));
        C<QComboBox>("ComboBox5")->setCurrentText(QString::fromLatin1(c.sw));
        Aplicar();
        EXPECT_EQ(Opcoes.NivelJarqueBera, c.nivelJb);
        EXPECT_EQ(Opcoes.NivelShapiroWilk, c.nivelSw);
    }
}

// These lists are editable and keep a typed text that matches no item. Such a text leaves the
// field at its earlier value, here the default 2 in both, and raises no message.
TEST_F(DialogoOpcoes, TextoForaDaListaDeixaOCampo)
{
    C<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("80%"));
    C<QComboBox>("ComboBox2")->setCurrentText(QStringLiteral("qualquer"));
    Aplicar();
    EXPECT_EQ(Opcoes.NivelTStudent, 2);
    EXPECT_EQ(Opcoes.NivelJarqueBera, 2);
    EXPECT_TRUE(mostradas.isEmpty());
}

TEST_F(DialogoOpcoes, FatorComVirgulaEComPonto)
{
    // The comma is the decimal separator in the dialog: 3,5 becomes 35000 ten-thousandths.
    C<QLineEdit>("Edit1")->setText(QStringLiteral("3,5"));
    Aplicar();
    EXPECT_EQ(Opcoes.FatorOutlier.Bruto(), 35000);
    EXPECT_TRUE(mostradas.isEmpty());

    // Com ponto: erro de conversão; só o primeiro passo já foi feito e o diálogo fica aberto.
    C<QCheckBox>("CheckBox1")->setChecked(true);
    C<QLineEdit>("Edit1")->setText(QStringLiteral("3.5"));
    // This control and the next two are changed only to show that their steps do not run after the
    // factor fails: index 3 would have stored class 4, and index 2 would have stored methodology
    // 3.
    C<QComboBox>("ComboBox1")->setCurrentIndex(3);
    C<QCheckBox>("CheckBox2")->setChecked(false);
    C<GrupoRadio>("RadioGroup4")->SetItemIndex(2);
    Aplicar();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].tipo, Tipo::Erro);
    EXPECT_EQ(mostradas[0].botoes, mensagens::Botoes::Ok);
    EXPECT_EQ(mostradas[0].texto, QStringLiteral("'3.5' não é um valor numérico válido."));
    EXPECT_TRUE(Opcoes.UsarMediaDiscrepancias);
    // Still the value from the first, successful application.
    EXPECT_EQ(Opcoes.FatorOutlier.Bruto(), 35000);
    EXPECT_EQ(Opcoes.ClasseReferenciaEP, 2);
    EXPECT_TRUE(Opcoes.ConsiderarNormalidade);
    EXPECT_EQ(Opcoes.Metodologia, 2);
    EXPECT_TRUE(dialogo->isVisible());
}

TEST_F(DialogoOpcoes, DesvioPadraoDesabilitaTipoDeRmsQueContinuaValendo)
{
    auto* rms = C<GrupoRadio>("RadioGroup5");
    // The RMS type must be chosen before the dispersion measure, because click() has no effect on
    // a disabled button.
    rms->Botao(1)->click();                          // RMS amostral
    C<GrupoRadio>("RadioGroup3")->Botao(0)->click(); // Desvio-Padrão
    EXPECT_FALSE(rms->isEnabled());
    Aplicar();
    EXPECT_EQ(Opcoes.MedidaDispersao, 1);
    // The disabled group is still read: its second item gives 2.
    EXPECT_EQ(Opcoes.TipoRMS, 2);
    dialogo->show();
    C<GrupoRadio>("RadioGroup3")->Botao(2)->click();
    EXPECT_TRUE(rms->isEnabled());
    // The standard error disables the group just as the standard deviation does.
    C<GrupoRadio>("RadioGroup3")->Botao(1)->click();
    EXPECT_FALSE(rms->isEnabled());
}

TEST_F(DialogoOpcoes, TodosOsCamposPelosControles)
{
    // The controls set here leave their initial state, so a step that was skipped would show up as
    // a default value. RadioGroup5 is left alone, hence the final TipoRMS of 1.
    C<QCheckBox>("CheckBox1")->setChecked(true);
    C<QLineEdit>("Edit1")->setText(QStringLiteral("2,25"));
    C<QComboBox>("ComboBox1")->setCurrentIndex(0);
    C<GrupoRadio>("RadioGroup1")->Botao(2)->click();
    C<QCheckBox>("CheckBox2")->setChecked(false);
    C<GrupoRadio>("RadioGroup6")->Botao(0)->click();
    C<GrupoRadio>("RadioGroup7")->Botao(1)->click();
    C<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("99%"));
    C<QComboBox>("ComboBox4")->setCurrentText(QStringLiteral("75%"));
    C<GrupoRadio>("RadioGroup2")->Botao(0)->click();
    C<GrupoRadio>("RadioGroup3")->Botao(1)->click();
    C<GrupoRadio>("RadioGroup4")->Botao(0)->click();
    Aplicar();
    EXPECT_TRUE(Opcoes.UsarMediaDiscrepancias);
    EXPECT_EQ(Opcoes.FatorOutlier.Bruto(), 22500);
    EXPECT_EQ(Opcoes.ClasseReferenciaEP, 1);
    // Index 2 is the k = 2,5 item, stored as 25000 ten-thousandths.
    EXPECT_EQ(Opcoes.CoeficienteK.Bruto(), 25000);
    EXPECT_FALSE(Opcoes.ConsiderarNormalidade);
    EXPECT_EQ(Opcoes.TesteNormalidade, 1);
    EXPECT_EQ(Opcoes.MotorShapiroWilk, 2);
    EXPECT_EQ(Opcoes.NivelTStudent, 5);
    EXPECT_EQ(Opcoes.NivelQuiQuadrado, 1);
    EXPECT_EQ(Opcoes.EstiloProcessamento, 1);
    EXPECT_EQ(Opcoes.MedidaDispersao, 2);
    EXPECT_EQ(Opcoes.Metodologia, 1);
    EXPECT_EQ(Opcoes.TipoRMS, 1);
}

TEST_F(DialogoOpcoes, CancelarNaoTocaNasOpcoesEOsControlesFicam)
{
    const QStringList antes = Campos(Opcoes);
    dialogo->show();
    C<QComboBox>("ComboBox3")->setCurrentText(QStringLiteral("99%"));
    C<QLineEdit>("Edit1")->setText(QStringLiteral("7"));
    C<QPushButton>("BitBtn2")->click();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    EXPECT_EQ(Campos(Opcoes), antes);
    // Showing the same instance again does not reload the controls from Opcoes: the cancelled
    // edits are still there although the register never received them.
    dialogo->show();
    EXPECT_EQ(C<QComboBox>("ComboBox3")->currentText(), QStringLiteral("99%"));
    EXPECT_EQ(C<QLineEdit>("Edit1")->text(), QStringLiteral("7"));
}

TEST_F(DialogoOpcoes, AbrePrimeiroNaUltimaPaginaDepoisNaUsada)
{
    auto* paginas = C<QTabWidget>("PageControl1");
    dialogo->show();
    EXPECT_EQ(paginas->currentIndex(), 4);
    paginas->setCurrentIndex(1);
    C<QPushButton>("BitBtn2")->click();
    // Reaberto de modo modal, como pelo menu.
    int pagina = -1;
    // exec() blocks in its own event loop, so the check has to be queued beforehand and run inside
    // it. The reject() ends that loop; without it the test would not return. If the callback did
    // not run, pagina would stay at -1 and fail the comparison.
    QTimer::singleShot(0, [&] {
        pagina = paginas->currentIndex();
        dialogo->reject();
    });
    dialogo->exec();
    EXPECT_EQ(pagina, 1);
}

// A leitura dos textos, sem janela.
TEST(AplicarTextosOpcoes, OrdemDosPassosNaFalhaDoFator)
{
    TOpcoes o;
    // Starting from the texts of a valid register leaves the factor as the only text that cannot
    // be converted.
    TextosOpcoes t = TextosDeOpcoes(o);
    t.usarMedia = true;
    t.fator = QStringLiteral("abc");
    // Index 1 would store 15000. K staying at 10000 shows that its step comes after the factor,
    // while the mean flag comes before it and is kept.
    t.coeficienteK = 1;
    EXPECT_THROW(AplicarTextosOpcoes(o, t), ErroTarvik);
    EXPECT_TRUE(o.UsarMediaDiscrepancias);
    EXPECT_EQ(o.CoeficienteK.Bruto(), 10000);
}

TEST(AplicarTextosOpcoes, GrupoSemEscolhaEListaSemItemDeixamOCampo)
{
    TOpcoes o;
    // Values different from the defaults, so that a field reset to its default would be told apart
    // from one left untouched.
    o.ClasseReferenciaEP = 3;
    o.Metodologia = 3;
    o.CoeficienteK = Fixo4::DeBruto(15000);
    TextosOpcoes t = TextosDeOpcoes(o);
    // An index of -1 is what Qt reports when nothing is selected.
    t.classeEP = -1;
    t.metodologia = -1;
    t.coeficienteK = -1;
    AplicarTextosOpcoes(o, t);
    EXPECT_EQ(o.ClasseReferenciaEP, 3);
    EXPECT_EQ(o.Metodologia, 3);
    EXPECT_EQ(o.CoeficienteK.Bruto(), 15000);
}

TEST(AplicarTextosOpcoes, IdaEVoltaDeTodosOsValores)
{
    for (int nivel = 1; nivel <= 5; ++nivel) {
        TOpcoes o;
        o.NivelTStudent = nivel;
        // The two levels run in opposite directions, 1 with 5 and 2 with 4, so swapping the fields
        // would be noticed; only at 3 do they coincide.
        o.NivelQuiQuadrado = 6 - nivel;
        // The target starts from the defaults, so the levels can reach it only through the texts.
        TOpcoes r;
        AplicarTextosOpcoes(r, TextosDeOpcoes(o));
        EXPECT_EQ(r.NivelTStudent, nivel);
        EXPECT_EQ(r.NivelQuiQuadrado, 6 - nivel);
    }
}

TEST(AplicarTextosOpcoes, FatorGuardadoPelosAlgarismosDigitados)
{
    struct Caso {
        const char* texto;
        std::int64_t bruto;
    };
    // Empates no quinto decimal vão ao par, seja qual for a aproximação binária do texto.
    const Caso casos[] = {{"2,00005", 20000}, {"2,00015", 20002}, {"3,5", 35000}, {"0,94895", 9490}};
    // 2,00005 is 20000,5 ten-thousandths and goes to the even 20000; 2,00015 is 20001,5 and goes
    // to 20002; 0,94895 is 9489,5 and goes to 9490.
    for (const Caso& c : casos) {
        TOpcoes o;
        TextosOpcoes t = TextosDeOpcoes(o);
        t.fator = QString::fromLatin1(c.texto);
        AplicarTextosOpcoes(o, t);
        EXPECT_EQ(o.FatorOutlier.Bruto(), c.bruto) << c.texto;
    }
    // Grande demais para quatro decimais: erro, em vez do maior valor em silêncio.
    TOpcoes o;
    TextosOpcoes t = TextosDeOpcoes(o);
    // 1e20 would need 1e24 ten-thousandths, far beyond the roughly 9,2e18 that a std::int64_t
    // holds.
    t.fator = QStringLiteral("1e20");
    try {
        AplicarTextosOpcoes(o, t);
        // Reached only if no exception was thrown, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "aceitou";
    } catch (const ErroTarvik& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("'1e20' é grande demais: o valor não cabe em um número de quatro decimais."));
    }
}

TEST(DefinirOpcao, NumerosDaLinhaDeComandoGuardadosPelosAlgarismos)
{
    TOpcoes o;
    // Here the point is accepted as well as the comma, unlike in the dialog, where "3.5" is a
    // conversion error. Ties are resolved to even in both forms.
    DefinirOpcao(o, QStringLiteral("FatorOutlier"), QStringLiteral("2.00005"));
    EXPECT_EQ(o.FatorOutlier.Bruto(), 20000);
    DefinirOpcao(o, QStringLiteral("FatorOutlier"), QStringLiteral("2,00015"));
    EXPECT_EQ(o.FatorOutlier.Bruto(), 20002);
    DefinirOpcao(o, QStringLiteral("CoeficienteK"), QStringLiteral("2.5"));
    EXPECT_EQ(o.CoeficienteK.Bruto(), 25000);
    // 1,50004 guarda-se como 1,5, um dos três coeficientes aceitos.
    DefinirOpcao(o, QStringLiteral("CoeficienteK"), QStringLiteral("1.50004"));
    EXPECT_EQ(o.CoeficienteK.Bruto(), 15000);
    try {
        DefinirOpcao(o, QStringLiteral("FatorOutlier"), QStringLiteral("1e20"));
        ADD_FAILURE() << "aceitou";
    } catch (const ErroTarvik& e) {
        // The message names the option and then gives the same reason as the dialog's conversion,
        // so a change to that wording affects both tests.
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Valor inválido para a opção FatorOutlier: '1e20' é grande demais: o valor "
                                 "não cabe em um número de quatro decimais."));
    }
}

} // namespace
