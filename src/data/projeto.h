#pragma once
// Comandos de projeto (novo, abrir, salvar) sem diálogos: a janela escolhe o arquivo,
// estas funções fazem o resto. As tabelas devem estar fechadas.
#include <QString>
#include <functional>

class Tdm;

// Pasta de um arquivo escolhido, com o separador no fim.
QString PastaDoArquivoEscolhido(const QString& arquivo);

// Pasta de onde os arquivos são copiados: a pasta de instalação quando o local é o apelido.
QString PastaOrigem(const Tdm& d);

// Legenda da janela principal para um projeto.
QString LegendaProjeto(const QString& pasta);

// Abrir: muda o local das tabelas para a pasta do arquivo escolhido; devolve a pasta.
QString AbrirProjeto(Tdm& d, const QString& arquivoEscolhido);

// Salvar: copia os quatro arquivos para a pasta escolhida e passa a usá-la. Devolve a pasta.
// Copiar um arquivo sobre ele mesmo não faz nada; qualquer outra falha lança ErroTarvik
// com o nome do arquivo e deixa o local como estava.
// 'processar' é chamado antes da primeira cópia e depois de cada uma (eventos da tela).
QString SalvarProjeto(Tdm& d, const QString& arquivoEscolhido, const std::function<void()>& processar = {});

// Novo: como salvar (ordem de cópia própria) e depois esvazia as duas tabelas.
// 'aposCopiar' é chamado com a pasta depois das cópias e antes de esvaziar (a mensagem da janela).
QString NovoProjeto(Tdm& d, const QString& arquivoEscolhido, const std::function<void()>& processar = {},
                    const std::function<void(const QString&)>& aposCopiar = {});

// Registros das tabelas de uma pasta (tabela que falta conta zero). Lança ErroTarvik com o
// nome do arquivo se uma delas estiver danificada.
struct ConteudoProjeto {
    int pontos = 0; // coordenadas
    int distancias = 0;
    bool Vazio() const { return pontos == 0 && distancias == 0; }
};
ConteudoProjeto ContarRegistros(const QString& pasta);

// "A pasta <pasta> já tem um projeto com N pontos de coordenadas e M distâncias."
QString MensagemProjetoExistente(const QString& pasta, const ConteudoProjeto& c);
// A pergunta da janela antes de um projeto novo por cima de um projeto com registros.
QString PerguntaSubstituirProjeto(const QString& pasta, const ConteudoProjeto& c);
// A pergunta antes de salvar o projeto aberto por cima de outro projeto com registros.
QString PerguntaSubstituirPeloAberto(const QString& pasta, const ConteudoProjeto& c);
// A pasta é a do projeto aberto (salvar sobre ela mesma não troca nada)?
bool MesmaPastaDoProjeto(const Tdm& d, const QString& pasta);

// Cria uma pasta de projeto com as quatro tabelas vazias (para o CLI). Uma pasta cujas tabelas
// têm registros é recusada (ErroTarvik) a menos que 'substituir'; tabelas vazias ficam como estão.
void CriarProjetoVazio(const QString& pasta, bool substituir = false);
