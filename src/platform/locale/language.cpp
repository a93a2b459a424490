/*
 * Maps a locale string to a language by its leading letters alone. systemLanguage() chooses the
 * string, and languageFromCode() lowercases it and looks it up in a fixed table.
 */
#include "platform/locale/language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace fm::platform {

SystemLanguage languageFromCode(std::string_view code) {
    std::string lang;
    // The region and encoding fall away at the first non-letter: "fr_FR.UTF-8" gives "fr" and
    // "C.UTF-8" gives "c". A longer code such as "fra" stays whole, matches no entry and gives
    // Unknown.
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Pair {
        const char* code;
        SystemLanguage lang;
    };
    static constexpr Pair kCodes[] = {
        {"en", SystemLanguage::English},  {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian},  {"pt", SystemLanguage::Portuguese},
        {"nl", SystemLanguage::Dutch},    {"ru", SystemLanguage::Russian},
        {"ja", SystemLanguage::Japanese}, {"zh", SystemLanguage::Chinese},
        {"c", SystemLanguage::English},   {"posix", SystemLanguage::English},
        {"", SystemLanguage::English}};
    for (const Pair& p : kCodes)
        if (lang == p.code) return p.lang;
    return SystemLanguage::Unknown;
}

SystemLanguage systemLanguage(std::string_view override) {
    if (!override.empty()) return languageFromCode(override);
    // An empty variable counts as unset. The first non-empty one decides, even when its code turns
    // out to be Unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return languageFromCode(v);
    return SystemLanguage::English;
}

}  // namespace fm::platform
