#!/usr/bin/env bash
# Instala as dependências, compila e roda todos os testes: a compilação normal, o disco cheio
# de verdade (tmpfs, quando dá para montar), a com AddressSanitizer/UBSan, rodadas curtas dos
# alvos de fuzzing e a partida sob Xvfb.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
[ "${TARVIK_SEM_DEPENDENCIAS:-0}" = 1 ] || bash "$raiz/scripts/dependencias.sh"

export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
nucleos="$(nproc)"

echo "== Compilação normal"
cmake -G Ninja -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$raiz/build" -j "$nucleos"
(cd "$raiz/build" && ctest --output-on-failure -j "$nucleos" --timeout 600)

echo "== Disco cheio"
bash "$raiz/scripts/disco-cheio.sh" "$raiz/build"

echo "== Compilação com sanitizadores"
cmake -G Ninja -S "$raiz" -B "$raiz/build-san" -DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON -DTARVIK_BENCH=OFF
cmake --build "$raiz/build-san" -j "$nucleos"
(cd "$raiz/build-san" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$nucleos" --timeout 900)

echo "== Fuzzing curto"
bash "$raiz/scripts/fuzz-curto.sh"

echo "== Instalação num prefixo"
bash "$raiz/scripts/instalacao-prefixo.sh" "$raiz/build"

echo "== Pacote Debian"
bash "$raiz/scripts/pacote-deb.sh" "$raiz/build"

echo "== Partida sob Xvfb"
bash "$raiz/scripts/partida-xvfb.sh" "$raiz/build/tarvik"
echo "Todos os testes passaram."
