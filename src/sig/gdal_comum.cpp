/*
 * Prepares GDAL, captures its messages and opens vector files through types that release what they
 * hold. AbrirVetorLeitura, CapturaErrosGdal and ArquivoVirtual call IniciarGdal themselves, so
 * callers need no set-up order of their own. While a CapturaErrosGdal lives, TratadorCaptura
 * stores failure and warning texts in it; with no capture active, the silent handler drops them.
 * AbrirVetorLeitura reads that capture to turn a failed open into an ErroTarvik, and on success
 * hands over a dataset that closes itself.
 */
#include "sig/gdal_comum.h"

#include <QDir>
#include <QFileInfo>
#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_srs_api.h>
#include <mutex>
#include <vector>

#include "core/erro.h"

namespace sig {

namespace {

void CPL_STDCALL TratadorSilencioso(CPLErr, CPLErrorNum, const char*) {}

// GDAL calls this with no object of its own, so the capture arrives through the user data given to
// CPLPushErrorHandlerEx. Debug messages match neither branch and are dropped; a later text of the
// same class replaces the earlier one.
void CPL_STDCALL TratadorCaptura(CPLErr classe, CPLErrorNum, const char* texto)
{
    auto* c = static_cast<CapturaErrosGdal*>(CPLGetErrorHandlerUserData());
    if (!c)
        return;
    const QString t = QString::fromUtf8(texto ? texto : "").trimmed();
    if (classe == CE_Failure || classe == CE_Fatal)
        c->Registrar(t);
    else if (classe == CE_Warning)
        c->RegistrarAviso(t);
}

} // namespace

void IniciarGdal()
{
    // A second thread arriving during the first call waits for it to end, so it can't open a file
    // with the drivers half registered.
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Nada de rede: um arquivo hostil (um "crs" de GeoJSON com link, um esquema de GML)
        // não faz o programa buscar nada. Sem opção para desligar o HTTP do GDAL, todo pedido
        // vai para um intermediário local que não existe e falha na hora.
        CPLSetConfigOption("GDAL_HTTP_PROXY", "127.0.0.1:9");
        CPLSetConfigOption("GDAL_HTTPS_PROXY", "127.0.0.1:9");
        CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
        CPLSetConfigOption("GDAL_HTTP_CONNECTTIMEOUT", "1");
        CPLSetConfigOption("GDAL_HTTP_MAX_RETRY", "0");
        OSRSetPROJEnableNetwork(FALSE);
        CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
        CPLSetConfigOption("CPL_VSIL_CURL_ALLOWED_EXTENSIONS", "-");
        // Um .shp sem .shx é reconstruído em memória em vez de recusado sem motivo claro.
        CPLSetConfigOption("SHAPE_RESTORE_SHX", "YES");
        // Installed before the registration so that messages raised while drivers load are
        // silenced too.
        CPLSetErrorHandler(TratadorSilencioso);
        GDALAllRegister();
    });
}

CapturaErrosGdal::CapturaErrosGdal()
{
    IniciarGdal();
    CPLErrorReset();
    CPLPushErrorHandlerEx(TratadorCaptura, this);
}

QString CapturaErrosGdal::Motivo() const
{
    if (!m_ultimo.isEmpty())
        return m_ultimo;
    if (!m_aviso.isEmpty())
        return m_aviso;
    return QStringLiteral("erro não informado pelo GDAL.");
}

CapturaErrosGdal::~CapturaErrosGdal() { CPLPopErrorHandler(); }

QString MensagemSig(const QString& acao, const QString& arquivo, const QString& camada, const QString& detalhe)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    // The several-argument arg() replaces the markers in one pass, so a "%1" inside a file or
    // layer name stays as text.
    QString m = camada.isEmpty()
                    ? QStringLiteral("Erro ao %1 o arquivo \"%2\"").arg(acao, nome)
                    : QStringLiteral("Erro ao %1 a camada \"%2\" do arquivo \"%3\"").arg(acao, camada, nome);
    if (!detalhe.isEmpty())
        m += QStringLiteral(": ") + detalhe;
    if (!m.endsWith(QLatin1Char('.')))
        m += QLatin1Char('.');
    return m;
}

