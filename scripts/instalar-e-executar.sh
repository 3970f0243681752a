#!/usr/bin/env bash
# Instala as dependências, compila e inicia o Tarvik.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/dependencias.sh"
cmake -G Ninja -S "$raiz" -B "$raiz/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$raiz/build" --target tarvik tarvik-cli tarvik_share
exec "$raiz/build/tarvik" "$@"
