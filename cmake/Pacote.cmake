# Pacote Debian do programa instalado: "cpack -G DEB" na pasta de compilação gera
# tarvik_<versão>_<arquitetura>.deb com as regras de instalação acima (programas, entrada
# da área de trabalho, ícone, ajuda, documentos e lançadores do R).
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/tarvik)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tarvik")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_CONTACT "Tarvik <contato@tarvik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Avaliação estatística da acurácia posicional de mapas e levantamentos")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Avaliação estatística da acurácia posicional de mapas e levantamentos\n\
Compara pontos medidos no produto e numa referência mais precisa e classifica o\n\
produto pelo Decreto 89.817 (ET-CQDG), pela NBR 13.133 e pelas tolerâncias do INCRA,\n\
com relatórios RTF, gráficos das discrepâncias e cálculo de tamanho de amostra.\n\
Inclui o programa com janelas (tarvik) e a linha de comando (tarvik-cli).")
# As bibliotecas (Qt 6, pxlib, GDAL) saem das próprias dependências dos executáveis.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sem fonte instalada o Qt desenha caixas no lugar das letras.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# pxlib e GDAL também, pelo nome do pacote que traz a biblioteca usada na compilação
# (nem todo executável chama as duas, e o ligador só guarda as que são chamadas).
find_program(TARVIK_DPKG_QUERY dpkg-query)
foreach(_lib IN LISTS PXLIB_LINK_LIBRARIES GDAL_LINK_LIBRARIES)
  if(NOT TARVIK_DPKG_QUERY OR NOT _lib MATCHES "/lib(px|gdal)\\.so$")
    continue()
  endif()
  get_filename_component(_real "${_lib}" REALPATH)
  execute_process(COMMAND ${TARVIK_DPKG_QUERY} -S "${_real}" OUTPUT_VARIABLE _dono
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _r)
  if(_r EQUAL 0 AND _dono MATCHES "^([^:, ]+)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
  endif()
endforeach()
# O R faz o Shapiro-Wilk (sem ele, o Jarque-Bera continua); as traduções do Qt põem os
# diálogos padrão em português.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "r-base-core, qt6-translations-l10n")

include(CPack)
