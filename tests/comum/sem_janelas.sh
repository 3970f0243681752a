#!/bin/sh
# Confere que um executável de testes de lógica não depende de Qt Gui, Widgets, Charts nem
# PrintSupport: nem diretamente nem por outra biblioteca (ldd mostra a árvore inteira).
set -u
exe="$1"
deps=$(ldd "$exe") || { echo "ldd falhou em $exe"; exit 1; }
# Sem o Qt Core na lista, a leitura das dependências não diz nada.
echo "$deps" | grep -q 'libQt6Core\.so' || { echo "libQt6Core não aparece em ldd $exe"; exit 1; }
proibidas=$(echo "$deps" | grep -E 'libQt6(Gui|Widgets|Charts|PrintSupport|OpenGL|OpenGLWidgets)\.so')
if [ -n "$proibidas" ]; then
  echo "$exe depende de bibliotecas de janelas:"
  echo "$proibidas"
  exit 1
fi
echo "$exe: só Qt Core"
