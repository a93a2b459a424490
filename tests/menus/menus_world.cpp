/*
 * Writes the level menu's data as JSON text and registers the component types which that text
 * names. The registry text holds stages and levels, the scene text holds the canvas whose pages
 * ask for ranges of those level ids, and the row template is what each page fills its grid with.
 * The parts meet only through strings, so an id, a path or a template name changed in one place
 * must be changed in the others and in the tests. Types come first, then the row template, and
 * then the load of both texts.
 */
#include "menus_world.h"

#include "economy/EconomyTypes.h"
#include "engine/audio/audio_setup.h"
#include "menus/MenusTypes.h"
#include "world/WorldAudioTypes.h"

namespace fm::test {

void registerMenusTestTypes(eng::TypeRegistry& types) {
    registerEconomyTypes(types);
    registerWorldAudioTypes(types);
    eng::registerAudioTypes(types);
    registerMenusTypes(types);
    types.add<RecordingRow>("RecordingRow");
}

std::string levelRegistry() {
    struct Level {
        int id, score;
        bool unlocked;
    };
    // Ids 9 and 10 are left out although the first page asks for 1 to 10, and the second page
    // finds only 11 and 12 in its range. The tests on row counts and star totals rest on these
    // gaps and scores.
    const Level levels[] = {{1, 3, true},  {2, 2, true},  {3, 1, true},  {4, 0, true},
                            {5, 0, false}, {6, 0, false}, {7, 0, false}, {8, 0, false},
                            {11, 2, true}, {12, 0, false}};
    std::string list;
    for (const Level& l : levels) {
        const std::string id = std::to_string(l.id);
        // The comma goes before every entry but the first. Id 2 gives SceneID 2, Name "Level 2"
        // and SceneName "Level_2", with a score of 2 and unlocked true.
        list += (list.empty() ? "" : ", ") + std::string(R"({"SceneID": )") + id +
                R"(, "Name": "Level )" + id + R"(", "SceneName": "Level_)" + id +
                R"(", "unlockType": "PREVIOUS_SCORE", "Score": )" + std::to_string(l.score) +
                R"(, "isUnlocked": )" + (l.unlocked ? "true" : "false") + "}";
    }
    // Castle leaves out isUnlockable, and the tests expect it to stay closed at any score. The
    // text must end with the outer brace, since the fill-up test cuts that one character to add
    // another manager.
    return R"({"ScenesManager": {"stages": [
        {"stageName": "Forest", "isUnlockable": true},
        {"stageName": "Mine", "starsNeededToUnlock": 5, "isUnlockable": true},
        {"stageName": "Castle", "starsNeededToUnlock": 40}], "levels": [)" +
           list + "]}}";
}

namespace {
// The paths starting with "./" are relative to the page, so all pages can share the child names
// Grid, Lock and Soon. The threshold text sits on the Lock object itself, and is therefore hidden
// along with it.
std::string stagePage(int k, int fromId, int toId) {
    const std::string name = "Stage" + std::to_string(k);
    return R"({"name": ")" + name + R"(", "components": {"RectTransform": {},
        "ItemsMenuFillUp": {"ViewportContent": "./Grid", "itemTemplate": "LevelRow", "type": "LEVEL",
            "categorie": {"name": ")" +
           name + R"(", "fromId": )" + std::to_string(fromId) + R"(, "toId": )" +
           std::to_string(toId) + R"(}},
        "StageContentController": {"_lockPanel": "./Lock", "_comingSoonPanel": "./Soon",
            "_starsToUnlock": "./Lock:Text"}},
     "children": [
        {"name": "Grid", "components": {"RectTransform": {}}},
        {"name": "Lock", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Soon", "components": {"RectTransform": {}}}]})";
}

std::string button(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": {"RectTransform": {}, "Image": {}, "Button": {}}})";
}

std::string text(const char* name) {
    return std::string(R"({"name": ")") + name +
           R"(", "components": {"RectTransform": {}, "Text": {}}})";
}
}  // namespace

std::string levelMenuScene() {
    // Ends with a slash, so a part's name can follow directly. The paths reach objects written
    // further down in the same text, and renaming a part below means changing its path here too.
    const std::string menu = "@/Canvas/PlayMenu/Panel/";
    // The order of _stages follows the page numbers, so index 0 pairs Forest with Stage0. Left and
    // Right carry nothing but an anchored position, -800 and 800, the two ends of a slide. The
    // page ranges 1 to 10, 11 to 18 and 19 to 26 follow on without overlap, so no level appears
    // twice.
    return R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Boxes", "components": {"DialogBoxManager": {
            "okDialogBox": "@/Canvas/Ok:InfoDisplayController"}}},)" +
           panelObject("Ok", "InfoDisplayController", R"("text": "./Panel:Text")") + R"(,
        {"name": "PlayMenu", "components": {"RectTransform": {},
            "UiDialogPanel": {"panel": "./Panel"},
            "PlayMenuController": {
                "_stages": [{"_stageName": "Forest", "_stageAnim": ")" +
           menu + R"(Stage0"},
                            {"_stageName": "Mine", "_stageAnim": ")" +
           menu + R"(Stage1"},
                            {"_stageName": "Castle", "_stageAnim": ")" +
           menu + R"(Stage2"}],
                "_previousButton": ")" +
           menu + R"(Previous:Button", "_nextButton": ")" + menu + R"(Next:Button",
                "_levelName": ")" +
           menu + R"(Title:Text", "_currentStars": ")" + menu + R"(Current:Text",
                "_totalStars": ")" +
           menu + R"(Total:Text", "_leftPos": ")" + menu + R"(Left", "_rightPos": ")" + menu +
           R"(Right"}},
         "children": [{"name": "Panel", "components": {"RectTransform": {}}, "children": [)" +
           button("Previous") + ", " + button("Next") + ", " + text("Title") + ", " +
           text("Current") + ", " + text("Total") + R"(,
            {"name": "Left", "components": {"RectTransform": {"anchoredPosition": [-800, 0]}}},
            {"name": "Right", "components": {"RectTransform": {"anchoredPosition": [800, 0]}}},)" +
           stagePage(0, 1, 10) + ", " + stagePage(1, 11, 18) + ", " + stagePage(2, 19, 26) +
           "]}]}]}";
}

void addLevelRowTemplate(UiWorld& u) {
    // Lock stands beside Name and Stars, not under them, so it can show while both are hidden. The
    // stars have no components because only their active flags matter to the tests.
    u.cw.tw.addTemplate("LevelRow", R"({"name": "LevelRow", "components": {"RectTransform": {},
        "Image": {}, "Button": {}, "LevelItemController": {"m_levelText": "./Name:Text",
            "m_levelScoreParent": "./Stars", "m_levelGoldStar1": "./Stars/Star1",
            "m_levelGoldStar2": "./Stars/Star2", "m_levelGoldStar3": "./Stars/Star3",
            "m_levelLocked": "./Lock"}},
     "children": [
        {"name": "Name", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Stars", "components": {"RectTransform": {}}, "children": [
            {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"}]},
        {"name": "Lock", "components": {"RectTransform": {}}}]})");
}

}  // namespace fm::test
