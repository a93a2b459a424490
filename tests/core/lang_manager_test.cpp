// The translation table: which file loads, how lines are read, lookups and translated labels.
#include "base/log.h"
#include "core/LangManager.h"
#include "core/SetLabelTraduction.h"
#include "core_world.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fm::test {
namespace {

using eng::log::Level;
using platform::SystemLanguage;

// Needs loadWithManagers() to have run, since the table belongs to the registry of the run.
LangManager& table(CoreWorld& cw) {
    return *cw.refs().langManager;
}

TEST(Languages, TheFileFollowsTheDeviceOrTheForcedLanguage) {
    struct Case {
        SystemLanguage device;
        const char* overrides;
        const char* youEarned;
    };
    // German and Unknown have no file of their own and fall back to English. A forced language
    // wins over the device, and a forced one without a file also gives English: Spanish on a
    // French device doesn't return to French.
    const Case cases[] = {
        {SystemLanguage::French, "{}", "Vous avez gagné"},
        {SystemLanguage::English, "{}", "You earned"},
        {SystemLanguage::German, "{}", "You earned"},
        {SystemLanguage::Unknown, "{}", "You earned"},
        {SystemLanguage::English,
         R"({"LangManager": {"forceLanguage": true, "languageToForce": "French"}})",
         "Vous avez gagné"},
        {SystemLanguage::French,
         R"({"LangManager": {"forceLanguage": true, "languageToForce": "Spanish"}})", "You earned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrides);
        // A new world for each case, so the language is chosen afresh and no table carries over.
        CoreWorld cw(c.device);
        cw.loadWithManagers(c.overrides);
        EXPECT_EQ(table(cw).GetTraduction("You earned"), c.youEarned);
        // The message is the two translated parts around the number, for example "You earned 15
        // coins !".
        EXPECT_EQ(cw.game().coinsEarnedMessage(15),
                  std::string(c.youEarned) + " 15 " + table(cw).GetTraduction("coins !"));
    }
}

TEST(Languages, OnlyLinesThatBeginWithABraceAreEntries) {
    CoreWorld cw;
    cw.loadWithManagers();
    LangManager& lang = table(cw);
    // Drops the entries of the shipped file, so the size below counts only what this text adds.
    lang.m_traductions.clear();
    eng::log::Capture logs;
    // The blank and bracket lines are passed over without a warning. Within an entry the order of
    // the members is free and an unknown one such as "note" is ignored.
    lang.LoadLanguageText(
        "\n[\n{\"traduction\": \"Bonjour\", \"key\": \"Hello\", \"note\": 1}\n]\n", "T");
    EXPECT_EQ(lang.m_traductions.size(), 1u);
    EXPECT_EQ(lang.GetTraduction("Hello"), "Bonjour");
    EXPECT_EQ(logs.count(Level::Warning), 0);
}

TEST(Languages, CrLfLinesDuplicatesAndBrokenLines) {
    CoreWorld cw;
    cw.loadWithManagers();
    LangManager& lang = table(cw);
    lang.m_traductions.clear();
    eng::log::Capture logs;
    lang.LoadLanguageText(
        "\xEF\xBB\xBF{\"key\":\"Go\",\"traduction\":\"Partez\"}\r\n"
        "{\"key\":\"Go\",\"traduction\":\"Allez\"}\r\n"
        "{\"key\":\"Level\",\"traduction\":\r\n"
        "{\"key\":3,\"traduction\":\"x\"}\r\n"
        "{\"key\":\"Xp\",\"traduction\":\"Xp\"}",
        "FR");
    // The first entry of a duplicate key wins; the second is only reported.
    EXPECT_EQ(lang.GetTraduction("Go"), "Partez");
    EXPECT_EQ(lang.GetTraduction("Xp"), "Xp");
    // Five lines leave two entries, Go and Xp: one is a duplicate, one is cut short and one has a
    // number as its key.
    EXPECT_EQ(lang.m_traductions.size(), 2u);
    EXPECT_TRUE(logs.contains("Attention, doublon : Go", Level::Warning));
    EXPECT_TRUE(logs.contains("FR: line 3: not valid JSON", Level::Warning));
    EXPECT_TRUE(logs.contains("FR: line 4: key: expected a string, got 3", Level::Warning));
}

// Each broken line is one problem with its line number; the lines around it still load.
TEST(Languages, ABrokenLineIsNamedByItsNumberAndSkipped) {
    struct Row {
        const char* line;
        const char* problem;
    } rows[] = {
        {R"({"key": 5, "traduction": "x"})", "EN: line 2: key: expected a string, got 5"},
        {R"({"key": "A", "traduction": ["x"]})", "EN: line 2: traduction: expected a string"},
        {R"({"key": "A", "traduction": 1e999})", "EN: line 2: not valid JSON"},
        {R"({"key": "", "traduction": "x"})", "EN: line 2: no \"key\" text"},
        {R"({"traduction": "x"})", "EN: line 2: no \"key\" text"},
        {R"({"key": "A")", "EN: line 2: not valid JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        LangManager::Table table;
        auto problems = LangManager::ReadLanguageText(
            std::string("{\"key\":\"Yes\",\"traduction\":\"Oui\"}\n") + r.line +
                "\n{\"key\":\"No\",\"traduction\":\"Non\"}",
            "EN", table);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        // Only the beginning is compared, as a message may go on after it, for instance with the
        // value it got.
        EXPECT_EQ(problems[0].rfind(r.problem, 0), 0u) << problems[0];
        EXPECT_EQ(table, (LangManager::Table{{"Yes", "Oui"}, {"No", "Non"}}));
    }
}

TEST(Languages, TheShippedFilesReadWithoutProblems) {
    for (const char* name : {"EN", "FR"}) {
        LangManager::Table table;
        auto problems =
            LangManager::ReadLanguageFile(std::string(FM_TEST_DATA_DIR) + "/lang/" + name, table);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        // Guards against a file that reads without problems because it holds no entries.
        EXPECT_FALSE(table.empty()) << name;
    }
}

TEST(Languages, AMissingKeyReadsAsItselfWithAWarningPerLookupWhenAsked) {
    CoreWorld cw;
    cw.loadWithManagers();
    LangManager& lang = table(cw);
    lang.m_traductions.clear();
    for (bool show : {true, false}) {
        lang.showMissingTraduction = show;
        // Made anew in each pass, so the second count doesn't include the warnings of the first.
        eng::log::Capture logs;
        EXPECT_EQ(lang.GetTraduction("coins !"), "coins !");
        EXPECT_EQ(lang.GetTraduction("coins !"), "coins !");
        // Two lookups give two warnings: a missing key isn't remembered as already reported.
        EXPECT_EQ(logs.count(Level::Warning), show ? 2 : 0);
        if (show) {
            EXPECT_TRUE(logs.contains("[Managers]Traduction not found for : 'coins !'"));
        }
    }
}

TEST(Languages, AMissingFileLeavesAnEmptyTable) {
    CoreWorld cw;
    cw.loadWithManagers();
    LangManager& lang = table(cw);
    // Emptied first, so the check shows that the failed load adds nothing, not even entries from a
    // fallback language.
    lang.m_traductions.clear();
    eng::log::Capture logs;
    lang.LoadLanguageFile("DE");
    EXPECT_TRUE(lang.m_traductions.empty());
    EXPECT_TRUE(logs.contains("DE", Level::Warning));
}

TEST(Languages, TheShippedFilesHaveTheSameKeysAndEveryFixedText) {
    // Copies the entries out, because the world and its table end when the lambda returns.
    auto keysOf = [](SystemLanguage l) {
        CoreWorld cw(l);
        cw.loadWithManagers();
        std::map<std::string, std::string> out(table(cw).m_traductions.begin(),
                                               table(cw).m_traductions.end());
        return out;
    };
    // Covers both loads, so a duplicate or broken line in either shipped file fails the test.
    eng::log::Capture logs;
    auto en = keysOf(SystemLanguage::English);
    auto fr = keysOf(SystemLanguage::French);
    EXPECT_EQ(logs.count(Level::Warning), 0);
    // The keys are matched exactly, including spaces at the ends as in " for ".
    for (const char* key : {"You earned", "coins !", "Perfect!", "Targets hit : ", "Buy ", " for ",
                            "Complete the previous level first", "Thank you!"}) {
        EXPECT_TRUE(en.contains(key)) << key;
        EXPECT_TRUE(fr.contains(key)) << key;
    }
    std::set<std::string> enKeys, frKeys;
    for (const auto& [k, v] : en) {
        enKeys.insert(k);
        EXPECT_EQ(v, k);  // the English file translates each key to itself
    }
    for (const auto& [k, v] : fr)
        frKeys.insert(k);
    EXPECT_EQ(enKeys, frKeys);
    EXPECT_EQ(fr.at("Buy "), "Acheter ");  // trailing spaces kept
}

TEST(Languages, LabelsShowTheirTranslationWhenThereIsOne) {
    CoreWorld cw(SystemLanguage::French);
    // Known uses its own text as the key. ByKey has currentTextIsTheKey off, so it looks up
    // "Level" and its placeholder plays no part. Unknown has no entry and keeps its text.
    cw.loadWithManagers("{}", R"(
        {"name": "Known", "components": {"Text": {"text": "Equip"}, "SetLabelTraduction": {}}},
        {"name": "Unknown", "components": {"Text": {"text": "Zzz"}, "SetLabelTraduction": {}}},
        {"name": "ByKey", "components": {"Text": {"text": "placeholder"},
            "SetLabelTraduction": {"keyTraduction": "Level", "currentTextIsTheKey": false}}})");
    // An empty translation leaves the label alone.
    table(cw).m_traductions["Blank"] = "";
    eng::GameObject& empty = cw.world().createObject("Empty");
    empty.addComponent<eng::Text>().text = "Keep me";
    auto& label = empty.addComponent<SetLabelTraduction>();
    // Set before the frame below, since the label is translated while the world steps, not when
    // the component is added.
    label.keyTraduction = "Blank";
    label.currentTextIsTheKey = false;
    cw.tw.step();
    auto textOf = [&](const char* name) {
        return cw.tw.find(name)->getComponent<eng::Text>()->text;
    };
    EXPECT_EQ(textOf("Known"), "Équiper");
    EXPECT_EQ(textOf("Unknown"), "Zzz");
    EXPECT_EQ(textOf("ByKey"), "Niveau");
    EXPECT_EQ(textOf("Empty"), "Keep me");
}

}  // namespace
}  // namespace fm::test
