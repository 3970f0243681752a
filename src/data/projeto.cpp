/*
 * Opens, saves, creates and counts projects, each being a folder with two Paradox tables, their
 * indexes and an optional metadata file. Saving and creating share one path: close the tables,
 * find the source folder, check that all four files exist, copy them and only then point the Tdm
 * at the new folder. Creating then deletes every record from the copy, while CriarProjetoVazio
 * works without a Tdm and writes the tables directly. Failures detected here are thrown as
 * ErroTarvik with a message for the user.
 */
#include "data/projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/ArmazemParadox.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/metadados_projeto.h"

// Only the folder matters; the chosen file name is dropped. The result ends in a separator, added
// only if missing, since the root folder already has one.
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
    // "PEC" is an alias and not a path, so it is translated to the installation folder.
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
    // The canonical path sees through links, but it is empty for a file that does not exist. When
    // either is missing, the cleaned absolute paths are compared instead.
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
    // The whole source is in memory before the destination is touched, so a read failure leaves
    // the old destination as it was.
    const QByteArray dados = in.readAll();
    // readAll returns what it managed to read even when it fails, so the error has to be asked for
    // separately.
    if (in.error() != QFileDevice::NoError)
        throw ErroTarvik(QStringLiteral("Não foi possível ler o arquivo '%1': %2")
                             .arg(QDir::toNativeSeparators(origem), in.errorString()));
    try {
        gravacao::GravarArquivoAtomico(destino, dados);
    } catch (const gravacao::ErroGravacao& e) {
        throw ErroTarvik(QStringLiteral("Não foi possível gravar o arquivo '%1': %2.")
                             .arg(QDir::toNativeSeparators(destino), e.Motivo()));
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
}

// processar is optional and lets the caller act during the copy: it runs once before the checks
// and once after each file, five times for four names.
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
// Projeto vazio não herda produto, local nem sistema de coordenadas de outro projeto.
void EsvaziarMetadadosSeHouver(const QString& pasta)
{
    // Empties a metadata file that is already there, but does not create one.
    if (QFileInfo::exists(CaminhoMetadadosProjeto(pasta)))
        GravarMetadadosProjeto(pasta, {});
}
} // namespace

QString SalvarProjeto(Tdm& d, const QString& arquivoEscolhido, const std::function<void()>& processar)
{
    const QString pasta = CopiarProjeto(d, arquivoEscolhido,
                                        {QStringLiteral("dadosnbr.DB"), QStringLiteral("dadosnbr.PX"),
                                         QStringLiteral("dadospec.DB"), QStringLiteral("dadospec.PX")},
                                        processar);
    // Os metadados (campos do relatório, sistema de coordenadas) acompanham as tabelas.
    const QString origem = CaminhoMetadadosProjeto(PastaOrigem(d));
    // Runs before DefinirLocal, while PastaOrigem still refers to the source project. If the
    // source has no metadata, whatever the destination had is emptied, so the saved tables are not
    // paired with data from another project.
    if (QFileInfo::exists(origem))
        CopiarArquivo(origem, CaminhoMetadadosProjeto(pasta));
    else
        EsvaziarMetadadosSeHouver(pasta);
    d.DefinirLocal(pasta);
    return pasta;
}

// Makes an empty project from a copy of the current tables, which keeps their structure, and then
// deletes the records. DefinirLocal must come between the two, so that the deletions fall on the
// copy and not on the source.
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
            // The inner block makes the batch end before the table is closed.
            Tabela::Lote lote(*t);
            // There is no call to advance: the loop relies on Delete leaving the cursor on the
            // following record, or at the end when none is left.
            while (!t->Eof())
                t->Delete();
        }
        t->Close();
    }
    EsvaziarMetadadosSeHouver(pasta);
    return pasta;
}

ConteudoProjeto ContarRegistros(const QString& pasta)
{
    ConteudoProjeto c;
    const QString p = QDir::cleanPath(pasta);
    // A folder that does not exist counts as an empty project, not as an error.
    if (!QFileInfo(p).isDir())
        return c;
    const QDir d(p);
    // Uma tabela que falta conta zero; uma danificada dá o erro com o nome dela.
    auto contar = [&](const Esquema& e) {
        // The folder is listed and compared without regard to case, so DADOSPEC.db is also found
        // on a file system that tells them apart.
        const QStringList achados = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& nome : achados)
            if (nome.compare(e.arquivo, Qt::CaseInsensitive) == 0)
                return static_cast<int>(ArmazemParadox::Ler(p, e).size());
        return 0;
    };
    c.pontos = contar(EsquemaDados());
    c.distancias = contar(EsquemaNbr());
    return c;
}

QString MensagemProjetoExistente(const QString& pasta, const ConteudoProjeto& c)
{
    return QStringLiteral("A pasta %1 já tem um projeto com %2 pontos de coordenadas e %3 distâncias.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(pasta)))
        .arg(c.pontos)
        .arg(c.distancias);
}

QString PerguntaSubstituirProjeto(const QString& pasta, const ConteudoProjeto& c)
{
    return MensagemProjetoExistente(pasta, c) + QStringLiteral(" Substituir por um projeto vazio?");
}

QString PerguntaSubstituirPeloAberto(const QString& pasta, const ConteudoProjeto& c)
{
    return MensagemProjetoExistente(pasta, c) + QStringLiteral(" Substituir pelo projeto aberto?");
}

bool MesmaPastaDoProjeto(const Tdm& d, const QString& pasta)
{
    const QString a = QFileInfo(PastaOrigem(d)).canonicalFilePath();
    // A missing folder has an empty canonical path; without the first test, two missing folders
    // would pass as the same one.
    return !a.isEmpty() && a == QFileInfo(pasta).canonicalFilePath();
}

// Without substituir, a project with records is refused, tables already there are kept and only
// missing ones are created; a damaged table also stops it, through the error from ContarRegistros.
// With substituir nothing is counted first: both tables are written empty.
void CriarProjetoVazio(const QString& pasta, bool substituir)
{
    if (!QDir().mkpath(pasta))
        throw ErroTarvik(QStringLiteral("Não foi possível criar a pasta '%1'.").arg(QDir::toNativeSeparators(pasta)));
    if (!substituir) {
        const ConteudoProjeto c = ContarRegistros(pasta);
        if (!c.Vazio())
            throw ErroTarvik(MensagemProjetoExistente(pasta, c) +
                             QStringLiteral(" Use --substituir para trocá-lo por um projeto vazio."));
        ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaDados());
        ArmazemParadox::CriarVaziaSeFaltar(pasta, EsquemaNbr());
        return;
    }
    ArmazemParadox::Gravar(pasta, EsquemaDados(), {});
    ArmazemParadox::Gravar(pasta, EsquemaNbr(), {});
    // Left for last, so a failure while writing the tables does not cost the project its metadata.
    EsvaziarMetadadosSeHouver(pasta);
}
