#include "core/LangManager.h"

#include "base/log.h"
#include "core/CoreServices.h"
#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/RecordJson.h"
#include "core/UniqueTraduction.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <fstream>
#include <iterator>

namespace fm {

using platform::SystemLanguage;

void LangManager::awake() {
    m_localLanguage = forceLanguage ? languageToForce : CoreServices::of(world()).language();
    LoadLanguageFile(m_localLanguage == SystemLanguage::French ? "FR" : "EN");
}

void LangManager::LoadLanguageFile(const std::string& languageFile) {
    auto path = world().dataDir() / "lang" / languageFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        eng::log::warn("language file {} cannot be read; texts show their English keys",
                       path.string());
        return;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LoadLanguageText(text, path.string());
}

void LangManager::LoadLanguageText(std::string_view text, const std::string& sourceName) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
    int lineNo = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.starts_with('{')) continue;
        UniqueTraduction t;
        RecordReader reader(line);
        if (reader.ok()) UniqueTraduction::members(t, reader);
        if (!reader.ok() || t.key.empty()) {
            eng::log::warn("{}:{}: {}; line skipped", sourceName, lineNo,
                           reader.ok() ? "no \"key\" text" : reader.problem());
            continue;
        }
        if (m_traductions.contains(t.key)) {
            eng::log::warn("Attention, doublon : {}", t.key);
            continue;
        }
        m_traductions.emplace(std::move(t.key), std::move(t.traduction));
    }
}

std::string LangManager::GetTraduction(const std::string& identifier) const {
    auto it = m_traductions.find(identifier);
    if (it != m_traductions.end()) return it->second;
    if (showMissingTraduction) {
        std::string msg = "Traduction not found for : '" + identifier + "'";
        ManagersRefs* refs = ManagersRefs::instance(world());
        if (GameManager* gm = refs ? refs->gameManager.get() : nullptr) gm->LogWarn(name(), msg);
    }
    return identifier;
}

void LangManager::describe(eng::TypeInfo<LangManager>& t) {
    using platform::kSystemLanguageNames;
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
