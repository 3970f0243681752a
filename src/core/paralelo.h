#pragma once
// Contas independentes por elemento repartidas entre os núcleos da máquina. Cada parte é um
// trecho contíguo de [0, n) e grava só nos seus elementos; quem junta resultados de partes
// (somas, contagens) o faz depois, na ordem das partes, e o resultado não depende de quantas
// threads rodaram.
#include <cstddef>
#include <functional>

// Threads usadas nas contas (1 = tudo na thread que chama). A variável TARVIK_THREADS, lida na
// primeira chamada, fixa o número (os testes comparam 1 com vários).
int ThreadsDeCalculo();

// Roda f(inicio, fim) sobre partes de [0, n) e volta quando todas terminaram. Com menos de
// 2 × 'minimoPorParte' elementos, numa parte só. Chamadas de dentro de uma parte, ou de outra
// thread enquanto o grupo trabalha, rodam em série. A primeira exceção de uma parte é
// relançada aqui, depois de todas as partes pararem.
void ParaleloPara(std::size_t n, std::size_t minimoPorParte, const std::function<void(std::size_t, std::size_t)>& f);

// Quantas partes ParaleloPara faria e o trecho da parte k (para quem guarda um resultado por parte).
std::size_t PartesDe(std::size_t n, std::size_t minimoPorParte);
void TrechoDaParte(std::size_t n, std::size_t partes, std::size_t k, std::size_t& inicio, std::size_t& fim);

// Roda g(k, inicio, fim) para cada parte k de PartesDe(n, minimoPorParte).
void ParaleloPorPartes(std::size_t n, std::size_t minimoPorParte,
                       const std::function<void(std::size_t, std::size_t, std::size_t)>& g);
