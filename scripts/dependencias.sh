#!/usr/bin/env bash
# Instala os pacotes Debian/Ubuntu de que o Tarvik precisa para compilar, rodar e testar.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake ninja-build pkg-config git ca-certificates \
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev \
  libgtest-dev libbenchmark-dev pxlib-dev libnanoflann-dev \
  r-base-core xvfb xauth fonts-dejavu-core \
  libgdal-dev gdal-bin proj-bin qt6-translations-l10n qt6-svg-dev dpkg-dev \
  clang clang-format libclang-rt-14-dev \
  libreoffice-writer-nogui poppler-utils imagemagick x11-utils
