// tarvik-cli: o programa sem tela. Cada subcomando chama a mesma lógica das janelas.
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "cli/comandos.h"
#include "core/erro.h"
#include "core/texto.h"
#include "data/Tdm.h"
#include "data/instalacao.h"
#include "data/trava_projeto.h"

namespace {
// Holds the command table and runs one subcommand per process. The RegistroComando constructors
// fill the map during static initialization; main finds the name, picks the kind of Qt
// application, creates the Tdm that dm points to and calls the function with the remaining
// arguments. The cli helpers serve those functions: they split arguments, select the project
// folder and write results or errors. Exceptions come back to main, which prints them and chooses
// exit code 1 or 2.
struct Entrada {
    FuncaoComando funcao;
    const char* uso;
    PrecisaDeTela tela;
    QByteArray (*montarUso)() = nullptr;
    bool (*telaPelosArgumentos)(const QStringList&) = nullptr;
    QString Uso() const { return QString::fromUtf8(montarUso ? montarUso() : QByteArray(uso)); }
};
// A local static is created on first use, so registrations from other source files find the map
// ready whatever order their static objects are built in.
std::map<std::string, Entrada>& Comandos()
{
    static std::map<std::string, Entrada> t;
    return t;
}

void Uso()
{
    QString s = QStringLiteral("Uso: tarvik-cli SUBCOMANDO [argumentos]\n\nSubcomandos:\n");
    for (const auto& [nome, e] : Comandos())
        s += QStringLiteral("  ") + e.Uso() + QLatin1Char('\n');
    cli::Erro(s);
}
} // namespace

RegistroComando::RegistroComando(const char* nome, FuncaoComando funcao, const char* uso, PrecisaDeTela tela)
{
    // Assignment through [] means a name registered twice keeps the last entry.
    Comandos()[nome] = Entrada{funcao, uso, tela};
}

RegistroComando::RegistroComando(const char* nome, FuncaoComando funcao, QByteArray (*uso)(), PrecisaDeTela tela)
{
    Comandos()[nome] = Entrada{funcao, nullptr, tela, uso};
}

RegistroComando::RegistroComando(const char* nome, FuncaoComando funcao, QByteArray (*uso)(),
                                 bool (*precisaDeTela)(const QStringList&))
{
    // PrecisaDeTela::Nao does not decide anything here: main overwrites it with what precisaDeTela
    // returns.
    Comandos()[nome] = Entrada{funcao, nullptr, PrecisaDeTela::Nao, uso, precisaDeTela};
}

namespace cli {
// Each member is built from the one before it, in declaration order: destination, stream, JSON
// writer. SIGPIPE is ignored first and its old handler kept for the destructor.
FluxoPadrao::FluxoPadrao()
    : m_sinalAnterior(std::signal(SIGPIPE, SIG_IGN)), m_destino(stdout), m_fluxo(m_destino), m_json(m_fluxo)
{
}
// SIG_ERR is a failure mark and not a handler, so the default is put back in that case.
FluxoPadrao::~FluxoPadrao() { std::signal(SIGPIPE, m_sinalAnterior == SIG_ERR ? SIG_DFL : m_sinalAnterior); }

void Saida(const QString& texto)
{
    FluxoPadrao s;
    s.Fluxo().TextoUtf8(texto);
    s.Fluxo().Esvaziar();
}
void SaidaJson(const QJsonObject& o)
{
    FluxoPadrao s;
    s.Json().Valor(o);
    s.Json().Terminar();
}
void SaidaJson(const QJsonDocument& d)
{
    if (d.isNull())
        return; // documento vazio: nada, como toJson
    FluxoPadrao s;
    if (d.isArray())
        s.Json().Valor(d.array());
    else
        s.Json().Valor(d.object());
    s.Json().Terminar();
}
void Erro(const QString& texto)
{
    QByteArray b = texto.toUtf8();
    if (!b.endsWith('\n'))
        b.append('\n');
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stderr);
    std::fflush(stderr);
}

void UsarProjeto(const QString& pasta)
{
    QString p = pasta;
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    dm->DefinirLocal(p);
}

QString Argumentos::Opcao(const QString& nome, const QString& padrao) const
{
    // On a repeated option QMultiMap::find gives the value inserted last, so --separador tab
    // --separador ; yields the semicolon.
    const auto it = opcoes.find(nome);
    return it == opcoes.end() ? padrao : it.value();
}
bool Argumentos::Tem(const QString& nome) const { return opcoes.contains(nome) || bandeiras.contains(nome); }

