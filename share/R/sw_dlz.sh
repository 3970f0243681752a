#!/bin/sh
# Roda o R em lote sobre sw_dlz.r e grava a transcrição em sw_dlz.Rout, na pasta deste arquivo.
# exec: o R substitui o shell, e encerrar o processo encerra o R (nada fica órfão).
case "$0" in */*) cd "${0%/*}" || exit 1 ;; esac
LC_ALL=C.UTF-8 LANGUAGE=en exec Rscript --vanilla sw_dlz.r > sw_dlz.Rout 2>&1
