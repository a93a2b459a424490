/*
 * Turns text holding one JSON record per line into a map from key to translation, and answers
 * lookups from it. awake picks the language and starts the chain: read the file, parse its lines,
 * log what was wrong. The static readers only parse and return problems, so a caller can fill a
 * table of its own without logging. A lookup made before awake finds an empty table and returns
 * its identifier.
 */
#include "core/LangManager.h"

#include "base/log.h"
#include "base/read_context.h"
#include "core/CoreServices.h"
#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/RecordJson.h"
#include "core/UniqueTraduction.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

using platform::SystemLanguage;

void LangManager::awake() {
    // A forced language wins outright, and the services are then not asked at all.
    m_localLanguage = forceLanguage ? languageToForce : CoreServices::of(world()).language();
    LoadLanguageFile(m_localLanguage == SystemLanguage::French ? "FR" : "EN");
}

void LangManager::LoadLanguageFile(const std::string& languageFile) {
    auto path = world().dataDir() / "lang" / languageFile;
    std::string text;
    eng::ReadContext ctx(path.string());
    if (!ctx.readFile(path, text)) {
        eng::log::warn("language file {} cannot be read; texts show their English keys",
                       path.string());
        return;
    }
    LoadLanguageText(text, path.string());
}

std::vector<std::string> LangManager::ReadLanguageFile(const std::filesystem::path& file,
                                                       Table& table,
                                                       std::vector<std::string>* duplicates) {
    eng::ReadContext ctx(file.string());
    std::string text;
    // A failed read returns before parsing, so the table keeps its entries.
    if (!ctx.readFile(file, text)) return ctx.errors();
    return ReadLanguageText(text, file.string(), table, duplicates);
}

std::vector<std::string> LangManager::ReadLanguageText(std::string_view text,
                                                       const std::string& sourceName, Table& table,
                                                       std::vector<std::string>* duplicates) {
    std::vector<std::string> problems;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
    int lineNo = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that is left, so that
        // line is read too.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before any line is skipped, so the number in a message matches the line in the
        // file.
        ++lineNo;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.starts_with('{')) continue;
        // A fresh context per line keeps one broken record from marking the following ones as bad.
        eng::ReadContext ctx(sourceName + ": line " + std::to_string(lineNo));
        UniqueTraduction t;
        RecordReader reader(line, ctx);
        if (reader.ok()) UniqueTraduction::members(t, reader);
        // Checked only while the reader is still ok, so a record that already failed gets no
        // second message about its key.
        if (reader.ok() && t.key.empty()) ctx.error("no \"key\" text");
        if (!ctx.ok()) {
            problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
            continue;
        }
        // Compared with the whole table, so keys from an earlier load count as duplicates just
        // like keys from earlier lines.
        if (table.contains(t.key)) {
            if (duplicates) duplicates->push_back(t.key);
            continue;
        }
        table.emplace(std::move(t.key), std::move(t.traduction));
    }
    return problems;
}

void LangManager::LoadLanguageText(std::string_view text, const std::string& sourceName) {
    std::vector<std::string> duplicates;
    // The call finishes before the loop body first runs, so duplicates is complete by the time the
    // second loop reads it.
    for (const std::string& p : ReadLanguageText(text, sourceName, m_traductions, &duplicates))
        eng::log::warn("{}; line skipped", p);
    for (const std::string& key : duplicates)
        eng::log::warn("Attention, doublon : {}", key);
}

std::string LangManager::GetTraduction(const std::string& identifier) const {
    auto it = m_traductions.find(identifier);
    if (it != m_traductions.end()) return it->second;
    // The warning goes through the GameManager, so its enableDebugLog switch can silence it as
    // well.
    if (showMissingTraduction) {
        std::string msg = "Traduction not found for : '" + identifier + "'";
        ManagersRefs* refs = ManagersRefs::instance(world());
        if (GameManager* gm = refs ? refs->gameManager.get() : nullptr) gm->LogWarn(name(), msg);
    }
    return identifier;
}

void LangManager::describe(eng::TypeInfo<LangManager>& t) {
    using platform::kSystemLanguageNames;
    // The names are picked by index, so a name added to the array must also be added here to reach
    // the field.
    auto names = {kSystemLanguageNames[0], kSystemLanguageNames[1], kSystemLanguageNames[2],
                  kSystemLanguageNames[3], kSystemLanguageNames[4], kSystemLanguageNames[5],
                  kSystemLanguageNames[6], kSystemLanguageNames[7], kSystemLanguageNames[8],
                  kSystemLanguageNames[9], kSystemLanguageNames[10]};
    t.field("forceLanguage", &LangManager::forceLanguage)
        .field("languageToForce", &LangManager::languageToForce, names)
        .field("showMissingTraduction", &LangManager::showMissingTraduction)
        .priority(-800);
}

}  // namespace fm
