#pragma once
// Trava exclusiva sobre um arquivo (flock). O sistema a solta sozinho se o processo
// morrer, então uma trava nunca fica presa por um programa que caiu.
#include <QString>
#include <chrono>
#include <functional>

class TravaArquivo {
public:
    // O arquivo de trava é criado se faltar (vazio; só serve de âncora para o flock).
    explicit TravaArquivo(const QString& caminho);
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

    // Tenta obter a trava por até 'limite'. Enquanto espera, chama 'aguardando' a cada
    // ~50 ms com o tempo já esperado; se ele devolver false, desiste. Devolve true se
    // obteve. Lança ErroTarvik se o arquivo de trava não puder ser criado ou aberto.
    bool Obter(std::chrono::milliseconds limite,
               const std::function<bool(std::chrono::milliseconds esperado)>& aguardando = {});
    void Soltar();
    bool Obtida() const { return m_obtida; }
    const QString& Caminho() const { return m_caminho; }

private:
    QString m_caminho;
    int m_fd = -1;
    bool m_obtida = false;
};
