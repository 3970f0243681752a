#include "app/Upartida.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <exception>
#include <new>

#include "app/Uprincipal.h"
#include "app/Usplash.h"
#include "app/Uicones.h"
#include "app/Umensagens.h"
#include "core/erro.h"
#include "data/Tdm.h"
#include "data/instalacao.h"

struct SessaoTarvik::Modulo {
    Tdm tdm;
};

SessaoTarvik::SessaoTarvik() = default;

SessaoTarvik::~SessaoTarvik()
{
    m_principal.reset(); // as janelas (e os diálogos, filhos dela) antes das tabelas
    if (m_modulo && dm == &m_modulo->tdm)
        dm = nullptr;
    m_modulo.reset();
}

namespace {
// Aplicação que não deixa um erro escapar de um tratador de evento: mostra-o em português.
class AplicacaoTarvik : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* objeto, QEvent* evento) override
    {
        try {
            return QApplication::notify(objeto, evento);
        } catch (const std::exception& e) {
            // Reaproveita as mensagens do serviço para o mesmo erro, sem repetir o texto aqui.
            const std::exception_ptr erro = std::current_exception();
            mensagens::Proteger(nullptr, [&erro] { std::rethrow_exception(erro); });
        } catch (...) {
            mensagens::ErroPadrao(nullptr, QStringLiteral("Erro inesperado: a operação foi interrompida."));
        }
        return false;
    }
};

// Nada é registrado: os avisos internos do Qt não vão para a saída do programa.
void Silenciar(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtFatalMsg) {
        std::fputs(texto.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
    }
}

void InstalarTraducoes()
{
    static bool instaladas = false;
    if (instaladas)
        return;
    instaladas = true;
    // Botões e textos dos diálogos padrão em português.
    const QStringList pastas = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QStringLiteral("/usr/share/qt6/translations")};
    for (const char* base : {"qtbase_pt_BR", "qt_pt_BR"}) {
        auto* t = new QTranslator(qApp);
        bool carregou = false;
        for (const QString& p : pastas)
            if (!carregou)
                carregou = t->load(QString::fromLatin1(base), p);
        if (carregou && QCoreApplication::installTranslator(t))
            break;
        delete t;
    }
}

void Esperar(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

std::unique_ptr<SessaoTarvik> IniciarTarvik(const OpcoesPartida& opcoes)
{
    // 1-2. Abertura, desenhada antes do trabalho longo.
    auto abertura = std::make_unique<TFsplash>();
    abertura->MostrarAgora();
    Esperar(opcoes.esperaAberturaMs);

    // 3. Vírgula decimal em toda conversão (as do programa usam TextoGeral/LerNumero).
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 4. Aplicação com o título "Tarvik".
    QCoreApplication::setApplicationName(QStringLiteral("Tarvik"));
    QApplication::setWindowIcon(icones::Icone(QStringLiteral("tarvik")));
    InstalarTraducoes();

    // 5. Janela principal, módulo de dados, importação, exportação e opções, nesta ordem.
    auto sessao = std::make_unique<SessaoTarvik>();
    const bool ok = mensagens::Proteger(nullptr, [&] {
        sessao->m_principal = std::make_unique<TForm1>();
        PrepararInstalacao();
        sessao->m_modulo = std::make_unique<SessaoTarvik::Modulo>();
        dm = &sessao->m_modulo->tdm;
        sessao->m_principal->CriarDialogos();
    });

    // 6. A abertura some também quando a criação falhou.
    abertura.reset();
    if (!ok)
        return nullptr;
    return sessao;
}

int ExecutarTarvik(int argc, char** argv)
{
    qInstallMessageHandler(Silenciar);
    AplicacaoTarvik app(argc, argv);
    // O Qt aplica a localidade do usuário à biblioteca C; números de arquivos e do R usam ponto.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<SessaoTarvik> sessao = IniciarTarvik();
    if (!sessao)
        return 1;
    // 7. Laço de mensagens, com a principal maximizada.
    // Sem gerenciador de janelas o pedido de maximizar não tem quem o atenda: ocupa a tela.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        sessao->Principal()->setGeometry(tela->availableGeometry());
    sessao->Principal()->showMaximized();
    const int r = QApplication::exec();
    sessao.reset();
    return r;
}
