#!/bin/sh
# Gera examples/exemplos.gpkg a partir dos exemplos de coordenadas de examples/ (texto
# Windows-1252, ponto e vírgula, vírgula decimal): uma camada de pontos por exemplo, no
# SIRGAS 2000 / UTM 23S (EPSG:31983), cada ponto na posição de referência. Precisa só do
# ogr2ogr (gdal-bin) e do iconv; a data fixa deixa o arquivo igual a cada geração.
set -eu

raiz=$(cd "$(dirname "$0")/.." && pwd)
saida="$raiz/examples/exemplos.gpkg"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

primeira=1
for par in ortoimagem:ortoimagem_1-25000_40pontos \
           altimetria:altimetria_equidistancia-5m_30pontos \
           incra:incra_30vertices; do
    camada=${par%%:*}
    arquivo=${par#*:}
    # Cabeçalho com os nomes dos campos; vírgula decimal vira ponto (só entre algarismos).
    {
        echo "ponto;descricao;e_teste;n_teste;h_teste;e_ref;n_ref;h_ref"
        iconv -f CP1252 -t UTF-8 "$raiz/examples/$arquivo.txt" | tr -d '\r' | sed -E 's/([0-9]),([0-9])/\1.\2/g'
    } > "$tmp/$camada.csv"
    cat > "$tmp/$camada.vrt" <<VRT
<OGRVRTDataSource>
  <OGRVRTLayer name="$camada">
    <SrcDataSource>$tmp/$camada.csv</SrcDataSource>
    <SrcLayer>$camada</SrcLayer>
    <GeometryType>wkbPoint25D</GeometryType>
    <LayerSRS>EPSG:31983</LayerSRS>
    <GeometryField encoding="PointFromColumns" x="e_ref" y="n_ref" z="h_ref"/>
    <Field name="ponto" type="String"/>
    <Field name="descricao" type="String"/>
    <Field name="e_teste" type="Real"/>
    <Field name="n_teste" type="Real"/>
    <Field name="h_teste" type="Real"/>
    <Field name="e_ref" type="Real"/>
    <Field name="n_ref" type="Real"/>
    <Field name="h_ref" type="Real"/>
  </OGRVRTLayer>
</OGRVRTDataSource>
VRT
    if [ "$primeira" = 1 ]; then
        modo="-f GPKG"
        primeira=0
    else
        modo="-update"
    fi
    # shellcheck disable=SC2086
    ogr2ogr --config OGR_CURRENT_DATE 2024-01-01T00:00:00Z $modo -nln "$camada" \
        -lco IDENTIFIER="$camada" "$tmp/exemplos.gpkg" "$tmp/$camada.vrt"
done

mv "$tmp/exemplos.gpkg" "$saida"
echo "$saida"
