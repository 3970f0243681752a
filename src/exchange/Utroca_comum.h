#pragma once
// Partes comuns aos diálogos de importação e de exportação: a linha do arquivo com o
// botão de procurar, o grupo do tipo de arquivo, o diálogo de arquivo e o desfecho da
// operação mostrado ao usuário.
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/troca.h"

class QBoxLayout;
class QComboBox;
class QDialog;
class QFileDialog;
class QLineEdit;
class QToolButton;
class QWidget;
class GrupoRadio;

namespace janela_troca {

// Quem mostra o diálogo de arquivo: devolve o caminho escolhido ou vazio (cancelado).
using Escolha = std::function<QString(QFileDialog&)>;
// Mostra o diálogo de verdade.
QString EscolhaPadrao(QFileDialog& d);
// A escolha dada, ou a padrão se vier vazia.
Escolha EscolhaOuPadrao(Escolha escolha);

struct LinhaArquivo {
    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
};
// Rótulo, caixa do caminho e botão de procurar com o ícone dado, acrescentados a 'v'.
LinhaArquivo CriarLinhaArquivo(QWidget* dono, QBoxLayout* v, const QString& rotulo, const QString& icone);

// Grupo RadioGroup1 com os dois tipos de arquivo, o primeiro escolhido.
GrupoRadio* CriarGrupoTipo(QWidget* dono, const QString& titulo);
troca::TipoArquivo TipoEscolhido(const GrupoRadio* grupo);

// Lista de escolha com os itens dados, o primeiro escolhido (ex.: ComboBox1 dos separadores).
QComboBox* CriarLista(QWidget* dono, const QString& nome, const QStringList& itens);

// Diálogo de arquivo do programa: para gravar (qualquer nome) ou para abrir (arquivo existente).
QFileDialog* CriarDialogoArquivo(QWidget* dono, const QString& nome, bool salvar);

// Abre o diálogo na pasta do caminho atual e põe na caixa o caminho absoluto escolhido.
void ProcurarArquivo(QLineEdit* caminho, QFileDialog& d, const Escolha& escolha);

// Faz a operação e mostra o desfecho; o diálogo só se esconde depois de um sucesso.
void Executar(QDialog* dialogo, const std::function<troca::Resultado()>& operacao);

} // namespace janela_troca
