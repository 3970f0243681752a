/*
 * Runs an analysis body and gathers what it produces in a Desfecho: a screen description plus,
 * when the run stops early, a refusal. ConduzirExecucao owns that result and lends it to an
 * Execucao, through which the body records cells, labels and visibility, reports progress and
 * stops by exception. The other functions are building blocks for such a body: reading typed
 * values, storing discrepancies in the table, running the normality tests and filling the grids.
 * IniciarExecucao belongs before the work and ConcluirExecucao after it, since the first hides the
 * data grid and the second brings it back.
 */
#include "analysis/comum_analise.h"

#include <algorithm>
#include <limits>

#include "core/erro.h"
#include "core/texto.h"

namespace analise {

// The position is stored before the callback runs so that Aguardar can send it again later. Below
// 100 this call may throw, so work that must not be left half done should not straddle it.
void Execucao::Progredir(int posicao)
{
    m_desfecho.tela.posicoes[BarraProgresso] = posicao;
    m_retorno.Progredir(posicao);
    // Em 100 a execução já está completa: não há mais o que cancelar.
    if (posicao < 100)
        Verificar();
}

// Cancelling is cooperative: a request takes effect when the body reaches this check. The true
// flag lets ConduzirExecucao tell a cancelled run from a refused one.
void Execucao::Verificar()
{
    if (m_retorno.Cancelado())
        throw ParadaAnalise{Recusa{Recusa::Tipo::Informacao, MensagemAnaliseCancelada}, true};
}

// Repeats the last stored position, so the bar stays put while the callback still gets its turn.
// Unlike Progredir, it checks for cancelling at any position.
void Execucao::Aguardar()
{
    m_retorno.Progredir(m_desfecho.tela.posicoes.value(BarraProgresso));
    Verificar();
}

void Execucao::Mostrar(std::initializer_list<QString> nomes, bool visivel)
{
    for (const QString& n : nomes)
        m_desfecho.tela.Visivel(n, visivel);
}

void Execucao::Parar(Recusa::Tipo tipo, const QString& mensagem) { throw ParadaAnalise{Recusa{tipo, mensagem}}; }

Desfecho ConduzirExecucao(const Retorno& retorno, const std::function<void(Execucao&)>& corpo)
{
    Desfecho d;
    Execucao x(d, retorno);
    // Whatever the body wrote to the screen before throwing stays in d, so a set recusa means the
    // screen may be partial. ErroR is reported as Erro and ErroTarvik as TipoErroPadrao; other
    // exception types pass through to the caller.
    try {
        corpo(x);
    } catch (const ParadaAnalise& p) {
        d.recusa = p.recusa;
        d.cancelada = p.cancelada;
    } catch (const ErroR& e) {
        d.recusa = Recusa{Recusa::Tipo::Erro, e.Mensagem()};
    } catch (const ErroTarvik& e) {
        d.recusa = Recusa{TipoErroPadrao, e.Mensagem()};
    }
    return d;
}

// With linha 2, primeiraColuna 1 and two texts, the cells written are [1, 2] and [2, 2]. An empty
// list writes nothing.
void LinhaDeTextos(Tela& t, const QString& grade, int linha, const QStringList& textos, int primeiraColuna)
{
    for (int c = 0; c < textos.size(); ++c)
        t.Celula(grade, primeiraColuna + c, linha, textos[c]);
}

void ColunaDeTextos(Tela& t, const QString& grade, int coluna, const QStringList& textos, int primeiraLinha)
{
    for (int l = 0; l < textos.size(); ++l)
        t.Celula(grade, coluna, primeiraLinha + l, textos[l]);
}

void CabecalhoEstatisticas(Tela& t, const QStringList& titulos, int linhas)
{
    LinhaDeTextos(t, GradeEstatisticas, 0, titulos);
    // Row 0 holds the titles, so the labels start at row 1; linhas = 11 fills rows 1 to 11 at
    // most.
    ColunaDeTextos(t, GradeEstatisticas, 0, RotulosLinhasEstatisticas().mid(0, linhas), 1);
}

void ColunaEstatisticas(Tela& t, int coluna, const QStringList& textos)
{
    ColunaDeTextos(t, GradeEstatisticas, coluna, textos, 1);
}

void ColunasPecEp(Tela& t, const std::array<Fixo4, 4>& pec, const std::array<Fixo4, 4>& ep)
{
    const QString grade = QStringLiteral("StringGrid1");
    for (int c = 0; c < 4; ++c) {
        t.Celula(grade, 4, c + 1, TextoGeral(pec[c]));
        t.Celula(grade, 5, c + 1, TextoGeral(ep[c]));
    }
}

void LinhaTStudent(Tela& t, int linha, Fixo4 tTab, Fixo4 tCalc, const QString& resultado)
{
    LinhaDeTextos(t, GradeTStudent, linha, {TextoGeral(tTab), TextoGeral(tCalc), resultado}, 1);
}

void IniciarExecucao(Execucao& x)
{
    x.tela().Visivel(BarraProgresso, true);
    x.Progredir(0);
    x.tela().Visivel(GradeDados, false);
}

void ConcluirExecucao(Execucao& x, Tabela& tabela)
{
    tabela.First();
    x.tela().Visivel(BarraProgresso, false);
    x.tela().Visivel(GradeDados, true);
    // Goes last because 100 skips the cancel check: a run that got this far can no longer end as
    // cancelled.
    x.Progredir(100);
}

Fixo4 LerValorDigitado(const QString& texto, int potencia10)
{
    return LerValorDigitado(LerNumeroDigitado(texto, SeparadorDecimal::Virgula, potencia10));
}

Fixo4 LerValorDigitado(const NumeroDigitado& numero)
{
    // A mesma aceitação de sempre; o valor saiu dos algarismos, não de uma aproximação binária.
    if (numero.estado != NumeroDigitado::Estado::Lido)
        throw ErroTarvik(MensagemConversao(numero.texto));
    return numero.valor;
}

void ExigirPositivo(Execucao& x, Fixo4 valor, const QString& mensagem)
{
    // Zero is refused along with the negatives.
    if (valor <= Fixo4())
        x.Avisar(mensagem);
    // Acima disto o valor não cabe no número de quatro decimais e seria trocado em silêncio.
    if (valor >= ValorMaximoDigitado)
        x.Avisar(QStringLiteral("Valor grande demais: o máximo aceito é %1.").arg(TextoGeral(ValorMaximoDigitado)));
}

Fixo4 LerValorPositivo(Execucao& x, const QString& texto, const QString& mensagemVazio,
                       const QString& mensagemNaoPositivo)
{
    return LerValorPositivo(x, LerNumeroDigitado(texto), mensagemVazio, mensagemNaoPositivo);
}

Fixo4 LerValorPositivo(Execucao& x, const NumeroDigitado& numero, const QString& mensagemVazio,
                       const QString& mensagemNaoPositivo)
{
    // Tested before the conversion so that an empty box gets its own message instead of a
    // conversion error. Unreadable text then fails in LerValorDigitado, and "0" reaches
    // mensagemNaoPositivo.
    if (numero.Vazio())
        x.Avisar(mensagemVazio);
    const Fixo4 valor = LerValorDigitado(numero);
    ExigirPositivo(x, valor, mensagemNaoPositivo);
    return valor;
}

void ExigirPontosSuficientes(Execucao& x, int n)
{
    if (const auto m = RecusaDadosInsuficientes(n))
        x.Avisar(*m);
}

// Computes test minus reference for all records but returns just those not excluded. The list can
// therefore be shorter than the table, and its index is not a record index: with record 0
// excluded, lista[0] belongs to record 1. Field names are resolved first, so an unknown one throws
// before the table is touched.
QVector<Fixo4> GravarDiscrepancias(Tabela& t, const QString& campoTeste, const QString& campoReferencia,
                                   const QString& campoDiscrepancia, const QString& campoExclusao)
{
    const int iTeste = IndiceCampo(t, campoTeste);
    const int iRef = IndiceCampo(t, campoReferencia);
    const int iDisc = IndiceCampo(t, campoDiscrepancia);
    const int iExc = IndiceCampo(t, campoExclusao);
    t.First(); // termina uma edição pendente antes de contar os registros
    const QVector<Registro>& regs = t.Registros();
    const qsizetype total = regs.size();
    QVector<Fixo4> lista;
    lista.reserve(total);
    Tabela::Coluna disc;
    disc.campo = iDisc;
    disc.numeros.resize(size_t(total));
    LeitorRegistro l;
    for (qsizetype i = 0; i < total; ++i) {
        l.Ler(regs[i]);
        const long double teste = l.Numero(iTeste);
        const long double referencia = l.Numero(iRef);
        const bool excluido = l.Logico(iExc);
        const Fixo4 d = Fixo4::De(teste - referencia);
        // The column receives the value already reduced to Fixo4, so the table and the returned
        // list agree.
        disc.numeros[size_t(i)] = static_cast<double>(d.Valor());
        if (!excluido)
            lista.append(d);
    }
    // Todos os registros de uma vez, gravados com a tabela no fim da execução.
    t.DefinirColunas({std::move(disc)});
    return lista;
}

ResultadoJarqueBera JarqueBeraUmaLista(Execucao& x, const EstatisticasDiscrepancias& est, int nivel,
                                       const QString& prefixoBcalc)
{
    x.Mostrar({PainelJarqueBera}, true);
    x.Mostrar({PainelShapiroWilk}, false);
    const ResultadoJarqueBera jb = TesteJarqueBera(est, nivel);
    x.tela().Rotulo(RotuloBcalc, prefixoBcalc + TextoGeral(jb.Bcalc));
    x.tela().Rotulo(RotuloBtab, QStringLiteral("Btab = ") + TextoGeral(jb.Btab));
    x.tela().Rotulo(RotuloResultadoJb, QStringLiteral("Resultado: ") + jb.Decisao);
    return jb;
}

ResultadoShapiro ShapiroComAlternativa(int motor, ExecutorR& executorR, const QString& base,
                                       const QVector<QVector<Fixo4>>& listas, const QStringList& nomes,
                                       const std::function<void()>& aguardando)
{
    try {
        return ShapiroWilk(motor, executorR, base, listas, nomes, aguardando);
    } catch (const ErroR& e) {
        const bool longa = std::any_of(listas.cbegin(), listas.cend(),
                                       [](const QVector<Fixo4>& l) { return l.size() > ShapiroMaximo; });
        // The hint is added when the error number is 0 and some list exceeds ShapiroMaximo;
        // otherwise the original exception continues unchanged.
        if (e.Numero() != 0 || !longa)
            throw;
        throw ErroR(0, e.Mensagem() + QLatin1Char(' ') + DicaShapiroLongo, e.Detalhe());
    }
}

int ContarParticipantes(const Tabela& t, const QString& campoExclusao)
{
    const QVector<Registro>& regs = t.Registros();
    // Without an exclusion field all records take part.
    if (campoExclusao.isEmpty())
        return static_cast<int>(regs.size());
    const int iExc = IndiceCampo(t, campoExclusao);
    int n = 0;
    LeitorRegistro l;
    for (const Registro& r : regs) {
        l.Ler(r);
        n += !l.Logico(iExc);
    }
    return n;
}

void RecusarShapiroLongo(int testeNormalidade, int n, const QString& nome, bool comDica)
{
    // A sample of exactly ShapiroMaximo passes.
    if (testeNormalidade != 2 || n <= ShapiroMaximo)
        return;
    const ErroR e = ErroTamanhoShapiro(nome, n);
    if (!comDica)
        throw e;
    throw ErroR(0, e.Mensagem() + QLatin1Char(' ') + DicaShapiroLongo, e.Detalhe());
}

ResultadoShapiroLista ShapiroUmaLista(Execucao& x, const QVector<Fixo4>& lista, const QString& nome,
                                      ExecutorR& executorR, int motor)
{
    x.Mostrar({PainelShapiroWilk}, true);
    x.Lugar(PainelShapiroWilk, 1);
    x.Mostrar({PainelJarqueBera}, false);
    // The single list is wrapped to fit the multi-list test, hence sw[0] below. The callback goes
    // through Aguardar, which is what lets a cancel request interrupt the wait.
    const ResultadoShapiro sw =
        ShapiroComAlternativa(motor, executorR, QLatin1String(BaseSwDlz), {lista}, {nome}, [&x] { x.Aguardar(); });
    x.tela().Rotulo(RotuloWcalc, QStringLiteral("Wcalc = ") + TextoGeral(sw[0].W));
    x.tela().Rotulo(RotuloPvalor, QStringLiteral("p-value = ") + TextoGeral(sw[0].P));
    return sw[0];
}

int ContarDentro(const QVector<Fixo4>& lista, Fixo4 tolerancia)
{
    int dentro = 0;
    for (const Fixo4 v : lista)
        dentro += Absoluto(v) <= tolerancia;
    return dentro;
}

// Works out the field positions once per record, so that Numero and Logico can go straight to a
// value. It keeps a pointer to the record's values, which must stay alive and unchanged until the
// next Ler.
void LeitorRegistro::Ler(const Registro& r)
{
    m_v = &r.valores;
    m_pos.resize(r.valores.size());
    r.valores.Posicoes(m_pos.data());
}

double LeitorRegistro::Numero(int campo) const
{
    if (campo < 0 || campo >= m_pos.size())
        return 0.0;
    return m_v->NumeroNa(m_pos[campo]);
}

bool LeitorRegistro::Logico(int campo) const
{
    if (campo < 0 || campo >= m_pos.size())
        return false;
    return m_v->LogicoNa(m_pos[campo]);
}

// A value of another type also gives 0.0; nothing is converted.
double NumeroRegistro(const Registro& r, int campo)
{
    if (campo < 0 || campo >= r.valores.size())
        return 0.0;
    const ValorCampo v = r.valores[campo];
    if (const double* d = std::get_if<double>(&v))
        return *d;
    return 0.0;
}

bool LogicoRegistro(const Registro& r, int campo)
{
    if (campo < 0 || campo >= r.valores.size())
        return false;
    const ValorCampo v = r.valores[campo];
    if (const bool* b = std::get_if<bool>(&v))
        return *b;
    return false;
}

// Throws instead of returning -1, because the readers above turn an invalid index into 0 or false
// and a wrong field name would pass as data.
int IndiceCampo(const Tabela& t, const QString& nome)
{
    const int i = t.EsquemaTabela().IndiceCampo(nome);
    if (i < 0)
        throw ErroTarvik(
            QStringLiteral("Campo '%1' não encontrado na tabela %2.").arg(nome, t.EsquemaTabela().nomeTabela));
    return i;
}

QString TextoMetodologia(int metodologia)
{
    switch (metodologia) {
    case 1:
        return QStringLiteral("[Metodologia ET-CQDG]");
    case 2:
        return QStringLiteral("[Metodologia Dalvek et al. (2016)]");
    case 3:
        return QStringLiteral("[Metodologia Merchant (1982)]");
    default:
        return {};
    }
}

// Turns the classes 1 to 4 into indices 0 to 3; the check keeps a bad setting from becoming an
// index out of range.
int IndiceClasseReferencia(int classeReferenciaEP)
{
    if (classeReferenciaEP < 1 || classeReferenciaEP > 4)
        throw ErroTarvik(
            QStringLiteral(
                "Classe de referência do EP inválida (%1). Confira o menu Acurácia Posicional > Opções, aba Outliers.")
                .arg(classeReferenciaEP));
    return classeReferenciaEP - 1;
}

} // namespace analise
