#pragma once
// Erro que o programa mostra ao usuário (texto em português) e que encerra a operação.
#include <QString>
#include <stdexcept>

class ErroTarvik : public std::runtime_error {
public:
    explicit ErroTarvik(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
