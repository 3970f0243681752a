#!/usr/bin/env bash
# Imagens das janelas de verdade para o README (docs/imagens/*.png).
# Roda o teste do uso típico (tests/gui_fluxo) numa tela Xvfb com TARVIK_CAPTURAS: o mesmo
# fluxo do teste — projeto novo, importação, opções, planimetria a 1/25000 e relatório —
# grava cada janela com QWidget::grab(). Uso: scripts/capturas.sh [pasta de compilação]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build-e2e}"
destino="$raiz/docs/imagens"

if [ ! -f "$build/build.ninja" ]; then
  cmake -G Ninja -S "$raiz" -B "$build"
fi
ninja -C "$build" teste_gui_fluxo

mkdir -p "$destino"
temporaria="$(mktemp -d)"
trap 'rm -rf "$temporaria"' EXIT

# Plataforma da tela (xcb), não a sem tela dos testes; fontes e estilo como no programa.
TARVIK_CAPTURAS="$temporaria" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/tests/teste_gui_fluxo" --gtest_filter='Fluxo.DecretoPlanimetriaDoProjetoNovoAoRelatorio'

# Imagens pequenas: paleta de 256 cores sem pontilhado quando o imagemagick existe (as janelas têm poucas cores).
for f in "$temporaria"/*.png; do
  nome="$(basename "$f")"
  if command -v convert >/dev/null; then
    convert "$f" -strip +dither -colors 256 "PNG8:$destino/$nome"
  else
    cp "$f" "$destino/$nome"
  fi
  tamanho=$(stat -c %s "$destino/$nome")
  echo "$destino/$nome: $((tamanho / 1024)) KB"
  if [ "$tamanho" -gt $((150 * 1024)) ]; then
    echo "imagem maior que 150 KB: $nome" >&2
    exit 1
  fi
done
