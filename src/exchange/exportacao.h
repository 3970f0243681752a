#pragma once
// Exportação das tabelas de pontos para texto delimitado: linha de cabeçalho, uma linha
// por registro em ordem de chave, cada valor seguido do separador, página 1252, CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/esquema.h"
#include "exchange/troca.h"

class Tabela;

namespace troca {

struct ColunaExportacao {
    QString item;      // texto da lista do diálogo
    QString cabecalho; // texto do cabeçalho do arquivo
    QString campo;     // campo da tabela
};
const QVector<ColunaExportacao>& ColunasExportacao(TipoArquivo tipo);
QStringList ItensColunas(TipoArquivo tipo);

struct ParametrosExportacao {
    TipoArquivo tipo = TipoArquivo::Coordenadas;
    int separador = 0;
    QVector<int> colunas; // posições marcadas; saem sempre na ordem da lista
};

// Valor como vai no arquivo: texto como está, número no formato geral com vírgula
// (vazio = 0), lógico "-1"/"0" (vazio = "0").
QString TextoExportado(const ValorCampo& v, TipoCampo tipo);

// Número no formato geral (até 15 algarismos significativos, vírgula), em bytes.
// Igual a TextoGeral, sem passar pela expansão de 18 algarismos quando não precisa.
void AcrescentarNumeroGeral(QByteArray& destino, double valor);

// Linhas do arquivo (cabeçalho e registros), sem o fim de linha.
QString LinhaCabecalho(TipoArquivo tipo, const QVector<int>& colunas, QChar separador);
QString LinhaRegistro(const Registro& r, TipoArquivo tipo, const QVector<int>& colunas, QChar separador);

// Conteúdo inteiro do arquivo para estes registros (página 1252, CR LF).
QByteArray ConteudoExportacao(const QVector<Registro>& registros, const ParametrosExportacao& p);

// Grava o arquivo por inteiro ou nada (arquivo temporário renomeado no fim). Abre a
// tabela se estiver fechada e a fecha no fim; uma tabela já aberta (por uma janela de
// entrada) continua aberta, a menos que 'fecharSeAberta'. Um caminho que é um arquivo de
// dados do projeto (ConferirSaida) é recusado (Recusa::Tipo::Erro), sem tocar em nada;
// uma falha de gravação (ErroPadrao) diz o motivo e deixa o arquivo antigo como estava.
Resultado Exportar(Tabela& tabela, const QString& caminho, const ParametrosExportacao& p, bool fecharSeAberta = false);

} // namespace troca
