#pragma once
// Uma descrição por análise, todas num só registro: identificador, título, lugar no menu,
// janela, parâmetros tipados, tabela e campos gravados, seção do relatório, gráfico, a
// execução que devolve o resultado tipado e a apresentação dele na tela. O menu, a fábrica
// de janelas, o CLI e o relatório leem daqui; uma análise nova é uma descrição nova.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <any>
#include <functional>
#include <optional>

#include "analysis/numero_digitado.h"
#include "analysis/retorno.h"
#include "analysis/tela.h"
#include "analysis/tipo_figura.h"
#include "options/opcoes.h"
#include "report/relatorio_acuracia.h"

class Tabela;
class EscritorJson;
class ExecutorR;

struct EntradaAnalise;

enum class TipoParametro {
    Numero,  // número maior que zero, digitado com vírgula decimal
    Escolha, // um dos nomes de 'escolhas'
};

struct ParametroAnalise {
    QString nome; // nome na linha de comando ("escala" → --escala)
    TipoParametro tipo = TipoParametro::Numero;
    QString unidade;  // "1/M", "m", "" (escolha)
    QString controle; // controle da janela que o mostra ("ComboBox1", "Edit1", "ComboBox2")
    // Escolha: os nomes aceitos de cada item, na ordem dos itens do controle; o primeiro
    // nome de cada item é o que o uso mostra. Ausente vale o primeiro item.
    QVector<QStringList> escolhas;
    QString simbolo; // no uso: "--escala M"
    // Número: a potência de dez aplicada aos algarismos, dada pelas escolhas já lidas
    // (a área em km² vira m²); nulo: nenhuma.
    int (*potencia10)(const EntradaAnalise& escolhas) = nullptr;
    bool opcional = false; // número que pode faltar (a verificação que depende dele não é feita)

    // Índice do item escolhido (0 quando o texto é vazio); -1 se o nome não é conhecido.
    int IndiceEscolha(const QString& texto) const;
    // Nomes mostrados no uso: "km2|ha|m2".
    QString NomesEscolha(const QString& separador) const;
};

// Os valores de uma execução, lidos uma vez onde foram digitados, por nome de parâmetro:
// os números já convertidos e as escolhas pelo nome do item (o primeiro nome; um nome
// desconhecido fica como veio e a execução o recusa). Ausente vale como a caixa vazia.
struct EntradaAnalise {
    QMap<QString, NumeroDigitado> numeros;
    QMap<QString, QString> escolhas;

    NumeroDigitado Numero(const QString& nome) const { return numeros.value(nome); }
    QString Escolha(const QString& nome) const { return escolhas.value(nome); }
};

// O resultado tipado: o desfecho (recusa ou tela, com os textos do veredicto guardados pela
// própria execução) e o registro de resultados campo a campo.
struct ResultadoAnalise {
    Desfecho desfecho;
    QJsonObject registro;
    // Pontos de uma análise que não grava na tabela, escritos direto na saída (sem montar a
    // lista inteira em JSON); nulo: saem dos campos gravados.
    std::function<void(EscritorJson&)> escreverPontos;
    // Nível do t que a execução impôs às opções (o INCRA); a janela o deixa nas opções do programa.
    std::optional<int> nivelTStudent;
};

// O lugar da análise no menu "Acurácia Posicional" e na barra de ferramentas.
struct MenuAnalise {
    const char* submenu; // nullptr = item direto do menu
    const char* legenda;
    const char* atalho;
    const char* dica;
    const char* manipulador; // slot da janela principal; o nome da ação é o dele sem "Click"
    const char* icone;
};

struct DescricaoAnalise {
    QString id;     // "decreto-planimetria"
    QString titulo; // "Decreto 89.817 - Planimetria" (barra de estado)
    MenuAnalise menu;
    QString classeJanela; // "TFcalcula"
    QVector<ParametroAnalise> parametros;
    Tabela& (*tabela)();
    QStringList camposGravados;  // campos que a execução grava em todos os registros
    QString secaoRelatorioIncra; // o relatório próprio, quando não há seção no Decreto/NBR
    int grafico = 0;             // tipo do gráfico das discrepâncias (graficos::TipoGrafico); 0 = nenhum
    ResultadoAnalise (*executar)(const EntradaAnalise& entrada, const TOpcoes& opcoes, const Retorno& retorno,
                                 ExecutorR& executorR) = nullptr;
    QString legendaRelatorio;      // caixa do diálogo do relatório Decreto/NBR
    bool (*executada)() = nullptr; // o registro de resultados já tem uma execução (o relatório pode usá-la)
    SecaoRelatorioAnalise secao{}; // o que escreve no relatório Decreto/NBR; sem 'escrever': relatório próprio
    void (*zerar)() = nullptr;     // apaga o resultado (outro projeto, ZerarResultados)
    // Figuras dos pontos de checagem, na ordem do menu "Gráficos" da janela (Barras só com 'grafico').
    QVector<figuras::TipoFigura> figuras;

    // Tem caixa no relatório Decreto/NBR.
    bool NoRelatorioAcuracia() const { return secao.escrever != nullptr; }
    // Marca a análise na seleção do relatório Decreto/NBR.
    void Marcar(SelecaoAnalises& s) const;

    // O que a janela aplica aos controles.
    Tela Apresentar(const ResultadoAnalise& r) const { return r.desfecho.tela; }
    const ParametroAnalise* Parametro(const QString& nome) const;
    QStringList NomesParametros() const;
    // Lê, por nome de parâmetro, os textos como foram digitados (as escolhas primeiro, que
    // dão a potência dos números); texto ausente vale como vazio.
    EntradaAnalise LerEntrada(const QMap<QString, QString>& textos,
                              SeparadorDecimal separador = SeparadorDecimal::Virgula) const;
};

// Todas as análises, na ordem do menu: as deste registro e, depois delas, as registradas nos
// seus próprios arquivos, na ordem em que se registram.
const QVector<DescricaoAnalise>& Analises();

// Uma análise descrita no seu próprio arquivo: "const RegistroDescricao r(Descricao());" na
// unidade da execução (a lógica é ligada inteira: a unidade entra em todo programa). Quem
// monta algo do registro na inicialização estática (o uso do CLI) deve montá-lo na primeira
// consulta.
struct RegistroDescricao {
    explicit RegistroDescricao(const DescricaoAnalise& d);
};
// nullptr quando não existe.
const DescricaoAnalise* AnalisePorId(const QString& id);
const DescricaoAnalise* AnalisePorJanela(const QString& classe);

// Escolha do relatório Decreto/NBR: as análises que têm caixa no diálogo (na ordem do menu) e,
// entre elas, as que podem ser escolhidas agora (já rodaram no projeto aberto).
QVector<const DescricaoAnalise*> AnalisesDoRelatorio();
bool PodeEscolherNoRelatorio(const DescricaoAnalise& d);
inline const QString MensagemSelecioneRelatorio = QStringLiteral("Selecione o Relatório!");
// A seleção das análises marcadas (as que não podem ser escolhidas não contam); sem nenhuma,
// a recusa com MensagemSelecioneRelatorio.
struct EscolhaRelatorio {
    SelecaoAnalises selecao;
    std::optional<QString> recusa;
};
EscolhaRelatorio EscolherRelatorio(const QVector<const DescricaoAnalise*>& marcadas);
// Relatório próprio ('classe', como "TFrelatorio_incra"): alguma análise dele já rodou.
bool RelatorioProprioPodeSerGerado(const QString& classe);
