// LangManager: the translation table of the run, looked up by English text.
#pragma once

#include "engine/scene/component.h"
#include "platform/locale/language.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Loaded once, when the managers object is created: "FR" for French, "EN" for every other
/// language. A missing key reads as the key itself, which is the English text.
class LangManager : public eng::Component {
public:
    bool forceLanguage = false;
    platform::SystemLanguage languageToForce = platform::SystemLanguage::English;
    /// Logs a warning for each lookup of a missing key.
    bool showMissingTraduction = true;
    platform::SystemLanguage m_localLanguage = platform::SystemLanguage::English;
    using Table = std::map<std::string, std::string, std::less<>>;
    Table m_traductions;

    void awake() override;

    /// The translation of `identifier`, or `identifier` itself when the table has none.
    std::string GetTraduction(const std::string& identifier) const;
    /// Adds the lines of data/lang/<languageFile>; a missing file leaves the table as it is.
    void LoadLanguageFile(const std::string& languageFile);
    /// Adds the lines of a language text: one JSON object per line (LF or CRLF); lines that do
    /// not begin with "{" are ignored, broken ones logged and skipped, duplicates keep the first.
    void LoadLanguageText(std::string_view text, const std::string& sourceName);
    /// Reads a language text into `table` and returns its problems, one per broken line
    /// ("EN: line 12: key: expected a string, got 3"); keys already in the table are skipped
    /// (and listed in `duplicates` when given). Never throws.
    static std::vector<std::string> ReadLanguageText(
        std::string_view text, const std::string& sourceName, Table& table,
        std::vector<std::string>* duplicates = nullptr);
    /// The same from a file; one that cannot be read is the one problem.
    static std::vector<std::string> ReadLanguageFile(
        const std::filesystem::path& file, Table& table,
        std::vector<std::string>* duplicates = nullptr);

    static void describe(eng::TypeInfo<LangManager>& t);
};

}  // namespace fm
