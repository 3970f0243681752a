#pragma once
// Metadados opcionais de um projeto, no arquivo "projeto.ini" (formato INI do Qt) da pasta
// do projeto: campos do relatório e o sistema de referência de coordenadas. Um projeto sem
// o arquivo tem todos os campos vazios.
#include <QString>

inline constexpr const char* ArquivoMetadadosProjeto = "projeto.ini";

struct MetadadosProjeto {
    // [relatorio]
    QString produto;
    QString local;
    QString responsavel;
    QString registro; // registro profissional (CREA/ART ...)
    // [src]
    int epsg = 0;    // 0: sem sistema definido
    QString nomeSrc; // ex.: "SIRGAS 2000 / UTM zone 23S"

    bool TemSrc() const { return epsg > 0; }
    bool operator==(const MetadadosProjeto&) const = default;
};

// Caminho do arquivo de metadados de uma pasta de projeto.
QString CaminhoMetadadosProjeto(const QString& pasta);

// Lê o projeto.ini da pasta; arquivo ausente: campos vazios. Lança ErroTarvik se existir e
// não puder ser lido.
MetadadosProjeto LerMetadadosProjeto(const QString& pasta);

// Grava o projeto.ini da pasta de forma atômica (arquivo temporário e troca de nome).
// Lança ErroTarvik com o motivo em português se não conseguir; o arquivo antigo fica intacto.
void GravarMetadadosProjeto(const QString& pasta, const MetadadosProjeto& m);
