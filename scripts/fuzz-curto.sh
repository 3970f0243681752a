#!/usr/bin/env bash
# Compila os alvos de fuzzing com clang e roda cada um por pouco tempo.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${TARVIK_FUZZ_SEGUNDOS:-30}"
CXX=clang++ CC=clang cmake -G Ninja -S "$raiz" -B "$raiz/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVIK_FUZZ=ON -DTARVIK_TESTES=OFF -DTARVIK_BENCH=OFF
alvos=$(cd "$raiz/fuzz" && ls fuzz_*.cpp 2>/dev/null | sed 's/\.cpp$//')
[ -n "$alvos" ] || { echo "nenhum alvo de fuzzing"; exit 0; }
cmake --build "$raiz/build-fuzz" -j "$(nproc)" --target $alvos
for a in $alvos; do
  corpus="$raiz/build-fuzz/corpus_${a#fuzz_}"
  mkdir -p "$corpus"
  semente="$raiz/fuzz/corpus_${a#fuzz_}"
  [ -d "$semente" ] || semente=""
  echo "-- $a por ${segundos}s"
  ASAN_OPTIONS=detect_leaks=0 "$raiz/build-fuzz/fuzz/$a" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$raiz/build-fuzz/" "$corpus" $semente
done
