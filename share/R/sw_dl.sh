#!/bin/sh
# Roda o R em lote sobre sw_dl.r e grava a transcrição em sw_dl.Rout, na pasta deste arquivo.
# exec: o R substitui o shell, e encerrar o processo encerra o R (nada fica órfão).
case "$0" in */*) cd "${0%/*}" || exit 1 ;; esac
LC_ALL=C.UTF-8 LANGUAGE=en exec Rscript --vanilla sw_dl.r > sw_dl.Rout 2>&1
