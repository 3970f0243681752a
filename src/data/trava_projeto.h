#pragma once
// Trava de gravação de um projeto: flock exclusivo em ".tarvik-trava" na pasta do projeto,
// mantido só durante uma gravação (de uma tabela ou do projeto.ini). Dois programas que
// gravam o mesmo projeto passam um de cada vez; o sistema solta a trava de quem morrer.
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "core/trava_arquivo.h"

inline constexpr const char* ArquivoTravaProjeto = ".tarvik-trava";

QString CaminhoTravaProjeto(const QString& pasta);

// Quanto uma gravação espera pela trava antes de desistir (padrão: 10 s).
std::chrono::milliseconds EsperaTravaProjetoPadrao();
std::chrono::milliseconds EsperaTravaProjeto();
void DefinirEsperaTravaProjeto(std::chrono::milliseconds espera);

// Quem grava pode querer saber que outro programa tem o projeto aberto (o CLI avisa na saída
// de erro). Chamado com o texto do aviso, já com a trava obtida. Vazio: não procura.
void DefinirAvisoPresenca(std::function<void(const QString&)> aviso);

class TravaProjeto {
public:
    // Obtém a trava ou lança ErroTarvik: "O projeto está sendo gravado por outro programa;
    // tente de novo." (com quem tem o projeto aberto, se houver marca de presença).
    explicit TravaProjeto(const QString& pasta);
    ~TravaProjeto();
    TravaProjeto(const TravaProjeto&) = delete;
    TravaProjeto& operator=(const TravaProjeto&) = delete;

private:
    TravaArquivo m_trava;
};