Argumentos Separar(const QStringList& args, const QStringList& comValor, const QStringList& semValor)
{
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& x = args[i];
        // A bare -- and words with a single dash, such as -5, count as positional.
        if (x.startsWith(QLatin1String("--")) && x.size() > 2) {
            QString nome = x.mid(2);
            QString valor;
            bool temValor = false;
            const int eq = nome.indexOf(QLatin1Char('='));
            // The value must be taken before nome is cut. For separador=tab, eq is 9, valor is tab
            // and nome becomes separador.
            if (eq > 0) {
                valor = nome.mid(eq + 1);
                nome = nome.left(eq);
                temValor = true;
            }
            // A flag written with a value, such as --json=1, fails this test and ends as an
            // unknown option unless comValor also lists it.
            if (semValor.contains(nome) && !temValor) {
                a.bandeiras << nome;
            } else if (comValor.contains(nome)) {
                if (!temValor) {
                    if (i + 1 >= args.size())
                        throw ErroUso(QStringLiteral("A opção --%1 precisa de um valor.").arg(nome));
                    // The next argument is taken whatever it looks like, even if it starts with
                    // --, and the increment keeps it out of the positionals.
                    valor = args[++i];
                }
                a.opcoes.insert(nome, valor);
            } else {
                throw ErroUso(QStringLiteral("Opção desconhecida: --%1").arg(nome));
            }
        } else {
            a.posicionais << x;
        }
    }
    return a;
}

long double Numero(const QString& texto, const QString& nomeOpcao)
{
    const auto v = TentarLerNumeroLivre(texto);
    if (!v)
        throw ErroUso(QStringLiteral("Valor inválido para %1: %2").arg(nomeOpcao, MensagemConversao(texto)));
    return *v;
}
} // namespace cli

namespace {
// A saída de erro é das mensagens do programa: avisos internos do Qt não vão para ela.
void SilenciarQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtFatalMsg)
        cli::Erro(texto);
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(SilenciarQt);
    // O objeto de aplicação depende do subcomando: só quem desenha carrega uma plataforma
    // gráfica, e sempre a de fora da tela, para que a imagem não dependa da tela que houver
    // (nem falhe sem nenhuma). Os outros nem olham QT_QPA_PLATFORM.
    const auto pedido = argc > 1 ? Comandos().find(argv[1]) : Comandos().end();
    std::unique_ptr<QCoreApplication> app;
    bool tela = pedido != Comandos().end() && pedido->second.tela == PrecisaDeTela::Sim;
    if (pedido != Comandos().end() && pedido->second.telaPelosArgumentos) {
        QStringList argumentos;
        // Starts at 2 to leave out the program and subcommand; argv is read directly because no
        // application object exists yet.
        for (int i = 2; i < argc; ++i)
            argumentos << QString::fromLocal8Bit(argv[i]);
        tela = pedido->second.telaPelosArgumentos(argumentos);
    }
    if (tela) {
        // Must precede the QApplication, which reads the variable when it is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Números de arquivos e do R sempre com ponto na biblioteca C, seja qual for a localidade.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Tarvik"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        Uso();
        return args.isEmpty() ? 2 : 0;
    }
    const std::string nome = args.takeFirst().toStdString();
    const auto it = Comandos().find(nome);
    if (it == Comandos().end()) {
        cli::Erro(QStringLiteral("Subcomando desconhecido: %1").arg(QString::fromStdString(nome)));
        Uso();
        return 2;
    }
    // Quem mais tem o projeto aberto: um aviso por pessoa, e a gravação segue sob a trava.
    QSet<QString> avisados;
    // The lambda holds avisados by reference, so the set is declared outside the try block and
    // outlives the command.
    DefinirAvisoPresenca([&avisados](const QString& texto) {
        if (avisados.contains(texto))
            return;
        avisados.insert(texto);
        cli::Erro(QStringLiteral("Aviso: ") + texto.left(1).toLower() + texto.mid(1));
    });
    try {
        PrepararInstalacao();
        Tdm modulo;
        dm = &modulo;
        const int r = it->second.funcao(args);
        dm = nullptr;
        return r;
    } catch (const ErroUso& e) {
        // ErroUso and ErroTarvik both derive from std::runtime_error, so their handlers must come
        // before the std::exception one, or it would catch them first.
        cli::Erro(e.mensagem);
        cli::Erro(QStringLiteral("Uso: tarvik-cli ") + it->second.Uso());
        return 2;
    } catch (const ErroTarvik& e) {
        cli::Erro(e.Mensagem());
        return 1;
    } catch (const std::exception& e) {
        cli::Erro(QStringLiteral("Erro inesperado: %1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
