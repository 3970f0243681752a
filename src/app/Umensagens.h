#pragma once
// Serviço único de caixas de mensagem. Nenhuma janela chama QMessageBox diretamente:
// os testes trocam o serviço para ler o que foi mostrado e responder Sim/Não.
#include <QString>
#include <functional>

class QWidget;

namespace mensagens {

enum class Tipo { Simples, Informacao, Aviso, Erro, Confirmacao };
// SimNaoPadraoNao: Enter e Esc respondem Não (perguntas que apagam dados).
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoPadraoNao };
enum class Resposta { Ok, Cancelar, Sim, Nao };

struct Pedido {
    Tipo tipo = Tipo::Simples;
    QString titulo; // vazio = título do aplicativo ("Tarvik")
    QString texto;
    Botoes botoes = Botoes::Ok;
};

using Servico = std::function<Resposta(QWidget* pai, const Pedido&)>;

// Mostra a mensagem (pelo serviço em uso) e devolve o botão escolhido.
Resposta Mostrar(QWidget* pai, const Pedido& p);

// Atalhos.
void Simples(QWidget* pai, const QString& texto);    // ShowMessage
void Informacao(QWidget* pai, const QString& texto); // informação, OK
Resposta Aviso(QWidget* pai, const QString& texto, Botoes b = Botoes::OkCancelar);
Resposta Erro(QWidget* pai, const QString& texto, Botoes b = Botoes::OkCancelar);
bool PerguntarSimNao(QWidget* pai, const QString& titulo, const QString& texto);
// Pergunta com "Não" como botão padrão; devolve se a resposta foi Sim.
bool ConfirmarPadraoNao(QWidget* pai, const QString& texto);
// Um arquivo gravado ou instalado que nenhum programa abriu: diz onde ele está.
void ArquivoSemVisualizador(QWidget* pai, const QString& caminho);
QString TextoSemVisualizador(const QString& caminho);
// Caixa de erro padrão da plataforma (erros do motor, conversões): um OK.
void ErroPadrao(QWidget* pai, const QString& texto);

// Executa uma operação de janela e mostra, pela caixa de erro padrão, o erro que ela lançar
// (ErroTarvik com o seu texto; falta de memória e outros erros com texto em português).
// Devolve se a operação terminou sem erro. Nenhum erro escapa para o laço de eventos.
bool Proteger(QWidget* pai, const std::function<void()>& operacao);

// Troca o serviço (testes); devolve o anterior. Servico{} volta ao padrão (QMessageBox).
Servico TrocarServico(Servico novo);

} // namespace mensagens
