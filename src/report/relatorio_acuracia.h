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

// Análises cobertas pelo relatório (caixa marcada e habilitada no diálogo).
struct SelecaoAnalises {
    bool decretoPlanimetria = false;
    bool decretoAltimetria = false;
    bool nbrPlanimetria = false;
    bool nbrAltimetria = false;
    QStringList secoes{}; // ids das análises com seção própria (DescricaoAnalise::secao)
    bool Alguma() const
    {
        return decretoPlanimetria || decretoAltimetria || nbrPlanimetria || nbrAltimetria || !secoes.isEmpty();
    }
};

// Registros de uma tabela de pontos em ordem de chave.
using FonteRegistros = std::function<QVector<Registro>()>;

struct EntradaRelatorioAcuracia {
    DadosProduto dados;
    TipoRelatorio tipo = TipoRelatorio::Simplificado;
    SelecaoAnalises selecao;
    TOpcoes opcoes;
    TResultadoDecretoPlanimetria decretoPlanimetria;
    TResultadoDecretoAltimetria decretoAltimetria;
    TResultadoNbrPlanimetria nbrPlanimetria;
    TResultadoNbrAltimetria nbrAltimetria;
    QMap<QString, std::any> resultados; // das análises com seção própria, por id
    // Lidas só pelo relatório completo, e só as tabelas de que ele precisa.
    FonteRegistros registrosDados; // tbDados
    FonteRegistros registrosNbr;   // tbNbr
};

// Entrada com o estado atual do programa: Opcoes, os quatro registros globais, os resultados
// das análises com seção própria e as tabelas do módulo de dados (dm).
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