void FecharDatasetGdal::operator()(GDALDataset* d) const
{
    if (d)
        GDALClose(GDALDataset::ToHandle(d));
}

const QStringList& FormatosLeitura()
{
    static const QStringList f = {QStringLiteral("GPKG"),    QStringLiteral("ESRI Shapefile"),
                                  QStringLiteral("GeoJSON"), QStringLiteral("GeoJSONSeq"),
                                  QStringLiteral("KML"),     QStringLiteral("LIBKML"),
                                  QStringLiteral("GML"),     QStringLiteral("DXF"),
                                  QStringLiteral("CSV")};
    return f;
}

DatasetGdal AbrirVetorLeitura(const QString& caminho, const QStringList& opcoes, bool permitirVirtual)
{
    IniciarGdal();
    // GDAL's virtual paths don't exist on disk, so QFileInfo can't judge them; they skip both disk
    // checks below and depend on permitirVirtual alone.
    const bool virtual_ = caminho.startsWith(QLatin1String("/vsi"));
    // Só arquivo comum: uma pasta, um dispositivo ou um pipe não são camadas (e um pipe travaria a leitura).
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || (virtual_ && !permitirVirtual) || (!virtual_ && !info.exists()))
        throw ErroTarvik(MensagemSig(QStringLiteral("abrir"), caminho, {}, QStringLiteral("o arquivo não existe")));
    if (!virtual_ && !info.isFile())
        throw ErroTarvik(MensagemSig(QStringLiteral("abrir"), caminho, {}, QStringLiteral("não é um arquivo comum")));
    // GDAL takes null-terminated arrays of bare pointers. The QByteArrays kept here own the text;
    // when the vector grows they move but their heap data doesn't, so the pointers already stored
    // stay valid until Open returns.
    std::vector<QByteArray> guarda;
    std::vector<const char*> drivers;
    for (const QString& f : FormatosLeitura()) {
        guarda.push_back(f.toUtf8());
        drivers.push_back(guarda.back().constData());
    }
    drivers.push_back(nullptr);
    std::vector<QByteArray> guardaOpcoes;
    std::vector<const char*> opc;
    for (const QString& o : opcoes) {
        guardaOpcoes.push_back(o.toUtf8());
        opc.push_back(guardaOpcoes.back().constData());
    }
    opc.push_back(nullptr);
    CapturaErrosGdal erros;
    const QByteArray nome = caminho.toUtf8();
    // The driver list limits which formats may try the file. GDAL_OF_VERBOSE_ERROR makes a failed
    // open report its reason, which the capture above must already be in place to receive.
    GDALDataset* d = GDALDataset::Open(nome.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                       drivers.data(), opc.data(), nullptr);
    if (!d) {
        const QString detalhe = erros.HouveErro()
                                    ? QStringLiteral("o arquivo não pôde ser lido (GDAL: %1)").arg(erros.UltimoErro())
                                    : QStringLiteral("não é uma camada SIG que o programa saiba ler");
        throw ErroTarvik(MensagemSig(QStringLiteral("abrir"), caminho, {}, detalhe));
    }
    return DatasetGdal(d);
}

} // namespace sig

namespace sig {
ArquivoVirtual::ArquivoVirtual(const QString& nome, const QByteArray& dados)
    : m_caminho(QStringLiteral("/vsimem/") + nome), m_dados(dados)
{
    IniciarGdal();
    // VSIFileFromMemBuffer gets FALSE and so doesn't own the bytes: GDAL reads straight from
    // m_dados. Detaching gives this object its own buffer, which must stay unchanged until the
    // destructor unlinks the path.
    m_dados.detach();
    VSIFCloseL(VSIFileFromMemBuffer(m_caminho.toUtf8().constData(), reinterpret_cast<GByte*>(m_dados.data()),
                                    static_cast<vsi_l_offset>(m_dados.size()), FALSE));
}
ArquivoVirtual::~ArquivoVirtual() { VSIUnlink(m_caminho.toUtf8().constData()); }
} // namespace sig
