#pragma once
// Partes comuns aos dois relatórios: dados do produto digitados no diálogo e as linhas
// do cabeçalho que os dois documentos partilham.
#include <QString>

#include "report/rtf.h"

// Textos livres do grupo "Dados Gerais: "; só o produto não pode ficar vazio.
struct DadosProduto {
    QString produto;     // Edit1
    QString local;       // Edit2
    QString responsavel; // Edit3
    QString data;        // Edit4
    // Só a capa do PDF os mostra (o RTF continua o mesmo): sistema de referência de
    // coordenadas ("SIRGAS 2000 / UTM zona 23S (EPSG:31983)") e registro profissional (CREA/ART).
    QString src;
    QString registro;
};

// O relatório nomeia o produto na conclusão: sem ele a frase sai 'O produto "",'.
inline const QString MensagemProdutoVazio = QStringLiteral("Informe o nome do produto avaliado.");
inline bool ProdutoInformado(const DadosProduto& d) { return !d.produto.trimmed().isEmpty(); }

namespace cabecalho {
// Abertura do RTF, tabela de fontes e o título "Tarvik".
void Abertura(rtf::Documento& d);
// Do parágrafo justificado depois da régua até "CLASSIFICAÇÃO FINAL DO PRODUTO".
void DadosDoProduto(rtf::Documento& d, const DadosProduto& dados);
// Fecho: "}" e uma linha vazia.
void Fecho(rtf::Documento& d);
} // namespace cabecalho

struct Registro;

namespace cabecalho {
// Célula numérica de uma tabela de discrepâncias: formato geral; vazio é escrito 0.
rtf::Peca Celula(const Registro& reg, int campo);
// Chave do registro (Ponto ou ID), escapada.
rtf::Peca Chave(const Registro& reg, int campo);
} // namespace cabecalho
