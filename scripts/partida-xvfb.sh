#!/usr/bin/env bash
# Inicia o Tarvik numa tela Xvfb com pasta de instalação nova, confere que fica de pé,
# mostra a janela principal e cria os arquivos da pasta de instalação; depois o fecha.
set -euo pipefail
exe="$1"
casa="$(mktemp -d)"
export TARVIK_HOME="$casa/Tarvik"
log="$casa/saida.txt"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$0" >"$1" 2>&1 & p=$!
  for i in $(seq 1 40); do
    sleep 0.5
    if xwininfo -root -tree 2>/dev/null | grep -q "Tarvik - Avaliação da Acurácia Posicional"; then break; fi
  done
  sleep 1
  kill -0 $p || { echo "o Tarvik terminou cedo"; exit 1; }
  xwininfo -root -tree | grep -q "Tarvik - Avaliação da Acurácia Posicional" || { echo "janela principal não apareceu"; kill $p; exit 1; }
  kill $p; wait $p || true
' "$exe" "$log"
for f in dadospec.DB dadospec.PX dadosnbr.DB dadosnbr.PX apelidos.ini; do
  [ -f "$TARVIK_HOME/$f" ] || { echo "faltou $TARVIK_HOME/$f"; exit 1; }
done
if grep -v -E '^$' "$log" | grep -q .; then
  echo "o Tarvik escreveu na saída:"; cat "$log"; exit 1
fi
echo "Partida sob Xvfb: ok"
rm -rf "$casa"
