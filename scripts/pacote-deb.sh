#!/usr/bin/env bash
# Gera o pacote Debian a partir de uma pasta de compilação, confere o que ele declara e
# traz, extrai-o numa raiz de rascunho e roda o tarvik-cli instalado num exemplo.
# Uso: scripts/pacote-deb.sh [pasta-de-compilação]   (padrão: build)
set -euo pipefail
raiz_fontes="$(cd "$(dirname "$0")/.." && pwd)"
compilacao="$(cd "${1:-$raiz_fontes/build}" && pwd)"
rascunho="$(mktemp -d)"
trap 'rm -rf "$rascunho"' EXIT

(cd "$compilacao" && cpack -G DEB -B "$compilacao/pacote" >/dev/null)
versao="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$compilacao/CMakeCache.txt")"
pacote="$compilacao/pacote/tarvik_${versao}_$(dpkg --print-architecture).deb"
[ -f "$pacote" ] || { echo "pacote não gerado: $pacote"; exit 1; }

# Dependências declaradas: Qt 6, pxlib, GDAL e a fonte; o R e as traduções recomendados.
depende="$(dpkg-deb -f "$pacote" Depends)"
recomenda="$(dpkg-deb -f "$pacote" Recommends)"
for d in libqt6widgets6 libqt6charts6 libqt6printsupport6 pxlib1 libgdal fonts-dejavu-core; do
  grep -q "$d" <<<"$depende" || { echo "o pacote não depende de $d: $depende"; exit 1; }
done
for r in r-base-core qt6-translations-l10n; do
  grep -q "$r" <<<"$recomenda" || { echo "o pacote não recomenda $r: $recomenda"; exit 1; }
done

# Conteúdo: programas, entrada da área de trabalho, ícone, ajuda, documentos e lançadores do R.
dpkg -x "$pacote" "$rascunho/raiz"
for f in usr/bin/tarvik usr/bin/tarvik-cli usr/share/applications/tarvik.desktop \
         usr/share/icons/hicolor/32x32/apps/tarvik.png usr/share/tarvik/ajuda/index.html \
         usr/share/tarvik/doc/metodologia_dalvek_2016.pdf usr/share/tarvik/doc/Tarvik_termo_uso.pdf \
         usr/share/tarvik/R/sw_dl.sh usr/share/tarvik/R/sw_dlz.sh usr/share/tarvik/R/sw_incra.sh \
         usr/share/doc/tarvik/README.md; do
  [ -e "$rascunho/raiz/$f" ] || { echo "pacote sem $f"; exit 1; }
done
[ -x "$rascunho/raiz/usr/share/tarvik/R/sw_dl.sh" ] || { echo "lançador do R sem permissão de execução"; exit 1; }

# O programa instalado acha os seus arquivos ao lado dele (../share/tarvik) e analisa o exemplo.
cli="$rascunho/raiz/usr/bin/tarvik-cli"
export TARVIK_HOME="$rascunho/casa/Tarvik"
"$cli" novo-projeto "$rascunho/projeto" >/dev/null
"$cli" importar "$rascunho/projeto" coordenadas --separador ';' --estrutura 0 \
  "$raiz_fontes/examples/ortoimagem_1-25000_40pontos.txt" >/dev/null
"$cli" analisar "$rascunho/projeto" decreto-planimetria --escala 25000 --area 100 --unidade km2 \
  --opcao TesteNormalidade=1 >"$rascunho/analise.json"
grep -q '"ResultadoAcuracia": "Produto Não Acurado"' "$rascunho/analise.json" \
  || { echo "veredito inesperado do programa instalado"; exit 1; }
[ -e "$TARVIK_HOME/ajuda/index.html" ] && [ -x "$TARVIK_HOME/R/sw_dl.sh" ] \
  || { echo "a pasta de instalação não recebeu a ajuda e os lançadores"; exit 1; }
cmp -s "$rascunho/raiz/usr/share/tarvik/ajuda/index.html" "$TARVIK_HOME/ajuda/index.html" \
  || { echo "a ajuda copiada não é a do pacote"; exit 1; }

# O mesmo resultado da compilação de onde o pacote saiu.
export TARVIK_HOME="$rascunho/casa2/Tarvik"
"$compilacao/tarvik-cli" novo-projeto "$rascunho/projeto2" >/dev/null
"$compilacao/tarvik-cli" importar "$rascunho/projeto2" coordenadas --separador ';' --estrutura 0 \
  "$raiz_fontes/examples/ortoimagem_1-25000_40pontos.txt" >/dev/null
"$compilacao/tarvik-cli" analisar "$rascunho/projeto2" decreto-planimetria --escala 25000 --area 100 --unidade km2 \
  --opcao TesteNormalidade=1 >"$rascunho/analise2.json"
cmp -s "$rascunho/analise.json" "$rascunho/analise2.json" \
  || { echo "o programa instalado não dá o resultado da compilação"; exit 1; }
echo "Pacote $(basename "$pacote"): ok"
