#include "data/projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/erro.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"
#include "data/instalacao.h"

QString PastaDoArquivoEscolhido(const QString& arquivo)
{
    QString p = QFileInfo(arquivo).absolutePath();
    p = QDir::toNativeSeparators(QDir::cleanPath(p));
    if (!p.endsWith(QDir::separator()))
        p += QDir::separator();
    return p;
}

QString PastaOrigem(const Tdm& d)
{
    if (d.tbDados.DatabaseName() == QLatin1String("PEC"))
        return PastaInstalacao();
    return QDir::cleanPath(d.tbDados.DatabaseName());
}

QString LegendaProjeto(const QString& pasta) { return QStringLiteral("Tarvik - Projeto: ") + pasta; }

QString AbrirProjeto(Tdm& d, const QString& arquivoEscolhido)
{
    const QString pasta = PastaDoArquivoEscolhido(arquivoEscolhido);
    d.DefinirLocal(pasta);
    return pasta;
}

namespace {
bool MesmoArquivo(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

// Cópia com sobrescrita, por arquivo temporário e troca de nome: o destino nunca fica pela metade.
void CopiarArquivo(const QString& origem, const QString& destino)
{
    if (MesmoArquivo(origem, destino))
        return; // cópia sobre si mesmo: nada a fazer, em silêncio
    QFile in(origem);
    if (!in.open(QIODevice::ReadOnly))
        throw ErroTarvik(QStringLiteral("Não foi possível ler o arquivo '%1': %2")
                             .arg(QDir::toNativeSeparators(origem), in.errorString()));
    const QByteArray dados = in.readAll();
    QTemporaryFile tmp(QFileInfo(destino).absolutePath() + QStringLiteral("/.tarvik-copia-XXXXXX"));
    tmp.setAutoRemove(true);
    if (!tmp.open() || tmp.write(dados) != dados.size() || !tmp.flush())
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(QDir::toNativeSeparators(destino)));
    tmp.close();
    QFile::remove(destino + QStringLiteral(".tarvik-antigo"));
    const bool existia = QFileInfo::exists(destino);
    if (existia && !QFile::rename(destino, destino + QStringLiteral(".tarvik-antigo")))
        throw ErroTarvik(QStringLiteral("Não foi possível substituir o arquivo '%1'.").arg(QDir::toNativeSeparators(destino)));
    if (!tmp.rename(destino)) {
        if (existia)
            QFile::rename(destino + QStringLiteral(".tarvik-antigo"), destino);
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1'.").arg(QDir::toNativeSeparators(destino)));
    }
    tmp.setAutoRemove(false);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::remove(destino + QStringLiteral(".tarvik-antigo"));
}

void CopiarQuatro(const QString& origem, const QString& destino, const QStringList& nomes,
                  const std::function<void()>& processar)
{
    if (processar)
        processar();
    if (!QFileInfo(destino).isDir())
        throw ErroTarvik(QStringLiteral("A pasta '%1' não existe.").arg(QDir::toNativeSeparators(destino)));
    // Confere todas as origens antes de copiar a primeira: nenhuma cópia parcial por falta de arquivo.
    for (const QString& n : nomes) {
        const QString o = origem + QLatin1Char('/') + n;
        if (!QFileInfo::exists(o))
            throw ErroTarvik(QStringLiteral("Arquivo inexistente: '%1'.").arg(QDir::toNativeSeparators(o)));
    }
    for (const QString& n : nomes) {
        CopiarArquivo(origem + QLatin1Char('/') + n, destino + QLatin1Char('/') + n);
        if (processar)
            processar();
    }
}

// Fecha as duas tabelas e copia os quatro arquivos, na ordem dada, para a pasta do arquivo escolhido.
QString CopiarProjeto(Tdm& d, const QString& arquivoEscolhido, const QStringList& nomes,
                      const std::function<void()>& processar)
{
    d.tbNbr.Close();
    d.tbDados.Close();
    const QString origem = PastaOrigem(d);
    const QString pasta = PastaDoArquivoEscolhido(arquivoEscolhido);
    CopiarQuatro(origem, QDir::cleanPath(pasta), nomes, processar);
    return pasta;
}
} // namespace

QString SalvarProjeto(Tdm& d, const QString& arquivoEscolhido, const std::function<void()>& processar)
{
    const QString pasta = CopiarProjeto(d, arquivoEscolhido,
                                        {QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX"),
                                         QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX")},
                                        processar);
    d.DefinirLocal(pasta);
    return pasta;
}

QString NovoProjeto(Tdm& d, const QString& arquivoEscolhido, const std::function<void()>& processar,
                    const std::function<void(const QString&)>& aposCopiar)
{
    const QString pasta = CopiarProjeto(d, arquivoEscolhido,
                                        {QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX"),
                                         QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX")},
                                        processar);
    if (aposCopiar)
        aposCopiar(pasta);
    d.DefinirLocal(pasta);
    for (Tabela* t : {&d.tbDados, &d.tbNbr}) {
        t->Open();
        t->First();
        {
            Tabela::Lote lote(*t);
            while (!t->Eof())
                t->Delete();
        }
        t->Close();
    }
    return pasta;
}

void CriarProjetoVazio(const QString& pasta)
{
    if (!QDir().mkpath(pasta))
        throw ErroTarvik(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(QDir::toNativeSeparators(pasta)));
    ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaDados());
    ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaNbr());
}
