#!/usr/bin/env bash
# Instala a compilação num prefixo temporário e confere que o programa instalado acha os
# seus arquivos (ajuda, documentos, lançadores do R) e prepara uma pasta de instalação nova.
set -euo pipefail
compilacao="$1"
prefixo="$(mktemp -d)"
trap 'rm -rf "$prefixo"' EXIT
cmake --install "$compilacao" --prefix "$prefixo" >/dev/null
for f in bin/tarvik bin/tarvik-cli share/applications/tarvik.desktop share/icons/hicolor/32x32/apps/tarvik.png \
         share/tarvik/ajuda/index.html share/tarvik/doc/metodologia_dalvek_2016.pdf \
         share/tarvik/doc/Tarvik_termo_uso.pdf share/tarvik/R/sw_dl.sh share/tarvik/R/sw_dlz.sh share/tarvik/R/sw_incra.sh; do
  [ -e "$prefixo/$f" ] || { echo "instalação sem $f"; exit 1; }
done
grep -q '^Categories=.*Science;Geography;' "$prefixo/share/applications/tarvik.desktop"
export TARVIK_HOME="$prefixo/casa/Tarvik"
"$prefixo/bin/tarvik-cli" novo-projeto "$prefixo/projeto"
for f in ajuda/index.html doc/metodologia_dalvek_2016.pdf doc/Tarvik_termo_uso.pdf R/sw_dl.sh R/sw_dlz.sh R/sw_incra.sh \
         dadospec.DB dadospec.PX dadosnbr.DB dadosnbr.PX apelidos.ini; do
  [ -e "$TARVIK_HOME/$f" ] || { echo "pasta de instalação sem $f"; exit 1; }
done
[ -x "$TARVIK_HOME/R/sw_dl.sh" ] || { echo "lançador do R sem permissão de execução"; exit 1; }
echo "Instalação em prefixo: ok"
