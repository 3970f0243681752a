#pragma once
// Partes comuns aos dois diálogos de relatório: o grupo "Dados Gerais: ", o diálogo de
// gravação (SaveDialog1) e a abertura do arquivo no programa padrão da área de trabalho.
// A escolha do arquivo e o visualizador podem ser trocados (testes).
#include <QString>
#include <functional>
#include <optional>

#include "report/arquivo_relatorio.h"
#include "report/cabecalho.h"

class QBoxLayout;
class QDialog;
class QFileDialog;
class QGroupBox;
class QPushButton;
class QWidget;

namespace janela_relatorio {

struct EscolhaArquivo {
    QString nome;                        // como escolhido, sem extensão acrescentada
    int filtro = kFiltroRelatorioPadrao; // 0 = RTF, 1 = DOC
};

// Recebe o SaveDialog1 do diálogo (já configurado); nullopt = cancelado.
using Escolha = std::function<std::optional<EscolhaArquivo>(QFileDialog& dialogo)>;
// Abre o relatório gravado; não espera o programa e não falha se não houver nenhum.
using Visualizador = std::function<void(const QString& caminho)>;

// Trocam o comportamento (Escolha{} / Visualizador{} voltam ao padrão); devolvem o anterior.
Escolha TrocarEscolha(Escolha nova);
Visualizador TrocarVisualizador(Visualizador novo);

// Cria o diálogo de gravação com os dois filtros, o segundo escolhido.
QFileDialog* CriarSaveDialog(QWidget* dono);
// Grupo "Dados Gerais: " com Edit1..Edit4 e seus rótulos.
QGroupBox* CriarDadosGerais(QWidget* dono);

struct Botoes {
    QPushButton* gerar;    // BitBtn1, o botão padrão
    QPushButton* cancelar; // BitBtn2
};
// "Gerar Relatório" e "Cancelar" alinhados à direita, numa linha no fim de 'layout'.
Botoes CriarBotoes(QDialog* dono, QBoxLayout* layout);
DadosProduto LerDadosGerais(const QWidget* dialogo);
// Antes de pedir o arquivo: sem o nome do produto, avisa, põe o foco em Edit1 e devolve false.
bool ConferirDadosGerais(QWidget* dialogo, const DadosProduto& dados);

// Outro projeto aberto ou criado: os resultados em memória são do projeto anterior. Volta os
// registros a "não executada" e atualiza o diálogo de relatório já criado (caixas e marcas).
void ResultadosDeOutroProjeto();

// Passos comuns de "Gerar Relatório" depois da validação: escolher o arquivo, gerar,
// gravar, fechar (esconder) o diálogo e abrir o arquivo. Um erro vai para a caixa de erro
// padrão e o diálogo fica aberto. Devolve o caminho gravado (vazio se nada foi gravado).
QString GravarEAbrir(QDialog* dialogo, QFileDialog& saveDialog, const std::function<QByteArray()>& gerar);

} // namespace janela_relatorio
