// The shipped economy content: every shown text translated, ids the code relies on present,
// chains and collect-all targets consistent with the lists they count.
#include "core/ItemsId.h"
#include "economy_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace fm::test {
namespace {

// Reads a language file line by line: a line that starts with "{" is parsed as one JSON object and
// other lines are skipped. A file that cannot be opened yields an empty set, which then shows up
// as missing keys in the caller.
std::set<std::string> langKeys(const std::string& file) {
    std::set<std::string> keys;
    std::ifstream in(std::string(FM_TEST_DATA_DIR) + "/lang/" + file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') keys.insert(nlohmann::json::parse(line).at("key"));
    return keys;
}

/// Each key of a language file with its translation; a key met twice is reported.
std::map<std::string, std::string> langEntries(const std::string& file) {
    std::map<std::string, std::string> entries;
    std::ifstream in(std::string(FM_TEST_DATA_DIR) + "/lang/" + file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '{') continue;
        const nlohmann::json j = nlohmann::json::parse(line);
        // emplace keeps the first translation and returns false for a repeated key. EXPECT lets
        // the reading go on, so further repeats are reported in the same run.
        EXPECT_TRUE(entries.emplace(j.at("key"), j.at("traduction")).second)
            << file << " repeats " << j.at("key");
    }
    return entries;
}

/// The texts scene content hands to the translation table: every label that translates itself
/// (its scene text is the key), every loading tip, every stage name.
void collectSceneKeys(const nlohmann::json& o, std::set<std::string>& keys) {
    // An object without components gets an empty one, so the checks below are simply false and its
    // children are still visited.
    const nlohmann::json components = o.value("components", nlohmann::json::object());
    if (components.contains("SetLabelTraduction")) {
        const nlohmann::json& label = components["SetLabelTraduction"];
        // A label that leaves the flag out counts as using its own text as the key; with the flag
        // false, keyTraduction is the key. A missing value is collected as an empty key, which the
        // test reports.
        if (label.value("currentTextIsTheKey", true))
            keys.insert(components.at("Text").value("text", ""));
        else
            keys.insert(label.value("keyTraduction", ""));
    }
    // Without _tips the default is a null value, and looping over null runs zero times. The stages
    // below rely on the same rule.
    if (components.contains("DisplayRandomTips"))
        for (const auto& tip : components["DisplayRandomTips"].value("_tips", nlohmann::json()))
            keys.insert(tip.get<std::string>());
    if (components.contains("ScenesManager"))
        for (const auto& stage : components["ScenesManager"].value("stages", nlohmann::json()))
            keys.insert(stage.value("stageName", ""));
    // Labels may sit at any depth, so the walk goes down through the children and gathers into the
    // one shared set, where repeated texts merge.
    for (const auto& child : o.value("children", nlohmann::json::array()))
        collectSceneKeys(child, keys);
}

TEST(Content, EverySceneLabelTipAndStageNameIsTranslatedInBothLanguages) {
    namespace fs = std::filesystem;
    std::set<std::string> keys;
    for (const char* folder : {"/scenes", "/templates"})
        for (const auto& file : fs::directory_iterator(std::string(FM_TEST_DATA_DIR) + folder)) {
            std::ifstream in(file.path());
            // The last two arguments make the parser throw on malformed input and accept comments
            // in the JSON.
            const nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
            // A scene file holds a list of objects, while a template is itself a single object;
            // both end up in the same walk.
            if (doc.contains("objects"))
                for (const auto& o : doc["objects"])
                    collectSceneKeys(o, keys);
            else
                collectSceneKeys(doc, keys);
        }
    // The loading tips, the menu buttons and the stage names at least.
    for (const char* sample :
         {"Loading...", "Play", "The old range", "Main menu", "Do you want to quit the game?"})
        EXPECT_TRUE(keys.count(sample)) << sample;
    // Loading the full entries instead of bare keys also checks repeated keys and allows the empty
    // translations to be caught below.
    const auto en = langEntries("EN");
    const auto fr = langEntries("FR");
    for (const std::string& key : keys) {
        EXPECT_FALSE(key.empty()) << "a translated label with no text";
        EXPECT_TRUE(en.count(key)) << "EN: " << key;
        EXPECT_TRUE(fr.count(key)) << "FR: " << key;
    }
    // The two files are compared in both directions, including keys that no scene uses, so a text
    // added to one language must be added to the other.
    for (const auto& [key, text] : en) {
        EXPECT_TRUE(fr.count(key)) << "FR lacks " << key;
        EXPECT_FALSE(text.empty()) << "EN: " << key;
    }
    for (const auto& [key, text] : fr) {
        EXPECT_TRUE(en.count(key)) << "EN lacks " << key;
        EXPECT_FALSE(text.empty()) << "FR: " << key;
    }
    // A French file copied from the English one would pass the key comparisons above; this sample
    // catches that.
    EXPECT_NE(fr.at("Play"), "Play") << "the French file is French";
}

TEST(Content, EveryShownNameAndDescriptionIsTranslatedInBothLanguages) {
    EconomyWorld ew;
    ew.load();
    std::vector<std::string> shown;
    for (const SimpleItem& item : ew.inventory().items) {
        shown.insert(shown.end(), {item.Name, item.Description});
        // A characteristic's name needs a translation when showValue is set; the others are left
        // out of the check.
        for (const auto& c : item.Caracteristics)
            if (c.showValue) shown.push_back(c.name);
    }
    // Hidden achievements are included, since claiming the one before them in a chain can bring
    // them into view.
    for (const SimpleAchievment& a : ew.achievments().Achievments)
        shown.insert(shown.end(), {a.Name, a.Description});
    // Guards against a catalogue that failed to load: with nothing in shown, the loops below would
    // pass without checking anything.
    ASSERT_GT(shown.size(), 20u);
    for (const char* lang : {"EN", "FR"}) {
        const std::set<std::string> keys = langKeys(lang);
        for (const std::string& text : shown)
            EXPECT_TRUE(keys.count(text)) << lang << ": " << text;
    }
}

TEST(Content, TheCatalogueHasTheItemsTheGameNamesAndStartsWithABowAndArrowsEquipped) {
    EconomyWorld ew;
    ew.load();
    auto& inv = ew.inventory();
    using T = SimpleItem::ITEM_TYPE;
    // The lookup needs both id and type to match, so a bow listed under another type fails here
    // too.
    for (int id : {ItemsId::BowSimple, ItemsId::BowWhite, ItemsId::BowGoblin, ItemsId::BowMagic})
        EXPECT_NE(inv.FindObjectOfType(id, T::WEAPON), nullptr) << id;
    for (int id : {ItemsId::ArrowSimple, ItemsId::ArrowAdvanced, ItemsId::ArrowMaster,
                   ItemsId::ArrowLegendary}) {
        const SimpleItem* arrow = inv.FindObjectOfType(id, T::AMO);
        // ASSERT ends the test here, because the next line reads through the pointer.
        ASSERT_NE(arrow, nullptr) << id;
        EXPECT_GT(arrow->getCaracteristicValue("Damage"), 0) << id;
    }
    // These are looked up by id alone, so their item type is not checked.
    for (int id : {ItemsId::Quiver, ItemsId::Ring, ItemsId::Bracer, ItemsId::Potion})
        EXPECT_NE(inv.getItemFromID(id), nullptr) << id;
    EXPECT_GT(inv.getItemFromID(ItemsId::Ring)->getCaracteristicValue("luckIncrement"), 0);
    ASSERT_NE(inv.getWeaponUsed(), nullptr);
    ASSERT_NE(inv.getAmoUsed(), nullptr);
    // Being equipped is not enough: the bow and arrows in use must also be owned from the start.
    EXPECT_TRUE(inv.getWeaponUsed()->hasObject());
    EXPECT_TRUE(inv.getAmoUsed()->hasObject());
}

TEST(Content, AchievementChainsAndCountsMatchWhatTheyCount) {
    EconomyWorld ew;
    ew.load();
    auto& am = ew.achievments();
    for (const char* id : {"GetStars10", "GetAllWeapons", "RateGame", "collectAllObjects"})
        EXPECT_NE(am.getAchievmentById(id), nullptr) << id;
    std::set<std::string> ids;
    // A false result from insert means the Id was already taken. Duplicates matter because chains
    // and saved records refer to achievements by Id.
    for (const SimpleAchievment& a : am.Achievments)
        EXPECT_TRUE(ids.insert(a.Id).second) << a.Id;
    // A second pass is needed because a chain may point to an achievement further down the list,
    // whose id the first pass would not have gathered yet.
    for (const SimpleAchievment& a : am.Achievments) {
        if (!a.nextAchievment.empty()) {
            EXPECT_TRUE(ids.count(a.nextAchievment)) << a.Id << " -> " << a.nextAchievment;
        }
        // A target of zero would be met before any progress was made.
        EXPECT_GT(a.MaxIncrement, 0) << a.Id;
    }
    // Counts the weapons not owned at the start. With four bows and one of them owned, for
    // example, it gives 3, and GetAllWeapons must ask for exactly 3; adding a bow to the catalogue
    // means raising that target as well.
    int bowsToBuy = 0;
    for (const SimpleItem& item : ew.inventory().items)
        bowsToBuy += item.type == SimpleItem::ITEM_TYPE::WEAPON && !item.hasObject() ? 1 : 0;
    EXPECT_EQ(am.getAchievmentById("GetAllWeapons")->MaxIncrement, bowsToBuy);
    // Likewise the target equals the number of collectable objects, so adding or removing one
    // requires changing MaxIncrement with it.
    EXPECT_EQ(am.getAchievmentById("collectAllObjects")->MaxIncrement,
              static_cast<int>(ew.collectables()._collectionableObjects.size()));
    auto* ads = ew.events().getEvent("InterstitialAds");
    // The type is read through this pointer next, so a missing event must stop the test here.
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->type, SimpleEvent::EVENT_TYPE::OCCURENCE_EVENT);
    EXPECT_NE(ew.events().getEvent("chestEvent"), nullptr);
}

}  // namespace
}  // namespace fm::test
