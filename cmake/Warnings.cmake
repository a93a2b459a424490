# Project-wide compile flags: warnings, optional sanitizers.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# g++ 12 reports false -Wrestrict hits inside std::string's operator+ at -O3 (GCC bug 105329).
add_compile_options(-Wno-restrict)
if(FM_WERROR)
  add_compile_options(-Werror)
endif()
if(FM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
