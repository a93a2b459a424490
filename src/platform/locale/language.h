// SystemLanguage: the user's language, from the locale or the --lang option.
#pragma once

#include <string_view>

namespace fm::platform {

/// Languages the locale can name; the game has texts for English and French only.
enum class SystemLanguage {
    English,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Dutch,
    Russian,
    Japanese,
    Chinese,
    Unknown
};

/// Scene names of the values, in value order.
inline constexpr const char* kSystemLanguageNames[] = {
    "English", "French",  "German",   "Spanish", "Italian", "Portuguese",
    "Dutch",   "Russian", "Japanese", "Chinese", "Unknown"};

/// "fr", "fr_FR.UTF-8", "de-DE"... to a language; "C", "POSIX" and "" give English.
SystemLanguage languageFromCode(std::string_view code);

/// `override` (the --lang option) when not empty, else the first of LC_ALL, LC_MESSAGES and
/// LANG that is set.
SystemLanguage systemLanguage(std::string_view override = {});

}  // namespace fm::platform
