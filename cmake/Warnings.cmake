# Project-wide compile flags: warnings, optional sanitizers.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# g++ 12 reports false -Wrestrict hits inside std::string's operator+ at -O3 (GCC bug 105329).
add_compile_options(-Wno-restrict)
if(FM_WERROR)
  add_compile_options(-Werror)
endif()
if(FM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Line tables are all a sanitizer report needs; full debug info made the sanitized build of
  # every test program some 12 GB and its links the slowest steps.
  add_compile_options(-g1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(FM_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a unity batch g++ reads every source after the first as a header, and so warns of each
  # file-local type held by a class or a coroutine frame; builds one source at a time keep it.
  add_compile_options(-Wno-subobject-linkage)
endif()
