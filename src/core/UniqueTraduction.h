// UniqueTraduction: one line of a language file, a key and its translation.
#pragma once

#include <string>

namespace fm {

struct UniqueTraduction {
    std::string key;
    std::string traduction;

    template <class Self, class V>
    static void members(Self& s, V& v) {
        v("key", s.key);
        v("traduction", s.traduction);
    }
};

}  // namespace fm
