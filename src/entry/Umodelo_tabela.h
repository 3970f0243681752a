#pragma once
// Modelo que liga uma grade a uma tabela de pontos com a semântica de cursor da tabela:
// a linha corrente é o registro corrente, a edição é feita no lugar e gravada quando o
// usuário sai da linha; uma linha nova que ninguém tocou é descartada. A linha nova de
// uma inserção aparece no fim da grade até ser gravada.
// Serve às janelas de entrada e às grades das análises (colunas só de leitura, lista de
// escolha e cor por linha).
#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

#include "data/Tabela.h"

struct ColunaGrade {
    QString campo;    // nome do campo na tabela
    QString titulo;   // título da coluna
    int largura = -1; // em pixels; -1 = a largura padrão da grade
    bool visivel = true;
    bool somenteLeitura = false;
    QStringList lista; // lista de escolha (ex.: "" e "Sim"); vazia = editor de texto
};

// Cor de fundo de uma linha a partir do seu registro; nullopt = cor normal.
using FuncaoCorLinha = std::function<std::optional<QColor>(const Registro&)>;

// Cores das grades das análises: outlier em ciano claro, excluído em cinza claro
// (o excluído prevalece).
QColor CorOutlier();
QColor CorExcluido();
FuncaoCorLinha CorExclusaoOutlier(const Esquema& esquema, const QString& campoExclusao,
                                  const QString& campoOutlier = campos::Grosseiro);

// Lista de escolha das colunas de exclusão: vazio (limpa o campo) e "Sim".
QStringList ListaExclusao();

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloTabela(Tabela& tabela, QVector<ColunaGrade> colunas, QObject* pai = nullptr);

    Tabela& TabelaDados() const { return m_tabela; }
    const QVector<ColunaGrade>& Colunas() const { return m_colunas; }

    void DefinirCorLinha(FuncaoCorLinha f);
    // Grade inteira só de leitura.
    void DefinirSomenteLeitura(bool s);
    bool SomenteLeitura() const { return m_somenteLeitura; }
    // Quem mostra os erros da tabela (chave repetida, número inválido…). Padrão: caixa de erro padrão.
    void DefinirAvisoErro(std::function<void(const QString&)> f);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

    // Linha do registro corrente (a linha nova, se inserindo); -1 com a tabela vazia ou fechada.
    int LinhaCorrente() const;
    // Há uma linha nova (ainda não gravada) no fim da grade.
    bool Inserindo() const;
    // Linha nova sem nenhum valor digitado.
    bool LinhaNovaIntocada() const;

    // Torna corrente o registro da linha; antes termina a edição pendente (grava o que mudou,
    // descarta o que não mudou). Devolve false, com o erro mostrado, se a gravação foi recusada.
    bool IrParaLinha(int linha);
    // O usuário começou a digitar na linha corrente: ela entra em edição (sem valor mudado ainda).
    void ComecarEdicao(int linha);
    // Grava a edição pendente (ou descarta a linha nova intocada) sem mudar de registro.
    bool GravarPendente();
    // Executa uma operação de cursor na tabela e atualiza a grade; erro mostrado, false.
    bool Executar(const std::function<void()>& operacao);
    // Abre a tabela se alguém a fechou (a grade é recarregada); false se não abriu.
    bool GarantirAberta();
    // Recarrega a grade a partir da tabela.
    void Atualizar();

    // Chave do registro corrente (para reencontrá-lo depois de uma recarga).
    QString ChaveCorrente() const;
    // Posição do registro de chave dada; -1 se não existe.
    int PosicaoDaChave(const QString& chave) const;

private:
    const Registro* RegistroDaLinha(int linha) const;
    int IndiceCampo(int coluna) const;
    int ContarLinhas() const;
    void Avisar(const QString& texto) const;

    Tabela& m_tabela;
    QVector<ColunaGrade> m_colunas;
    QVector<int> m_indices; // índice do campo de cada coluna no esquema
    FuncaoCorLinha m_cor;
    std::function<void(const QString&)> m_aviso;
    bool m_somenteLeitura = false;
    int m_linhas = 0; // número de linhas desde a última recarga
};
