#include "stats/r_shapiro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <charconv>
#include <cmath>

#include "core/texto.h"
#include "core/trava_arquivo.h"
#include "data/instalacao.h"

namespace {

const QString& Mensagem(int numero)
{
    static const QString m[5] = {
        {},
        QStringLiteral("Manipulação com R inconsistente (1). Não foi possível criar o arquivo de script."),
        QStringLiteral(
            "Manipulação com R inconsistente (2). Não foi possível realizar o processamento do teste de normalidade."),
        QStringLiteral(
            "Manipulação com R inconsistente (3). Não foi possível realizar o processamento do teste de normalidade."),
        QStringLiteral("Manipulação com R inconsistente (4). Não foi possível obter o resultado."),
    };
    return m[numero];
}

// 'causa' vira a segunda linha da mensagem; 'detalhe' fica para o diagnóstico.
[[noreturn]] void Falhar(int numero, const QString& causa, const QString& detalhe = {})
{
    throw ErroR(numero, Mensagem(numero), detalhe.isEmpty() ? causa : detalhe, causa);
}

// "1 lista", "0 listas", "3 listas".
QString Contagem(qsizetype n, const char* singular, const char* plural)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? singular : plural);
}

QString Nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// "30 s", "1,5 s".
QString Segundos(std::chrono::milliseconds t)
{
    return TextoGeral(static_cast<long double>(t.count()) / 1000.0L) + QStringLiteral(" s");
}

QString Variavel(qsizetype total, qsizetype i)
{
    if (total == 1)
        return QStringLiteral("d");
    static const char* const nomes[3] = {"dx", "dy", "d2D"};
    return QString::fromLatin1(nomes[i]);
}

int ListasDaBase(const QString& base)
{
    if (base == QLatin1String(BaseSwDlz))
        return 1;
    if (base == QLatin1String(BaseSwDl) || base == QLatin1String(BaseSwIncra))
        return 3;
    return 0;
}

// O R lê o ponto decimal; o formato geral do programa usa vírgula.
QByteArray NumeroParaR(Fixo4 v) { return TextoGeral(v).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1(); }

