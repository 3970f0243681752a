/*
 * Refuses an output path that would land on a project's own data files. ConferirSaida joins the
 * caller's folders with those of the open tables and throws at the first one for which
 * EhArquivoDoProjeto answers true. That test resolves the path first, then compares its file name
 * with a list built once from the table schemas.
 */
#include "data/protecao_saida.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "core/erro.h"
#include "core/gravacao_atomica.h"
#include "data/Tdm.h"
#include "data/esquema.h"
#include "data/metadados_projeto.h"
#include "data/presenca.h"
#include "data/trava_projeto.h"

const QStringList& ArquivosProtegidosDoProjeto()
{
    static const QStringList nomes = [] {
        QStringList l;
        for (const Esquema* e : {&EsquemaDados(), &EsquemaNbr()})
            l << e->arquivo << e->arquivoIndice;
        // A trava também: trocá-la por outro arquivo soltaria a trava de quem a tem.
        l << QString::fromLatin1(ArquivoMetadadosProjeto) << QString::fromLatin1(ArquivoTravaProjeto);
        return l;
    }();
    return nomes;
}

bool EhArquivoDoProjeto(const QString& pastaProjeto, const QString& caminho)
{
    if (pastaProjeto.isEmpty() || caminho.isEmpty())
        return false;
    // canonicalFilePath gives an empty string for a folder that does not exist, so such a folder
    // protects nothing.
    const QString pasta = QFileInfo(pastaProjeto).canonicalFilePath();
    if (pasta.isEmpty())
        return false;
    const QFileInfo alvo(gravacao::DestinoReal(caminho));
    // Only files directly in the folder count: for project /a/b, a target in /a/b/x passes
    // whatever its name.
    if (alvo.absolutePath() != pasta)
        return false;
    // As tabelas são achadas sem olhar maiúsculas (pastas vindas do Windows): a proteção também.
    for (const QString& nome : ArquivosProtegidosDoProjeto())
        if (alvo.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    // Presence marks are matched by prefix, and here upper and lower case do matter.
    return alvo.fileName().startsWith(QLatin1String(PrefixoMarcaPresenca));
}

QString MensagemSaidaProtegida(const QString& caminho)
{
    return QStringLiteral("O arquivo \"%1\" é um arquivo de dados do projeto e não pode ser usado como saída.")
        .arg(QDir::toNativeSeparators(caminho));
}

void ConferirSaida(const QString& caminho, const QStringList& outrasPastas)
{
    QStringList pastas = outrasPastas;
    if (dm) {
        for (const Tabela* t : {&dm->tbDados, &dm->tbNbr}) {
            try {
                pastas << t->PastaReal();
            } catch (const std::exception&) {
                // local desconhecido: não há pasta a proteger
            }
        }
    }
    for (const QString& p : std::as_const(pastas))
        if (EhArquivoDoProjeto(p, caminho))
            throw ErroTarvik(MensagemSaidaProtegida(caminho));
}
