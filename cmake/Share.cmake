# Arquivos instalados ao lado do programa (ajuda, documentos, lançadores do R).
# São copiados para build/share para que o programa os ache também na árvore de compilação.
file(GLOB_RECURSE TARVIK_SHARE CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/share ${CMAKE_SOURCE_DIR}/share/*)
set(_saidas)
foreach(f IN LISTS TARVIK_SHARE)
  if(f MATCHES "\\.qrc$" OR f MATCHES "^fontes/")
    continue()
  endif()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/share/${f} ${CMAKE_BINARY_DIR}/share/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/share/${f})
  list(APPEND _saidas ${CMAKE_BINARY_DIR}/share/${f})
endforeach()
add_custom_target(tarvik_share ALL DEPENDS ${_saidas})
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/ DESTINATION share/tarvik USE_SOURCE_PERMISSIONS)

# Documentos PDF gerados na compilação a partir das fontes HTML de share/fontes.
add_executable(gerar_pdf ${CMAKE_SOURCE_DIR}/tools/gerar_pdf.cpp)
target_link_libraries(gerar_pdf PRIVATE Qt6::Gui)
set(_pdfs)
foreach(par IN ITEMS "metodologia_dalvek_2016|Referência Teórica - Tarvik" "Tarvik_termo_uso|Termo de Uso - Tarvik")
  string(REPLACE "|" ";" par "${par}")
  list(GET par 0 nome)
  list(GET par 1 titulo)
  set(fonte ${CMAKE_SOURCE_DIR}/share/fontes/${nome}.html)
  if(EXISTS ${fonte})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/share/doc/${nome}.pdf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/doc
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:gerar_pdf> ${fonte} ${CMAKE_BINARY_DIR}/share/doc/${nome}.pdf "${titulo}"
      DEPENDS gerar_pdf ${fonte}
      COMMENT "Gerando ${nome}.pdf")
    list(APPEND _pdfs ${CMAKE_BINARY_DIR}/share/doc/${nome}.pdf)
  endif()
endforeach()
add_custom_target(tarvik_documentos ALL DEPENDS ${_pdfs})
add_dependencies(tarvik_share tarvik_documentos)
