# Avisos e sanitizadores por alvo.
function(tarvik_avisos alvo)
  target_compile_options(${alvo} PRIVATE -Wall -Wextra -pedantic)
  if(TARVIK_SANITIZE)
    target_compile_options(${alvo} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${alvo} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
