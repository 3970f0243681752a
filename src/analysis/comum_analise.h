#pragma once
// Peças comuns das execuções de análise: condução da execução (progresso, paradas com
// mensagem), leitura dos valores digitados, recusas comuns, leitura rápida dos registros
// e os textos de metodologia.
#include <QString>
#include <QVarLengthArray>
#include <QStringList>
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "analysis/numero_digitado.h"
#include "analysis/tela.h"
#include "core/Fixo4.h"
#include "data/Tabela.h"
#include "stats/estatisticas.h"
#include "stats/shapiro_wilk.h"
#include "stats/testes.h"

class ExecutorR;

namespace analise {

// Mínimo de registros na tabela para as análises do Decreto e da NBR.
constexpr int MinimoRegistros = 6;
inline const QString MensagemPoucosRegistros = QStringLiteral(
    "Não há dados suficientes (n<6)! Insira os dados no menu Entrada de dados > Decreto 89.817 / ET-CQDG / INCRA.");

// Nomes dos controles que toda execução mexe.
inline const QString BarraProgresso = QStringLiteral("ProgressBar1");
inline const QString GradeDados = QStringLiteral("DBGrid1");
inline const QString GradeEstatisticas = QStringLiteral("StringGrid4");
inline const QString GradeTStudent = QStringLiteral("StringGrid3");

// Tipo da caixa usada para erros do motor e de conversão (um só OK).
constexpr Recusa::Tipo TipoErroPadrao = Recusa::Tipo::ErroPadrao;

// Lançada por Parar(): encerra a execução com a mensagem.
struct ParadaAnalise {
    Recusa recusa;
    bool cancelada = false;
};

// Contexto de uma execução: a tela sendo escrita e a barra de progresso.
class Execucao {
public:
    Execucao(Desfecho& desfecho, const Retorno& retorno) : m_desfecho(desfecho), m_retorno(retorno) {}

