#pragma once
// Relatório de processamento das análises do Decreto 89.817 e da NBR 13.133: dos
// registros de resultados, das opções e das tabelas de pontos aos bytes do documento RTF.
// Não calcula nada estatístico; só escreve o que as análises deixaram.
#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <any>
#include <functional>

#include "data/esquema.h"
#include "options/opcoes.h"
#include "report/cabecalho.h"
#include "report/resultados.h"

class Tabela;

enum class TipoRelatorio { Simplificado = 0, Completo = 1 };

// Análises cobertas pelo relatório (caixa marcada e habilitada no diálogo), pelo id da
// descrição; o documento as escreve na ordem do registro, não na da marcação.
struct SelecaoAnalises {
    QStringList ids;
    bool Alguma() const { return !ids.isEmpty(); }
    bool Contem(const QString& id) const { return ids.contains(id); }
    void Marcar(const QString& id)
    {
        if (!ids.contains(id))
            ids << id;
    }
};

// Registros de uma tabela de pontos em ordem de chave.
using FonteRegistros = std::function<QVector<Registro>()>;

struct EntradaRelatorioAcuracia {
    DadosProduto dados;
    TipoRelatorio tipo = TipoRelatorio::Simplificado;
    SelecaoAnalises selecao;
    TOpcoes opcoes;
    // Cópia do resultado de cada análise com seção, por id (SecaoRelatorioAnalise::resultadoAtual).
    QMap<QString, std::any> resultados;
    // Lidas só pelo relatório completo, e só as tabelas de que ele precisa.
    FonteRegistros registrosDados; // tbDados
    FonteRegistros registrosNbr;   // tbNbr
};

// Uma coluna da tabela de discrepâncias: o título e o campo da tabela de pontos.
struct ColunaDiscrepancia {
    const char* rotulo; // "di(E)"
    QString campo;
};

// As colunas de uma análise na tabela de discrepâncias do relatório completo. As análises
// marcadas da mesma tabela de pontos escrevem uma só tabela, com as colunas de todas, depois
// das informações gerais de cada uma.
struct DiscrepanciasAnalise {
    FonteRegistros EntradaRelatorioAcuracia::*registros = nullptr; // nulo: sem tabela
    const Esquema& (*esquema)() = nullptr;
    const char* titulo = nullptr; // o da primeira análise da tabela
    QVector<ColunaDiscrepancia> colunas;
    const char* fecho = " "; // antes do \par do cabeçalho, quando a última coluna é desta análise
};

// O que uma análise escreve no relatório Decreto/NBR; o relatório só a conhece por aqui e
// percorre as marcadas na ordem do registro. O resultado chega como a cópia guardada na entrada.
struct SecaoRelatorioAnalise {
    // Cópia do resultado atual, guardada em EntradaRelatorioAcuracia::resultados.
    std::any (*resultadoAtual)() = nullptr;
    // O bloco dos dois tipos de relatório, depois do cabeçalho (a classificação final).
    void (*escrever)(rtf::Documento& d, const EntradaRelatorioAcuracia& e, const std::any& resultado) = nullptr;
    // Só no completo: as informações gerais, antes da tabela de discrepâncias.
    void (*informacoes)(rtf::Documento& d, const EntradaRelatorioAcuracia& e, const std::any& resultado) = nullptr;
    DiscrepanciasAnalise discrepancias{};
};

// Entrada com o estado atual do programa: Opcoes, os resultados das análises com seção e as
// tabelas do módulo de dados (dm).
EntradaRelatorioAcuracia EntradaRelatorioAtual(const DadosProduto& dados, TipoRelatorio tipo,
                                               const SelecaoAnalises& selecao);

// Escreve o documento inteiro.
// O documento com o registro das linhas (de onde sai também o PDF).
rtf::Documento DocumentoRelatorioAcuracia(const EntradaRelatorioAcuracia& e);
QByteArray GerarRelatorioAcuracia(const EntradaRelatorioAcuracia& e);

// Elemento por classe escolhido pelo texto da classe: "Classe A".."Classe C" dão A..C,
// "Classe D" e "Sem Classificação" dão D; qualquer outro texto não escolhe nada (0).
Fixo4 ValorDaClasse(const PorClasse& valores, const QString& classe);

// Lê os registros de uma tabela (abre e fecha se estava fechada; aberta, continua aberta).
QVector<Registro> LerRegistrosTabela(Tabela& t);
