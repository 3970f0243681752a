#pragma once
// Tabela de pontos com as operações de cursor do programa: abrir, fechar, navegar,
// acrescentar, editar, gravação implícita, apagar e acesso aos campos pelo nome.
// Os registros ficam em memória enquanto a tabela está aberta; o armazém Paradox os lê
// ao abrir e os grava de volta quando a operação que os mudou termina.
#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "data/ArmazemParadox.h"
#include "data/esquema.h"

class TravaProjeto;

class Tabela {
public:
    enum class Estado { Fechada, Navegacao, Edicao, Insercao };

    explicit Tabela(const Esquema& esquema);
    ~Tabela();
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    const Esquema& EsquemaTabela() const { return m_esquema; }

    // Local: o apelido "PEC" ou uma pasta terminada em separador. Só com a tabela fechada.
    void SetDatabaseName(const QString& local);
    const QString& DatabaseName() const { return m_local; }
    // Pasta de verdade por trás do local (resolve o apelido).
    QString PastaReal() const;

    void Open();
    void Close();
    bool Active() const { return m_estado != Estado::Fechada; }
    // Há mudanças em memória ainda não gravadas no arquivo.
    bool Modificado() const { return m_modificado; }
    Estado State() const { return m_estado; }

    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecordCount() const;
    // Posição do registro corrente (0..n-1), -1 se vazia ou se for um novo registro.
    int RecNo() const;
    // Vai ao registro de posição 'indice' (termina antes a edição pendente).
    void MoverPara(int indice);

    void Append();
    void Edit();
    // Grava a edição pendente; lança ErroTarvik na violação de chave (registro fica pendente).
    void Post();
    // Descarta a edição pendente.
    void Cancel();
    void Delete();
    // Apaga todos os registros (uma só gravação em disco).
    void ApagarTodos();

    // Acesso aos campos do registro corrente pelo nome. Nulo lê-se como 0, falso ou vazio.
    double AsFloat(const QString& campo) const;
    bool AsBoolean(const QString& campo) const;
    QString AsString(const QString& campo) const; // texto como a grade mostra ("Sim"/"Não")
    bool IsNull(const QString& campo) const;
    ValorCampo Valor(const QString& campo) const;
    ValorCampo Valor(int indiceCampo) const;

    void SetFloat(const QString& campo, double valor);
    void SetBoolean(const QString& campo, bool valor);
    // Texto: em campo numérico lê com vírgula, em lógico "Sim"/"Não"; vazio = nulo.
    void SetString(const QString& campo, const QString& texto);
    void SetValor(int indiceCampo, const ValorCampo& valor);

    // Valores novos de um campo em todos os registros, na ordem de chave: números (campo
    // numérico) ou lógicos (campo lógico), um por registro.
    struct Coluna {
        int campo = -1;
        std::vector<double> numeros;
        std::vector<char> logicos;
    };
    // Troca os campos das colunas em todos os registros, no lugar, sem Edit/Post por registro
    // (as análises gravam assim os resultados de cada ponto). Termina antes a edição pendente.
    // Se os valores já eram esses, nada muda; a tabela ainda fica por gravar quando
    // 'gravarSemMudanca' (como a edição registro a registro). Fora de um lote, grava logo;
    // num lote, no fim dele. Lança ErroTarvik se uma coluna não tiver um valor por registro
    // ou não for do tipo do campo.
    void DefinirColunas(const QVector<Coluna>& colunas, bool gravarSemMudanca = true);

    // Registros por parte das passadas pela tabela repartidas entre threads. Menos que isso
    // não compensa: a tabela ainda cabe no cache de um núcleo, e registros tocados por outros
    // núcleos custam mais a quem os libera ou relê depois.
    static constexpr std::size_t RegistrosPorParte = 16384;

    // Campos de todos os registros numa passada, na ordem de chave: números (nulo ou de outro
    // tipo lê-se como 0) e lógicos (nulo como falso; campo -1 lê-se falso), um vetor por campo.
    // Termina antes a edição pendente. Lança ErroTarvik se um campo não existir.
    struct ColunasLidas {
        std::vector<std::vector<double>> numeros;
        std::vector<std::vector<char>> logicos;
    };
    ColunasLidas LerColunas(const QVector<int>& numericos, const QVector<int>& logicos);

