// Fuzz target: a language file's text read line by line into the translation table.
#include "fuzz_support.h"

#include "core/LangManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fm::LangManager lang;
    lang.LoadLanguageText(fuzz::text(data, size), "fuzz.txt");
    if (!lang.m_traductions.empty()) lang.GetTraduction(lang.m_traductions.begin()->first);
    return 0;
}
