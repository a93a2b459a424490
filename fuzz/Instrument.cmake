# Fuzz build flags: every library gets coverage hooks and the sanitizers; fuzz/ links libFuzzer.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "FM_FUZZ needs clang: CC=clang CXX=clang++ (or the fuzz preset)")
endif()
# -fno-sanitize=function: clang 14 cannot assemble that check for inline functions kept in
# their own sections ("Cannot represent a difference across sections").
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                    -Wno-unknown-warning-option)
add_link_options(-fsanitize=address,undefined)
