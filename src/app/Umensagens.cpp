/*
 * Funnels message requests through one replaceable service. Each shortcut packs its text and
 * button set into a Pedido and calls Mostrar, which hands it to the installed service or, when
 * there is none, to a modal QMessageBox. The service lives in one static object shared by the
 * whole process and is not locked. Proteger builds on the same path: it runs an operation and
 * turns the exceptions it catches into an error box and a false result.
 */
#include "app/Umensagens.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>
#include <new>
#include <stdexcept>

#include "core/erro.h"

namespace mensagens {
namespace {
Resposta Padrao(QWidget* pai, const Pedido& p)
{
    QMessageBox caixa(pai);
    caixa.setWindowTitle(p.titulo.isEmpty() ? QStringLiteral("Tarvik") : p.titulo);
    caixa.setText(p.texto);
    switch (p.tipo) {
    case Tipo::Simples:
        caixa.setIcon(QMessageBox::NoIcon);
        break;
    case Tipo::Informacao:
        caixa.setIcon(QMessageBox::Information);
        break;
    case Tipo::Aviso:
        caixa.setIcon(QMessageBox::Warning);
        break;
    case Tipo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    case Tipo::Confirmacao:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    switch (p.botoes) {
    case Botoes::Ok:
        caixa.setStandardButtons(QMessageBox::Ok);
        break;
    case Botoes::OkCancelar:
        caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Botoes::SimNao:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Botoes::SimNaoPadraoNao:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        caixa.setDefaultButton(QMessageBox::No);
        caixa.setEscapeButton(QMessageBox::No);
        break;
    }
    // button() gives null for a button outside the chosen set, so one run of tests relabels
    // whatever was added; with OkCancelar only this first test succeeds.
    if (auto* b = caixa.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("Cancelar"));
    if (auto* b = caixa.button(QMessageBox::Yes))
        b->setText(QStringLiteral("&Sim"));
    if (auto* b = caixa.button(QMessageBox::No))
        b->setText(QStringLiteral("&Não"));
    switch (caixa.exec()) {
    case QMessageBox::Cancel:
        return Resposta::Cancelar;
    case QMessageBox::Yes:
        return Resposta::Sim;
    case QMessageBox::No:
        return Resposta::Nao;
    // Ok lands here. In a box whose single button is Ok, closing it also counts as Ok.
    default:
        return Resposta::Ok;
    }
}

// Created on first use and empty until TrocarServico fills it. An empty std::function tests false,
// which is how Mostrar chooses the standard box.
Servico& Atual()
{
    static Servico s;
    return s;
}
} // namespace

Resposta Mostrar(QWidget* pai, const Pedido& p)
{
    if (Atual())
        return Atual()(pai, p);
    return Padrao(pai, p);
}

void Simples(QWidget* pai, const QString& texto) { Mostrar(pai, {Tipo::Simples, {}, texto, Botoes::Ok}); }
void Informacao(QWidget* pai, const QString& texto) { Mostrar(pai, {Tipo::Informacao, {}, texto, Botoes::Ok}); }
Resposta Aviso(QWidget* pai, const QString& texto, Botoes b) { return Mostrar(pai, {Tipo::Aviso, {}, texto, b}); }
Resposta Erro(QWidget* pai, const QString& texto, Botoes b) { return Mostrar(pai, {Tipo::Erro, {}, texto, b}); }
bool PerguntarSimNao(QWidget* pai, const QString& titulo, const QString& texto)
{
    return Mostrar(pai, {Tipo::Confirmacao, titulo, texto, Botoes::SimNao}) == Resposta::Sim;
}
bool ConfirmarPadraoNao(QWidget* pai, const QString& texto)
{
    return Mostrar(pai, {Tipo::Confirmacao, {}, texto, Botoes::SimNaoPadraoNao}) == Resposta::Sim;
}
QString TextoSemVisualizador(const QString& caminho)
{
    return QStringLiteral("Não há programa para abrir o arquivo. Ele está em:\n%1")
        .arg(QDir::toNativeSeparators(caminho));
}
void ArquivoSemVisualizador(QWidget* pai, const QString& caminho) { Informacao(pai, TextoSemVisualizador(caminho)); }
void ErroPadrao(QWidget* pai, const QString& texto) { Mostrar(pai, {Tipo::Erro, {}, texto, Botoes::Ok}); }

bool Proteger(QWidget* pai, const std::function<void()>& operacao)
{
    // Handlers go from specific to general: bad_alloc derives from std::exception and would get
    // the generic text if that handler came first.
    try {
        operacao();
        return true;
    } catch (const ErroTarvik& e) {
        ErroPadrao(pai, e.Mensagem());
    } catch (const std::bad_alloc&) {
        ErroPadrao(pai, QStringLiteral("Memória insuficiente para concluir a operação."));
    } catch (const std::exception&) {
        // O texto das exceções da biblioteca padrão não é para o usuário (e vem em inglês).
        ErroPadrao(pai, QStringLiteral("Erro inesperado: a operação foi interrompida."));
    }
    return false;
}

Servico TrocarServico(Servico novo)
{
    // The old service is moved out before the new one is stored, so a caller can pass the returned
    // value to a later TrocarServico and restore it.
    Servico antigo = std::move(Atual());
    Atual() = std::move(novo);
    return antigo;
}

} // namespace mensagens
