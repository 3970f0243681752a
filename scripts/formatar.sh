#!/usr/bin/env bash
# Formata o código com o .clang-format da raiz. As tabelas geradas pelo R ficam como o
# gerador as escreve (um teste confere que o script as refaz byte a byte).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' 'tools/*.cpp' |
  grep -v '^src/stats/tabelas_valores\.h$' | xargs clang-format -i
