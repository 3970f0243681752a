#pragma once
// Documentos da pasta de instalação (ajuda, referência teórica, termo de uso) e o endereço
// de contato. Os arquivos são abertos pelo programa associado da área de trabalho.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace documentos {

QString ArquivoAjuda();      // PastaInstalacao()/ajuda/index.html
QString ArquivoReferencia(); // PastaInstalacao()/doc/metodologia_dalvek_2016.pdf
QString ArquivoTermoUso();   // PastaInstalacao()/doc/Tarvik_termo_uso.pdf

// Abre o arquivo; se não existe mostra "Arquivo inexistente." e devolve false.
// O programa não espera pelo visualizador.
bool Abrir(QWidget* pai, const QString& arquivo);

// Entrega o arquivo ao programa associado; se nenhum o abriu, diz onde o arquivo está
// (mensagens::ArquivoSemVisualizador) e devolve false.
bool AbrirOuMostrarLocal(QWidget* pai, const QString& arquivo);

// Quem abre o endereço (padrão: QDesktopServices::openUrl). Os testes trocam; devolve o anterior.
using Abridor = std::function<bool(const QUrl&)>;
Abridor TrocarAbridor(Abridor novo);

// Endereço de contato: chave EmailContato de PastaInstalacao()/tarvik.ini.
QString EmailContato();
QString ArquivoConfiguracao();
// Texto da mensagem de contato.
QString TextoContato();

} // namespace documentos
