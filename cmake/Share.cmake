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
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/ DESTINATION share/tarvik)
