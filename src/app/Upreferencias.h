#pragma once
// Preferências do usuário guardadas entre uma execução e outra: os projetos recentes e a
// última pasta de cada diálogo de arquivo. Arquivo INI "tarvik.ini" na pasta TARVIK_HOME,
// quando definida; senão, o lugar das configurações do usuário no sistema. Também as escolhas
// que um diálogo traz de uma vez para a outra (o formato do relatório).
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QSettings;

namespace preferencias {

// Quantos projetos recentes o menu lembra.
inline constexpr int kMaximoRecentes = 8;

// Diálogos de arquivo com pasta própria (nomes das chaves em [pastas]).
inline constexpr const char* kDialogoProjeto = "projeto";
inline constexpr const char* kDialogoImportacao = "importacao";
inline constexpr const char* kDialogoExportacao = "exportacao";
inline constexpr const char* kDialogoRelatorio = "relatorio";
inline constexpr const char* kDialogoGrafico = "grafico";

std::unique_ptr<QSettings> Abrir();
QString CaminhoDoArquivo();

// Pastas de projeto, a mais recente primeiro (sem separador no fim).
QStringList ProjetosRecentes();
void LembrarProjeto(const QString& pasta);

// Última pasta usada no diálogo; vazio se nunca usado ou se a pasta sumiu.
QString PastaDoDialogo(const char* dialogo);
// Guarda a pasta do arquivo escolhido (ou a própria pasta, quando é uma).
void LembrarPastaDoDialogo(const char* dialogo, const QString& escolhido);
// Abre o diálogo na pasta lembrada, quando existe; devolve se havia uma.
bool AplicarPasta(QFileDialog& d, const char* dialogo);

// Escolhas lembradas (chaves em [escolhas]).
inline constexpr const char* kEscolhaFormatoRelatorio = "formato_relatorio";
// Última escolha guardada; vazio se nunca guardada.
QString Escolha(const char* nome);
void LembrarEscolha(const char* nome, const QString& valor);

} // namespace preferencias
