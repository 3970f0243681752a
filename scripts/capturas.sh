#!/usr/bin/env bash
# Imagens das janelas de verdade para o README (docs/imagens/*.png).
# Roda o teste do uso típico (tests/gui_fluxo) numa tela Xvfb com TARVIK_CAPTURAS: o mesmo
# fluxo do teste — projeto novo, importação, opções, planimetria a 1/25000 e relatório —
# grava cada janela com QWidget::grab(). Depois o teste dos tamanhos (tests/gui_janelas_tamanho)
# grava cada janela e cada página numa tela pequena e numa grande, em
# docs/imagens/1024x600/ e docs/imagens/1600x1000/. Uso: scripts/capturas.sh [pasta de compilação]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build-e2e}"
destino="$raiz/docs/imagens"

if [ ! -f "$build/build.ninja" ]; then
  cmake -G Ninja -S "$raiz" -B "$build"
fi
ninja -C "$build" teste_gui_fluxo teste_gui_janelas_tamanho

mkdir -p "$destino"
temporaria="$(mktemp -d)"
trap 'rm -rf "$temporaria"' EXIT

# Plataforma da tela (xcb), não a sem tela dos testes; fontes e estilo como no programa.
TARVIK_CAPTURAS="$temporaria" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/teste_gui_fluxo" --gtest_filter='Fluxo.DecretoPlanimetriaDoProjetoNovoAoRelatorio'

# Todas as janelas e páginas nos dois tamanhos; a tela cabe o maior deles.
TARVIK_CAPTURAS="$temporaria/telas" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" \
  "$build/tests/teste_gui_janelas_tamanho"

# Imagens pequenas: paleta de 256 cores sem pontilhado quando o imagemagick existe (as janelas têm poucas cores).
reduzir() { # origem destino
  if command -v convert >/dev/null; then
    convert "$1" -strip +dither -colors 256 "PNG8:$2"
  else
    cp "$1" "$2"
  fi
  local tamanho
  tamanho=$(stat -c %s "$2")
  echo "$2: $((tamanho / 1024)) KB"
  if [ "$tamanho" -gt $((150 * 1024)) ]; then
    echo "imagem maior que 150 KB: $2" >&2
    exit 1
  fi
}
for f in "$temporaria"/*.png; do
  reduzir "$f" "$destino/$(basename "$f")"
done
for tela in 1024x600 1600x1000; do
  rm -rf "${destino:?}/$tela"
  mkdir -p "$destino/$tela"
  for f in "$temporaria/telas/$tela"/*.png; do
    reduzir "$f" "$destino/$tela/$(basename "$f")"
  done
done
