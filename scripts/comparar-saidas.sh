#!/usr/bin/env bash
# Compara, byte a byte, o que dois tarvik-cli escrevem (JSON, saída de erro, código de saída e
# relatórios RTF) para as cinco análises sobre os exemplos, com várias combinações de opções.
# Uso: scripts/comparar-saidas.sh BASE/tarvik-cli NOVO/tarvik-cli
# Cada caso roda num projeto novo, no mesmo caminho para os dois programas.
set -u
base=$1
novo=$2
raiz=$(cd "$(dirname "$0")/.." && pwd)
ex=$raiz/examples
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export TARVIK_HOME=$tmp/home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
mkdir -p "$TARVIK_HOME"

iguais=0
diferentes=0

# preparar PROGRAMA EXEMPLO: projeto novo em $tmp/p com os pontos do exemplo.
preparar() {
    local cli=$1 exemplo=$2
    rm -rf "$tmp/p"
    "$cli" novo-projeto "$tmp/p" >/dev/null 2>&1
    case $exemplo in
    nbr*) "$cli" importar "$tmp/p" distancias --separador ';' "$ex/$exemplo" >/dev/null 2>&1 ;;
    *) "$cli" importar "$tmp/p" coordenadas --separador ';' --estrutura 0 "$ex/$exemplo" >/dev/null 2>&1 ;;
    esac
}

# caso NOME EXEMPLO ARGUMENTOS...: roda "ARGUMENTOS" (com P no lugar da pasta) nos dois programas.
caso() {
    local nome=$1 exemplo=$2
    shift 2
    local lado cli
    for lado in base novo; do
        cli=$base
        [ "$lado" = novo ] && cli=$novo
        preparar "$cli" "$exemplo"
        local args=()
        for a in "$@"; do args+=("${a//@P@/$tmp/p}"); done
        "$cli" "${args[@]}" >"$tmp/$lado.out" 2>"$tmp/$lado.err"
        echo "rc=$?" >>"$tmp/$lado.err"
        if [ -f "$tmp/r.rtf" ]; then mv "$tmp/r.rtf" "$tmp/$lado.rtf"; else : >"$tmp/$lado.rtf"; fi
        # a tabela como ficou no disco
        "$cli" listar "$tmp/p" coordenadas >"$tmp/$lado.tab" 2>&1
        "$cli" listar "$tmp/p" distancias >>"$tmp/$lado.tab" 2>&1
    done
    local k ok=1
    for k in out err rtf tab; do
        cmp -s "$tmp/base.$k" "$tmp/novo.$k" || { ok=0; echo "DIFERENTE ($k): $nome"; }
    done
    if [ $ok = 1 ]; then iguais=$((iguais + 1)); else diferentes=$((diferentes + 1)); fi
}

orto=ortoimagem_1-25000_40pontos.txt
alt=altimetria_equidistancia-5m_30pontos.txt
nbr=nbr13133_1-1000_25distancias.txt
incra=incra_30vertices.txt

opcoes=(
    ""
    "TesteNormalidade=1"
    "TesteNormalidade=2"
    "Metodologia=1"
    "Metodologia=3"
    "TesteNormalidade=1 Metodologia=3 NivelTStudent=3"
    "NivelTStudent=1 NivelQuiQuadrado=5"
    "NivelTStudent=5 EstiloProcessamento=1 ClasseReferenciaEP=1"
    "ConsiderarNormalidade=0 Metodologia=1"
)

for o in "${opcoes[@]}"; do
    extra=()
    for x in $o; do extra+=(--opcao "$x"); done
    for ex1 in $orto $alt; do
        caso "plan $ex1 $o" $ex1 analisar @P@ decreto-planimetria --escala 25000 --area 100 --unidade km2 "${extra[@]}"
        caso "alt $ex1 $o" $ex1 analisar @P@ decreto-altimetria --equidistancia 5 "${extra[@]}"
    done
    caso "plan ha $o" $orto analisar @P@ decreto-planimetria --escala 10000 --area 1.5 --unidade ha "${extra[@]}"
    caso "nbr-plan $o" $nbr analisar @P@ nbr-planimetria --escala 1000 "${extra[@]}"
    caso "nbr-alt $o" $nbr analisar @P@ nbr-altimetria --equidistancia 1 "${extra[@]}"
    caso "incra $o" $incra analisar @P@ incra "${extra[@]}"
    caso "incra orto $o" $orto analisar @P@ incra "${extra[@]}"
    for tipo in simplificado completo; do
        caso "rel $tipo $o" $orto relatorio @P@ --saida "$tmp/r.rtf" --tipo $tipo --produto 'Ortoimagem' \
            --local 'São José' --responsavel 'Ana' --data 12/03/2024 "${extra[@]}" \
            decreto-planimetria:escala=25000,area=100,unidade=km2 decreto-altimetria:equidistancia=5
        caso "rel nbr $tipo $o" $nbr relatorio @P@ --saida "$tmp/r.rtf" --tipo $tipo --produto 'Levantamento' \
            --data 12/03/2024 "${extra[@]}" nbr-planimetria:escala=1000 nbr-altimetria:equidistancia=1
    done
    caso "rel incra $o" $incra relatorio @P@ --saida "$tmp/r.rtf" --produto 'Imóvel' --data 01/02/2024 \
        "${extra[@]}" incra
done

# recusas e erros de uso
caso "sem escala" $orto analisar @P@ decreto-planimetria --area 100
caso "sem area" $orto analisar @P@ decreto-planimetria --escala 25000
caso "escala zero" $orto analisar @P@ decreto-planimetria --escala 0 --area 100
caso "escala texto" $orto analisar @P@ decreto-planimetria --escala abc --area 100
caso "unidade ruim" $orto analisar @P@ decreto-planimetria --escala 25000 --area 100 --unidade acre
caso "unidade m2" $orto analisar @P@ decreto-planimetria --escala 25000 --area 100000000 --unidade m2
caso "opcao alheia" $orto analisar @P@ decreto-altimetria --escala 5
caso "analise ruim" $orto analisar @P@ nenhuma
caso "eq negativa" $nbr analisar @P@ nbr-altimetria --equidistancia -1
caso "nbr vazia" $orto analisar @P@ nbr-planimetria --escala 1000
caso "incra poucos" $nbr analisar @P@ incra
caso "rel param ruim" $orto relatorio @P@ --saida "$tmp/r.rtf" --produto X decreto-planimetria:escala=abc,area=1
caso "rel chave ruim" $orto relatorio @P@ --saida "$tmp/r.rtf" --produto X decreto-planimetria:cor=1
caso "rel incra junto" $orto relatorio @P@ --saida "$tmp/r.rtf" --produto X incra decreto-altimetria:equidistancia=5
caso "rel incra tipo" $incra relatorio @P@ --saida "$tmp/r.rtf" --produto X --tipo completo incra
caso "rel unidade" $orto relatorio @P@ --saida "$tmp/r.rtf" --produto X decreto-planimetria:escala=1,area=1,unidade=x
caso "rel area virgula" $orto relatorio @P@ --saida "$tmp/r.rtf" --produto X decreto-planimetria:escala=25000,area=1,5
caso "ajuda" $orto --help
caso "analisar sem args" $orto analisar
caso "relatorio sem args" $orto relatorio

echo "idênticos: $iguais; diferentes: $diferentes"
[ $diferentes = 0 ]