    Tela& tela() { return m_desfecho.tela; }
    Veredito& veredito() { return m_desfecho.veredito; }
    // Posição da barra (também registrada na tela); em seguida atende um pedido de cancelamento.
    void Progredir(int posicao);
    // Para com a mensagem de cancelamento se o usuário o pediu. Só entre os passos: cada
    // passo grava a tabela inteiro, e a tabela nunca fica com metade de um passo.
    void Verificar();
    // Durante uma espera (o R ocupado por outra análise): repete a posição atual da barra,
    // para que a janela continue a redesenhá-la, e atende um pedido de cancelamento.
    void Aguardar();
    // Mostra ou esconde vários controles de uma vez.
    void Mostrar(std::initializer_list<QString> nomes, bool visivel);
    // Lugar de um controle no seu bloco (1 = o primeiro); a janela arruma o bloco.
    void Lugar(const QString& controle, int lugar) { m_desfecho.tela.Lugar(controle, lugar); }
    [[noreturn]] void Parar(Recusa::Tipo tipo, const QString& mensagem);
    [[noreturn]] void Avisar(const QString& mensagem) { Parar(Recusa::Tipo::Aviso, mensagem); }

private:
    Desfecho& m_desfecho;
    const Retorno& m_retorno;
};

// Roda o corpo de uma análise e transforma as paradas em recusa: Parar() com seu tipo,
// as falhas do R (ErroR) como erro tipado, os demais ErroTarvik (conversão de número,
// gravação da tabela) como o erro padrão. O que a tela recebeu até a parada fica no desfecho.
Desfecho ConduzirExecucao(const Retorno& retorno, const std::function<void(Execucao&)>& corpo);

// ConduzirExecucao com o registro de resultados: uma execução cancelada devolve o registro
// como estava antes dela (nunca um registro "executado" pela metade). As recusas deixam o que
// os passos anteriores gravaram, como sempre.
template <class R>
Desfecho ConduzirComRegistro(const Retorno& retorno, R& resultado, const std::function<void(Execucao&)>& corpo)
{
    const R antes = resultado;
    Desfecho d = ConduzirExecucao(retorno, corpo);
    if (d.cancelada)
        resultado = antes;
    return d;
}

// Textos seguidos numa linha (a partir de 'primeiraColuna') ou numa coluna (a partir de 'primeiraLinha').
void LinhaDeTextos(Tela& t, const QString& grade, int linha, const QStringList& textos, int primeiraColuna = 0);
void ColunaDeTextos(Tela& t, const QString& grade, int coluna, const QStringList& textos, int primeiraLinha = 0);

// Grade de estatísticas: os títulos da linha 0 (a partir da coluna 0) e, abaixo de
// "Estatísticas", as 'linhas' primeiras legendas (todas quando negativo).
void CabecalhoEstatisticas(Tela& t, const QStringList& titulos, int linhas = -1);
// Uma coluna de valores da grade de estatísticas, a partir da linha 1.
void ColunaEstatisticas(Tela& t, int coluna, const QStringList& textos);

// Colunas "PEC (m)" e "EP (m)" da grade de padrões do Decreto (StringGrid1), classes A a D.
void ColunasPecEp(Tela& t, const std::array<Fixo4, 4>& pec, const std::array<Fixo4, 4>& ep);

// Uma linha da grade do t de Student: t tabelado, t calculado e o resultado da linha.
void LinhaTStudent(Tela& t, int linha, Fixo4 tTab, Fixo4 tCalc, const QString& resultado);

// Começo comum: barra à vista em 0 e grade de dados escondida (assim ficam numa parada).
void IniciarExecucao(Execucao& x);
// Fim comum: primeiro registro, barra escondida, grade à vista, progresso 100.
void ConcluirExecucao(Execucao& x, Tabela& tabela);

// Maior escala, área (m²) ou equidistância aceita: o Fixo4 guarda até ~9,2 × 10^14.
inline constexpr Fixo4 ValorMaximoDigitado = Fixo4::DeBruto(9'000'000'000'000'000'000);

// Valor digitado numa caixa (vírgula decimal), guardado a partir dos algarismos digitados
// e multiplicado por 10^potencia10 sem erro; lança ErroTarvik com a mensagem de conversão.
// Fora do alcance do Fixo4 satura, e ExigirPositivo o recusa.
Fixo4 LerValorDigitado(const QString& texto, int potencia10 = 0);
// O mesmo sobre o número já lido onde foi digitado: vazio ou não número, o erro de conversão.
Fixo4 LerValorDigitado(const NumeroDigitado& numero);
// Para quando o valor (já no formato guardado) não é maior que zero.
void ExigirPositivo(Execucao& x, Fixo4 valor, const QString& mensagem);
// Valor digitado que não pode faltar nem deixar de ser positivo: para com 'mensagemVazio' ou
// 'mensagemNaoPositivo' (esta já sobre o valor guardado); texto que não é número, com o erro de conversão.
Fixo4 LerValorPositivo(Execucao& x, const QString& texto, const QString& mensagemVazio,
                       const QString& mensagemNaoPositivo);
Fixo4 LerValorPositivo(Execucao& x, const NumeroDigitado& numero, const QString& mensagemVazio,
                       const QString& mensagemNaoPositivo);
// Para com a recusa do conjunto de ferramentas quando as exclusões deixam menos de dois pontos.
void ExigirPontosSuficientes(Execucao& x, int n);

// Discrepância (teste − referência, arredondada) de todos os registros, excluídos inclusive,
// gravada em 'campoDiscrepancia'; devolve as dos não excluídos. Medida vazia vale 0.
QVector<Fixo4> GravarDiscrepancias(Tabela& t, const QString& campoTeste, const QString& campoReferencia,
                                   const QString& campoDiscrepancia, const QString& campoExclusao);

// Blocos de normalidade das análises de uma coordenada (altimetria do Decreto e NBR 13.133).
inline const QString PainelJarqueBera = QStringLiteral("PainelJarqueBera");
inline const QString PainelShapiroWilk = QStringLiteral("PainelShapiroWilk");
inline const QString RotuloTituloShapiro = QStringLiteral("LabelTituloShapiro");
inline const QString RotuloBcalc = QStringLiteral("Label18");
inline const QString RotuloBtab = QStringLiteral("Label19");
inline const QString RotuloResultadoJb = QStringLiteral("Label20");
inline const QString RotuloWcalc = QStringLiteral("Label6");
inline const QString RotuloPvalor = QStringLiteral("Label8");
inline const QString RotuloResultadoSw = QStringLiteral("Label9");

// Jarque-Bera de uma lista: mostra o seu bloco e escreve Bcalc (após 'prefixoBcalc'), Btab e a decisão.
ResultadoJarqueBera JarqueBeraUmaLista(Execucao& x, const EstatisticasDiscrepancias& est, int nivel,
                                       const QString& prefixoBcalc);
// Shapiro-Wilk (pelo R ou pelo programa, conforme 'motor', o MotorShapiroWilk das opções) nas
// análises que também oferecem o Jarque-Bera: a recusa de uma lista longa demais ganha a saída
// (o Jarque-Bera nas Opções). Lança ErroR como ShapiroWilkViaR.
inline const QString DicaShapiroLongo = QStringLiteral("Para listas maiores, use o teste de Jarque-Bera nas Opções.");
ResultadoShapiro ShapiroComAlternativa(int motor, ExecutorR& executorR, const QString& base,
                                       const QVector<QVector<Fixo4>>& listas, const QStringList& nomes,
                                       const std::function<void()>& aguardando = {});
// Registros que entram nas listas: os que não têm 'campoExclusao' verdadeiro (todos, se vazio).
int ContarParticipantes(const Tabela& t, const QString& campoExclusao);
// Com o Shapiro-Wilk nas opções ('testeNormalidade' 2), listas de 'n' valores acima do que o
// teste aceita: para já, antes de calcular ou gravar qualquer discrepância, com a recusa que o
// teste daria à primeira lista ('nome'); 'comDica', a das análises que oferecem o Jarque-Bera.
void RecusarShapiroLongo(int testeNormalidade, int n, const QString& nome, bool comDica);
// Shapiro-Wilk de uma lista: traz o seu bloco para a esquerda e escreve W e p-value.
// A decisão, que pode recusar o nível, fica com quem chama, depois de guardar W e p.
ResultadoShapiroLista ShapiroUmaLista(Execucao& x, const QVector<Fixo4>& lista, const QString& nome,
                                      ExecutorR& executorR, int motor);

// Valor absoluto de um valor guardado.
inline Fixo4 Absoluto(Fixo4 v) { return Fixo4::DeBruto(std::abs(v.Bruto())); }
// Quantos valores da lista têm |v| ≤ tolerância (o ponto sobre a tolerância está dentro).
int ContarDentro(const QVector<Fixo4>& lista, Fixo4 tolerancia);
// contagem × 100 / n, sem arredondar (quem guarda o percentual o arredonda com Fixo4::De).
inline long double Percentual(int contagem, int n) { return static_cast<long double>(contagem) * 100.0L / n; }

// Leitura direta dos registros (sem mexer no cursor). Nulo lê-se como 0 ou falso.
double NumeroRegistro(const Registro& r, int campo);
// A mesma leitura de vários campos de um registro, com uma só passada pelo bloco dele.
class LeitorRegistro {
public:
    void Ler(const Registro& r);
    double Numero(int campo) const;
    bool Logico(int campo) const;

private:
    const ValoresRegistro* m_v = nullptr;
    QVarLengthArray<qsizetype, 32> m_pos;
};
bool LogicoRegistro(const Registro& r, int campo);
// Índice do campo no esquema; lança ErroTarvik se não existir.
int IndiceCampo(const Tabela& t, const QString& nome);

// Texto da linha de metodologia: "[Metodologia ET-CQDG]", "[Metodologia Dalvek et al. (2016)]",
// "[Metodologia Merchant (1982)]"; vazio fora de 1..3.
QString TextoMetodologia(int metodologia);
inline bool MetodologiaValida(int m) { return m >= 1 && m <= 3; }

// Índice 0..3 da classe de referência do EP (Opcoes.ClasseReferenciaEP 1..4);
// lança ErroTarvik fora da faixa.
int IndiceClasseReferencia(int classeReferenciaEP);

} // namespace analise
