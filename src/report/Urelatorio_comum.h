#pragma once
// Partes comuns aos dois diálogos de relatório: o grupo "Dados Gerais: " (com os campos que
// vêm do projeto.ini e voltam para ele), o formato, o diálogo de gravação (SaveDialog1) e a
// abertura do arquivo no programa padrão da área de trabalho.
// A escolha do arquivo e o visualizador podem ser trocados (testes).
#include <QString>
#include <functional>
#include <optional>

#include "report/arquivo_relatorio.h"
#include "report/cabecalho.h"
#include "report/metadados_relatorio.h"

class GrupoRadio;
class QBoxLayout;
class QDialog;
class QFileDialog;
class QGroupBox;
class QPushButton;
class QWidget;

namespace janela_relatorio {

struct EscolhaArquivo {
    QString nome; // como escolhido, sem extensão acrescentada
};

// Recebe o SaveDialog1 do diálogo (já configurado); nullopt = cancelado.
using Escolha = std::function<std::optional<EscolhaArquivo>(QFileDialog& dialogo)>;
// Abre o relatório gravado; não espera o programa e não falha se não houver nenhum.
using Visualizador = std::function<void(const QString& caminho)>;

// Trocam o comportamento (Escolha{} / Visualizador{} voltam ao padrão); devolvem o anterior.
Escolha TrocarEscolha(Escolha nova);
Visualizador TrocarVisualizador(Visualizador novo);

// Cria o diálogo de gravação (não nativo, sem pergunta própria de substituição), em RTF.
QFileDialog* CriarSaveDialog(QWidget* dono);
// O filtro do diálogo de gravação segue o formato; o nome final também (GravarEAbrir).
void AplicarFormato(QFileDialog& saveDialog, FormatoRelatorio formato);
FormatoRelatorio FormatoDoDialogo(const QFileDialog& saveDialog);

// Grupo "Formato: " (RadioGroupFormato: RTF, PDF) ligado ao diálogo de gravação. Começa no
// formato do último relatório gravado (preferências); RTF se nenhum.
GrupoRadio* CriarFormato(QWidget* dono, QFileDialog* saveDialog);
FormatoRelatorio FormatoEscolhido(const QWidget* dialogo);

// Grupo "Dados Gerais: " com Edit1..Edit4 (produto, local, responsável, data), Edit5 (sistema
// de coordenadas) e Edit6 (registro profissional) e seus rótulos.
QGroupBox* CriarDadosGerais(QWidget* dono);
// Ao mostrar o diálogo: as caixas que o usuário ainda não digitou nesta execução recebem o
// que está no projeto.ini do projeto aberto (a data não vem de lá).
void PreencherDoProjeto(QWidget* dialogo);

struct Botoes {
    QPushButton* gerar;    // BitBtn1, o botão padrão
    QPushButton* cancelar; // BitBtn2
};
// "Gerar Relatório" e "Cancelar" alinhados à direita, numa linha no fim de 'layout'.
Botoes CriarBotoes(QDialog* dono, QBoxLayout* layout);
// Os textos das caixas como estão (o sistema sem conferir).
DadosProduto LerDadosGerais(const QWidget* dialogo);

struct DadosGerais {
    DadosProduto produto; // src já escrito "nome (EPSG:n)"
    SistemaDoRelatorio sistema;
};
// Antes de pedir o arquivo: sem o nome do produto, ou com um sistema de coordenadas que não
// se lê, avisa, põe o foco na caixa e devolve nullopt. O sistema lido volta à caixa por extenso.
std::optional<DadosGerais> ConferirDadosGerais(QWidget* dialogo);
// Depois do relatório gravado: guarda no projeto.ini o que mudou. Uma falha não desfaz o
// relatório: é mostrada como erro e o relatório ainda é aberto.
void GuardarNoProjeto(QWidget* dialogo, const DadosGerais& dados);

// Outro projeto aberto ou criado: os resultados em memória são do projeto anterior. Volta os
// registros a "não executada" e atualiza o diálogo de relatório já criado (caixas e marcas).
void ResultadosDeOutroProjeto();

// Passos comuns de "Gerar Relatório" depois da validação: escolher o arquivo, completar o nome
// com a extensão do formato do diálogo, perguntar antes de substituir um arquivo existente
// (padrão Não), gerar, gravar, 'aposGravar', fechar (esconder) o diálogo e abrir o arquivo.
// Um erro vai para a caixa de erro padrão e o diálogo fica aberto. Devolve o caminho gravado
// (vazio se nada foi gravado).
QString GravarEAbrir(QDialog* dialogo, QFileDialog& saveDialog, const std::function<QByteArray()>& gerar,
                     const std::function<void()>& aposGravar = {});

// Pergunta antes de substituir um relatório existente.
QString MensagemSubstituirRelatorio(const QString& caminho);

} // namespace janela_relatorio
