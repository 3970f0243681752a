#!/usr/bin/env bash
# Disco cheio de verdade: um tmpfs de 1 MB enchido até o fim recebe a exportação, o relatório,
# a imagem do gráfico e a gravação de uma tabela. Cada comando tem de sair com 1 e a mensagem
# "não há espaço no disco", e o arquivo que já existia tem de ficar byte a byte como estava.
# Uso: scripts/disco-cheio.sh PASTA_DA_COMPILACAO
# Sem permissão para montar (não é root, contêiner sem privilégio) o teste é pulado.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?informe a pasta da compilação}" && pwd)"
cli="$build/tarvik-cli"
[ -x "$cli" ] || { echo "tarvik-cli não encontrado em $build" >&2; exit 2; }

tmp="$(mktemp -d)"
disco="$tmp/disco"
mkdir -p "$disco"
montado=0
limpar() {
    if [ "$montado" = 1 ]; then umount "$disco" 2>/dev/null || umount -l "$disco" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap limpar EXIT

if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=1m tmpfs "$disco" 2>/dev/null; then
    echo "Disco cheio: pulado (não foi possível montar um tmpfs)"
    exit 0
fi
montado=1

export TARVIK_HOME="$tmp/home"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$tmp/xdg}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

falhas=0
falhar() { echo "FALHOU: $*" >&2; falhas=$((falhas + 1)); }

# Projeto no disco normal e outro dentro do tmpfs, os dois com os 40 pontos do exemplo.
exemplo="$raiz/examples/ortoimagem_1-25000_40pontos.txt"
normal="$tmp/projeto"
cheio="$disco/projeto"
for p in "$normal" "$cheio"; do
    "$cli" novo-projeto "$p" >/dev/null
    "$cli" importar "$p" coordenadas --separador ';' --estrutura 0 "$exemplo" >/dev/null
done
"$cli" analisar "$normal" decreto-planimetria --escala 25000 --area 100 --unidade km2 >/dev/null

# Saídas que já existem, e as cópias para comparar depois.
mkdir -p "$tmp/copias"
for f in saida.txt relatorio.rtf grafico.jpg; do
    printf 'conteúdo anterior de %s\n' "$f" >"$disco/$f"
    cp "$disco/$f" "$tmp/copias/$f"
done
cp "$cheio/dadospec.DB" "$tmp/copias/dadospec.DB"
cp "$cheio/dadospec.PX" "$tmp/copias/dadospec.PX"

# Enche o disco até o último bloco.
dd if=/dev/zero of="$disco/enchimento" bs=4096 status=none 2>/dev/null || true
head -c 100000 /dev/zero >>"$disco/enchimento" 2>/dev/null || true

conferir() {
    local nome="$1" arquivo="$2" copia="$3"
    shift 3
    local codigo=0
    "$@" >"$tmp/saida" 2>"$tmp/erro" || codigo=$?
    if [ "$codigo" != 1 ]; then
        falhar "$nome: saiu com $codigo (esperado 1); saída: $(cat "$tmp/saida") $(cat "$tmp/erro")"
    fi
    if ! grep -q "não há espaço no disco" "$tmp/erro"; then
        falhar "$nome: a mensagem não diz 'não há espaço no disco': $(cat "$tmp/erro")"
    fi
    if ! cmp -s "$arquivo" "$copia"; then
        falhar "$nome: $arquivo foi alterado"
    fi
    echo "Disco cheio: $nome: $(tr '\n' ' ' <"$tmp/erro")"
}

conferir exportar "$disco/saida.txt" "$tmp/copias/saida.txt" \
    "$cli" exportar "$normal" coordenadas "$disco/saida.txt" --colunas todas
conferir relatorio "$disco/relatorio.rtf" "$tmp/copias/relatorio.rtf" \
    "$cli" relatorio "$normal" --saida "$disco/relatorio.rtf" --produto Carta decreto-planimetria:escala=25000,area=100,unidade=km2
conferir grafico "$disco/grafico.jpg" "$tmp/copias/grafico.jpg" \
    "$cli" grafico "$normal" decreto-planimetria --saida "$disco/grafico.jpg"
conferir definir "$cheio/dadospec.DB" "$tmp/copias/dadospec.DB" \
    "$cli" definir "$cheio" coordenadas P41 E_Imagem=355000,12
cmp -s "$cheio/dadospec.PX" "$tmp/copias/dadospec.PX" || falhar "definir: o índice dadospec.PX foi alterado"

# Nenhum temporário deixado para trás.
restos="$(find "$disco" \( -name '*.tarvik*' -o -name '*.tmp' \) ! -name '.tarvik-trava' | head -5)"
[ -z "$restos" ] || falhar "temporários deixados no disco: $restos"

if [ "$falhas" != 0 ]; then
    echo "Disco cheio: $falhas falha(s)" >&2
    exit 1
fi
echo "Disco cheio: tudo recusado com a mensagem certa e os arquivos antigos intactos."
