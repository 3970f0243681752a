#pragma once
// Preparação comum do GDAL/OGR para ler e gravar camadas SIG: registro dos formatos uma só
// vez, erros do GDAL capturados (nunca impressos) e transformados em mensagens em português
// que dizem o arquivo e a camada. Os tipos do GDAL não aparecem aqui: quem usa só este
// cabeçalho não precisa dos cabeçalhos do GDAL.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class GDALDataset;

namespace sig {

// Registra os formatos e instala o tratador de erros silencioso; pode ser chamada muitas vezes.
void IniciarGdal();

// Captura os erros do GDAL enquanto existe (pilha de tratadores por linha de execução).
class CapturaErrosGdal {
public:
    CapturaErrosGdal();
    ~CapturaErrosGdal();
    CapturaErrosGdal(const CapturaErrosGdal&) = delete;
    CapturaErrosGdal& operator=(const CapturaErrosGdal&) = delete;

    bool HouveErro() const { return !m_ultimo.isEmpty(); }
    // Texto do último erro (falha ou fatal) do GDAL, como ele o escreveu.
    const QString& UltimoErro() const { return m_ultimo; }
    // Avisos também ficam: na gravação, um aviso pode ser um valor cortado.
    bool HouveAviso() const { return !m_aviso.isEmpty(); }
    // O erro; sem erro, o aviso; sem nenhum, um texto que diz isso.
    QString Motivo() const;
    void Limpar()
    {
        m_ultimo.clear();
        m_aviso.clear();
    }

    // Uso interno do tratador.
    void Registrar(const QString& texto) { m_ultimo = texto; }
    void RegistrarAviso(const QString& texto) { m_aviso = texto; }

private:
    QString m_ultimo;
    QString m_aviso;
};

// "Erro ao <acao> a camada "C" do arquivo "A": <detalhe>." (sem camada: só o arquivo).
QString MensagemSig(const QString& acao, const QString& arquivo, const QString& camada, const QString& detalhe);

struct FecharDatasetGdal {
    void operator()(GDALDataset* d) const;
};
using DatasetGdal = std::unique_ptr<GDALDataset, FecharDatasetGdal>;

// Formatos vetoriais aceitos na leitura (nomes de driver do GDAL).
const QStringList& FormatosLeitura();

// Abre um arquivo vetorial só para leitura, apenas com os formatos aceitos. 'opcoes' são
// opções de abertura do GDAL ("NOME=VALOR"). Caminhos /vsi só se 'permitirVirtual' (testes
// e fuzzing em memória). Lança ErroTarvik com o arquivo e o motivo.
DatasetGdal AbrirVetorLeitura(const QString& caminho, const QStringList& opcoes = {}, bool permitirVirtual = false);

} // namespace sig

namespace sig {
// Arquivo em memória do GDAL (/vsimem/...) com os bytes dados, apagado no fim (testes e fuzzing).
class ArquivoVirtual {
public:
    ArquivoVirtual(const QString& nome, const QByteArray& dados);
    ~ArquivoVirtual();
    ArquivoVirtual(const ArquivoVirtual&) = delete;
    ArquivoVirtual& operator=(const ArquivoVirtual&) = delete;
    const QString& Caminho() const { return m_caminho; }

private:
    QString m_caminho;
    QByteArray m_dados;
};
} // namespace sig