    // Registros em ordem de chave (só leitura; para exportar, relatórios e gráficos).
    const QVector<Registro>& Registros() const
    {
        Consolidar();
        return m_registros;
    }
    // Registro corrente como está (com a edição pendente).
    const Registro& Corrente() const;

    // Operação em lote: as gravações em disco ficam para o fim (uma só).
    class Lote {
    public:
        explicit Lote(Tabela& t);
        ~Lote() noexcept(false);
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

    private:
        Tabela& m_t;
    };
    // Grava em disco agora, se houver mudança não gravada.
    void Gravar();

    // Cada gravação é feita sob a trava do projeto. Se o arquivo mudou em disco desde que esta
    // tabela o leu (outro programa gravou), a tabela o relê e refaz por cima as suas próprias
    // mudanças ainda não gravadas; nada do outro programa se perde. 'politica', se definida, é
    // consultada antes (sem a trava): true recarrega e grava; false não grava nada (ErroTarvik)
    // e a edição pendente continua como estava. Sem política, recarrega em silêncio.
    void DefinirAoMudarArquivo(std::function<bool()> politica) { m_aoMudar = std::move(politica); }

private:
    // Mudança ainda não gravada, guardada para ser refeita sobre o arquivo relido.
    struct Mudanca {
        enum class Tipo { Inclusao, Edicao, Exclusao, Todos, Colunas };
        Tipo tipo;
        QString chave;       // edição e exclusão: chave do registro como estava no arquivo
        Registro registro;   // inclusão: o registro; edição: o registro editado
        QVector<int> campos; // edição e colunas: campos mudados
        // Colunas: os valores vêm dos registros em memória, que estão na ordem de quando a
        // mudança foi feita até a primeira inclusão, exclusão ou troca de chave; antes dela
        // a tabela guarda aqui uma cópia desses registros (FixarColunas).
        QVector<Registro> fonte{};
        bool fixada = false;
    };
    // Antes de mudar a ordem ou o número dos registros em memória.
    void FixarColunas();
    int m_colunasSoltas = 0; // mudanças de colunas no diário ainda não fixadas
    class Gravacao;
    // Obtém a trava do projeto e, se o arquivo mudou, recarrega (consultando a política).
    void TravarParaGravar();
    void Recarregar();
    QVector<Registro> LerOrdenados(ArmazemParadox::IdentidadeArquivo* identidade) const;
    void Reaplicar(QVector<Registro>& regs);

    int IndiceObrigatorio(const QString& campo) const;
    void ExigirAberta() const;
    void ExigirEdicao() const;
    void TerminarPendente(); // grava se mudou, descarta se não
    // Antes de mudar de registro: ordem de chave em dia, tabela aberta, edição terminada.
    void PrepararMovimento();
    int PosicaoChave(const QString& chave, int ignorar) const;
    void Persistir();
    // Junta em ordem de chave os registros novos que um lote deixou de lado.
    void Consolidar() const;

    const Esquema& m_esquema;
    QString m_local;
    Estado m_estado = Estado::Fechada;
    mutable QVector<Registro> m_registros;
    // Inserções fora de ordem durante um lote: ficam à parte e entram de uma vez, em ordem,
    // na primeira operação que precise das posições (inserir no meio custaria O(n) cada).
    mutable QVector<Registro> m_adiados;
    mutable QSet<QByteArray> m_chavesAdiadas;
    mutable QString m_chaveUltimoAdiado;
    mutable int m_atual = -1; // índice do registro corrente
    bool m_eof = true;
    bool m_bof = true;
    Registro m_pendente; // cópia em edição/inserção
    bool m_pendenteMudou = false;
    bool m_modificado = false; // há mudança ainda não gravada em disco
    int m_lotes = 0;
    QVector<Mudanca> m_diario;                // mudanças desde a última leitura ou gravação
    QStringList m_conflitos;                  // inclusões que o arquivo relido já tinha
    ArmazemParadox::IdentidadeArquivo m_lido; // o arquivo como esta tabela o leu ou gravou
    std::function<bool()> m_aoMudar;
    std::unique_ptr<TravaProjeto> m_trava; // só durante uma gravação
};

// Número de um valor como AsFloat o lê (lógico 1 ou 0, texto lido com vírgula, nulo 0).
double NumeroDoValor(const ValorCampo& v);

// Texto mostrado de um valor (número no formato geral, lógico "Sim"/"Não", nulo vazio).
QString TextoDoValor(const ValorCampo& v);
