#pragma once
// Cópia das grades de resultados para a área de transferência, como texto que uma planilha
// cola célula a célula: linhas separadas por quebra de linha, colunas por tabulação.
#include <QString>

class QMenu;
class QTableView;
class QWidget;

namespace copia_grade {

// As células selecionadas: o retângulo que as contém, só com as linhas e colunas em que há
// seleção (as não selecionadas ficam vazias). Colunas inteiras levam junto a linha de
// cabeçalho; linhas inteiras, a coluna de títulos.
QString TextoSelecao(const QTableView* g);
// A grade inteira, com o cabeçalho.
QString TextoTabela(const QTableView* g);

// Copiam para a área de transferência; false se não havia o que copiar.
bool CopiarSelecao(const QTableView* g);
bool CopiarTabela(const QTableView* g);

// Menu de contexto da grade: "Copiar" (a seleção) e "Copiar tabela".
QMenu* CriarMenu(QTableView* g, QWidget* pai);

// Ctrl+C copia a seleção e o botão direito abre o menu de cópia.
void Instalar(QTableView* g);

} // namespace copia_grade