// Leitura independente da localidade do processo (strtold seguiria LC_NUMERIC).
bool LerNumeroR(const QString& texto, long double& valor)
{
    const QByteArray b = texto.toLatin1();
    const char* fim = b.constData() + b.size();
    const auto r = std::from_chars(b.constData(), fim, valor, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == fim && std::isfinite(valor);
}

// Últimas linhas de um texto, para o detalhe de uma falha.
QString Final(const QString& texto, int linhas = 12)
{
    QStringList l = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (l.size() > linhas)
        l = l.mid(l.size() - linhas);
    return l.join(QLatin1Char('\n')).trimmed();
}

// O lançador apagado pelo usuário volta da pasta share, como na primeira execução.
void ReinstalarLancador(const QString& base, const QString& destino)
{
    const QString origem = PastaShare() + QStringLiteral("/R/") + base + QStringLiteral(".sh");
    if (!QFileInfo::exists(origem) || !QFile::copy(origem, destino))
        return;
    QFile::setPermissions(destino, QFile::permissions(origem) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString PastaR() { return PastaInstalacao() + QStringLiteral("/R"); }
QString CaminhoScriptR(const QString& base) { return PastaR() + QLatin1Char('/') + base + QStringLiteral(".r"); }
QString CaminhoLancadorR(const QString& base) { return PastaR() + QLatin1Char('/') + base + QStringLiteral(".sh"); }
QString CaminhoTranscricaoR(const QString& base)
{
    return PastaR() + QLatin1Char('/') + base + QStringLiteral(".Rout");
}
QString CaminhoTravaR() { return PastaR() + QStringLiteral("/.tarvik-r.trava"); }

QByteArray TextoScriptShapiro(const QVector<QVector<Fixo4>>& listas)
{
    QByteArray s;
    for (qsizetype i = 0; i < listas.size(); ++i) {
        const QByteArray v = Variavel(listas.size(), i).toLatin1();
        s += v + " <- c(";
        for (qsizetype j = 0; j < listas[i].size(); ++j) {
            if (j)
                s += ',';
            s += NumeroParaR(listas[i][j]);
        }
        s += ")\r\n";
        // Valores todos iguais: o R recusa; testa-se com o primeiro valor acrescido de 0.001.
        s += "if (length(unique(" + v + "))!=1) { \r\n";
        s += "   shapiro.test(" + v + ")\r\n";
        s += "} else {\r\n";
        s += "   " + v + "1=" + v + "\r\n";
        s += "   " + v + "1[1]=" + v + "1[1]+0.001\r\n";
        s += "   shapiro.test(" + v + "1)\r\n";
        s += "}\r\n";
        s += "\r\n";
    }
    return s;
}

ResultadoShapiro LerTranscricaoShapiro(const QString& transcricao)
{
    // Formas que o R imprime: "W = 0.98824, p-value = 0.9895", "p-value = 3.1e-05",
    // "W = 1, p-value = 1" e "p-value < 2.2e-16" (abaixo da precisão: lido como 0).
    static const QRegularExpression linha(QStringLiteral("W = ([0-9.eE+-]+), p-value ([<=]) ([0-9.eE+-]+)"));
    ResultadoShapiro r;
    const QStringList linhas = transcricao.split(QLatin1Char('\n'));
    for (const QString& l : linhas) {
        if (!l.contains(QLatin1String("W = ")))
            continue;
        const auto m = linha.match(l);
        long double w = 0, p = 0;
        if (!m.hasMatch() || !LerNumeroR(m.captured(1), w) || !LerNumeroR(m.captured(3), p))
            Falhar(4, QStringLiteral("A transcrição do R traz uma linha de resultado ilegível."),
                   QStringLiteral("Linha de resultado ilegível na transcrição do R: '%1'.").arg(l.trimmed()));
        const bool abaixo = m.captured(2) == QLatin1String("<");
        if (abaixo)
            p = 0;
        if (w < 0 || w > 1 || p < 0 || p > 1)
            Falhar(4, QStringLiteral("A transcrição do R traz W ou p-value fora de 0 a 1."),
                   QStringLiteral("Valores fora de [0, 1] na transcrição do R: '%1'.").arg(l.trimmed()));
        // O valor guardado sai dos algarismos que o R escreveu, não da aproximação binária.
        const LeituraFixo4 wExato = LerFixo4Exato(m.captured(1), SeparadorDecimal::Ponto);
        const LeituraFixo4 pExato = abaixo ? LeituraFixo4{LeituraFixo4::Estado::Lido, Fixo4(), false}
                                           : LerFixo4Exato(m.captured(3), SeparadorDecimal::Ponto);
        if (!wExato.Lido() || !pExato.Lido())
            Falhar(4, QStringLiteral("A transcrição do R traz uma linha de resultado ilegível."),
                   QStringLiteral("Linha de resultado ilegível na transcrição do R: '%1'.").arg(l.trimmed()));
        r.append({wExato.valor, pExato.valor});
    }
    return r;
}

ErroR ErroTamanhoShapiro(const QString& nome, qsizetype n)
{
    return ErroR(0, QStringLiteral("Não é possível aplicar o teste de Shapiro-Wilk à lista de discrepâncias "
                                   "%1: ela tem %2 valores, e o R só testa listas de %3 a %4 valores.")
                        .arg(nome)
                        .arg(n)
                        .arg(ShapiroMinimo)
                        .arg(ShapiroMaximo));
}

void ExigirListasShapiro(const QString& base, const QVector<QVector<Fixo4>>& listas, const QStringList& nomes)
{
    // Só os três nomes fixos: nada de fora escolhe o arquivo que se executa.
    const int esperadas = ListasDaBase(base);
    if (esperadas == 0 || listas.size() != esperadas)
        throw ErroTarvik(QStringLiteral("Uso interno inválido do teste de Shapiro-Wilk: script '%1' com %2 listas.")
                             .arg(base)
                             .arg(listas.size()));

    // O shapiro.test do R só aceita de 3 a 5000 valores; sem esta verificação a lista
    // ficaria sem resultado e a análise seguiria com um p-value velho.
    for (qsizetype i = 0; i < listas.size(); ++i) {
        const qsizetype n = listas[i].size();
        if (n < ShapiroMinimo || n > ShapiroMaximo) {
            const QString nome = i < nomes.size() ? nomes[i] : Variavel(listas.size(), i);
            throw ErroTamanhoShapiro(nome, n);
        }
    }
}

ResultadoShapiro ShapiroWilkViaR(ExecutorR& executor, const QString& base, const QVector<QVector<Fixo4>>& listas,
                                 const QStringList& nomes, const std::function<void()>& aguardando)
{
    ExigirListasShapiro(base, listas, nomes);

    const QString script = CaminhoScriptR(base);
    const QString lancador = CaminhoLancadorR(base);
    const QString transcricao = CaminhoTranscricaoR(base);

    // Os nomes dos arquivos são fixos: duas análises ao mesmo tempo na mesma instalação
    // (duas janelas, a janela e o CLI) trocariam scripts e transcrições. Uma por vez, do
    // script escrito à transcrição lida; o sistema solta a trava se o processo morrer.
    QDir().mkpath(PastaR());
    TravaArquivo trava(CaminhoTravaR());
    bool obtida = false;
    try {
        obtida = trava.Obter(executor.Limite(), [&](std::chrono::milliseconds) {
            if (aguardando)
                aguardando();
            return true;
        });
    } catch (const ErroTarvik& e) {
        Falhar(1, e.Mensagem()); // sem poder criar a trava, o script também não seria criado
    }
    if (!obtida)
        throw ErroR(ErroR::Ocupado, MensagemROcupado,
                    QStringLiteral("A trava \"%1\" não foi solta em %2.")
                        .arg(Nativo(CaminhoTravaR()), Segundos(executor.Limite())));

    // 1. Script.
    {
        QSaveFile f(script);
        const QByteArray texto = TextoScriptShapiro(listas);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
            Falhar(1,
                   QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2.").arg(Nativo(script), f.errorString()));
    }

    // 2. Uma transcrição antiga seria lida como se fosse desta execução.
    if (QFileInfo::exists(transcricao) && !QFile::remove(transcricao))
        Falhar(2, QStringLiteral("A transcrição anterior \"%1\" não pôde ser apagada.").arg(Nativo(transcricao)));

    // 3. Script e lançador presentes.
    if (!QFileInfo::exists(lancador))
        ReinstalarLancador(base, lancador);
    if (!QFileInfo::exists(lancador))
        Falhar(2, QStringLiteral("O lançador \"%1\" não existe na instalação.").arg(Nativo(lancador)));
    if (!QFileInfo::exists(script))
        Falhar(2, QStringLiteral("O script \"%1\" não existe.").arg(Nativo(script)));

    // 4 e 5. O lançador roda o R e termina depois de escrever a transcrição inteira.
    // Enquanto o R roda, a análise segue a redesenhar a barra (e pode ser cancelada).
    struct Espera {
        ExecutorR& x;
        ~Espera() { x.DefinirEspera({}); }
    } espera{executor};
    executor.DefinirEspera(aguardando);
    const ExecucaoR e = executor.Executar(lancador);
    switch (e.fim) {
    case ExecucaoR::Fim::NaoIniciou:
        Falhar(3, QStringLiteral("O lançador do R não pôde ser iniciado."),
               QStringLiteral("O lançador não pôde ser iniciado: %1").arg(e.mensagens));
    case ExecucaoR::Fim::TempoEsgotado:
        Falhar(3, QStringLiteral("O R não terminou em %1.").arg(Segundos(executor.Limite())),
               QStringLiteral("O R não terminou no tempo limite e foi encerrado. %1").arg(Final(e.mensagens)));
    case ExecucaoR::Fim::Caiu:
        Falhar(3,
               e.sinal > 0 ? QStringLiteral("O R foi encerrado pelo sinal %1.").arg(e.sinal)
                           : QStringLiteral("O R terminou de forma anormal."),
               QStringLiteral("O R terminou de forma anormal. %1").arg(Final(e.mensagens)));
    case ExecucaoR::Fim::Concluiu:
        break;
    }

    QString texto;
    const bool existe = QFileInfo::exists(transcricao);
    bool lida = false;
    QString erroLeitura;
    if (existe) {
        QFile f(transcricao);
        lida = f.open(QIODevice::ReadOnly);
        if (lida)
            texto = QString::fromUtf8(f.readAll());
        else
            erroLeitura = f.errorString();
    }
    if (e.codigoSaida != 0) {
        // 127: o shell não achou o comando (o Rscript fora do PATH).
        const bool semR = e.codigoSaida == 127;
        const QString motivo =
            semR ? QStringLiteral("R não encontrado") : QStringLiteral("código de saída %1").arg(e.codigoSaida);
        Falhar(3,
               semR ? QStringLiteral("O R não foi encontrado (Rscript não está no PATH).")
                    : QStringLiteral("O R terminou com o código de saída %1.").arg(e.codigoSaida),
               QStringLiteral("O lançador terminou com erro (%1). %2").arg(motivo, Final(e.mensagens + texto)));
    }
    if (!existe)
        Falhar(3, QStringLiteral("O R terminou sem escrever a transcrição."),
               QStringLiteral("O lançador terminou sem escrever a transcrição '%1'.").arg(Nativo(transcricao)));
    if (!lida)
        Falhar(4, QStringLiteral("A transcrição do R não pôde ser lida."),
               QStringLiteral("A transcrição '%1' não pôde ser aberta: %2").arg(Nativo(transcricao), erroLeitura));

    // 6 e 7. Uma linha de resultado por lista, na ordem do script.
    ResultadoShapiro r = LerTranscricaoShapiro(texto);
    if (r.size() != listas.size())
        Falhar(4,
               QStringLiteral("A transcrição do R traz %1 para %2.")
                   .arg(Contagem(r.size(), "resultado", "resultados"), Contagem(listas.size(), "lista", "listas")),
               QStringLiteral("A transcrição traz %1 resultados para %2 listas. %3")
                   .arg(r.size())
                   .arg(listas.size())
                   .arg(Final(texto)));
    return r;
}
