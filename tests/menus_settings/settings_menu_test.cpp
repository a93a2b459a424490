// The settings panel: the sound switch kept across runs, and the reset behind the yes/no box.
#include "core/ScenesManager.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "menus/SettingsMenuController.h"
#include "platform/prefs/sqlite_prefs.h"
#include "settings_world.h"
#include "ui/InfoDisplayController.h"
#include "world/SoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fm::test {
namespace {

namespace fs = std::filesystem;

// The caption starts as "-", a text the controller does not write in these tests, so a check can
// tell that the panel has not read the switch yet.
const std::string kSettingsPanel =
    R"({"name": "Settings", "components": {"SettingsMenuController": {
        "audioDisplay": "@/Settings/Caption:Text", "audioIcon": "@/Settings/Icon:Image",
        "spriteAudioOn": "check", "spriteAudioOff": "lock"}},
      "children": [
        {"name": "Caption", "components": {"Text": {"text": "-"}}},
        {"name": "Icon", "components": {"Image": {}}}]})";

// Reads the panel through fresh lookups on each call. It keeps only a reference to the world,
// which must therefore outlive it.
class SettingsPanel {
public:
    explicit SettingsPanel(SettingsWorld& w) : w_(w) {}
    SettingsMenuController& controller() { return w_.get<SettingsMenuController>("Settings"); }
    std::string caption() { return w_.get<eng::Text>("Settings/Caption").text; }
    std::string icon() { return w_.get<eng::Image>("Settings/Icon").sprite.name; }

private:
    SettingsWorld& w_;
};

SoundManager& soundOf(SettingsWorld& w) {
    SoundManager* s = SoundManager::of(w.world());
    EXPECT_NE(s, nullptr);
    return *s;
}

// The process id in the folder name keeps test processes running side by side out of each other's
// store. Leftovers are removed first, and only the folder is created, so the store starts without
// a file.
fs::path freshStoreFile() {
    const fs::path dir = fs::temp_directory_path() / ("fm_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir / "prefs.sqlite";
}

TEST(SettingsMenu, TheSoundSwitchOutlivesARestartAndTogglingTwiceRestoresIt) {
    const fs::path file = freshStoreFile();
    {
        // The inner scope stands for the first run of the game. Its world and store are gone
        // before the second store opens the same file, so the switch can only come across through
        // the file.
        SettingsWorld first(std::make_unique<platform::SqlitePrefs>(file));
        first.load(kSettingsPanel);
        SettingsPanel panel(first);
        // Just past the half second after which the panel reads the switch.
        first.run(0.6f);
        EXPECT_EQ(panel.caption(), "Audio ON");
        EXPECT_EQ(panel.icon(), "check");

        panel.controller().ToogleAudio();
        EXPECT_EQ(panel.caption(), "Audio OFF");
        EXPECT_EQ(panel.icon(), "lock");
        EXPECT_TRUE(soundOf(first).mute);
        EXPECT_TRUE(first.audio->listenerPaused());
        first.world().shutdown();
    }

    // A new store on the same file and a new scene take the part of the restart.
    SettingsWorld next(std::make_unique<platform::SqlitePrefs>(file));
    next.load(kSettingsPanel);
    SettingsPanel panel(next);
    EXPECT_TRUE(soundOf(next).mute) << "the managers restore the switch when their scene starts";
    // 0.4 seconds is before the panel's reading and 0.2 more is after it, which brackets the
    // half-second delay.
    next.run(0.4f);
    EXPECT_EQ(panel.caption(), "-") << "the panel reads the switch only 0.5 s after it starts";
    next.run(0.2f);
    EXPECT_EQ(panel.caption(), "Audio OFF");
    EXPECT_EQ(panel.icon(), "lock");
    EXPECT_FALSE(panel.controller().audioOn);

    // The switch starts off here, so two toggles must bring it back to off, in the sound manager
    // and the listener as well as in the caption.
    panel.controller().ToogleAudio();
    panel.controller().ToogleAudio();
    EXPECT_EQ(panel.caption(), "Audio OFF");
    EXPECT_TRUE(soundOf(next).mute);
    EXPECT_TRUE(next.audio->listenerPaused());
    panel.controller().ToogleAudio();
    EXPECT_EQ(panel.caption(), "Audio ON");
    EXPECT_FALSE(next.audio->listenerPaused());
    // The fallback given is true, so the false can only come from a stored value.
    EXPECT_FALSE(next.cw.saver().getBoolParameter("AudioMute", true));
    next.world().shutdown();
    fs::remove_all(file.parent_path());
}

// Both answers go through the same steps in a new world, and the values set beforehand must be
// wiped by one and kept by the other.
TEST(SettingsMenu, ProgressIsWipedOnlyWhenTheYesNoBoxIsAnsweredYes) {
    for (bool yes : {true, false}) {
        SettingsWorld w;
        // The settings panel and the boxes are separate root objects, joined by a comma into one
        // list.
        w.load(kSettingsPanel + ", " + messageBoxes());
        GameManager& game = w.cw.game();
        game.AddCoins(120);
        game.AddPointsScore(9);
        ScenesManager& scenes = *w.cw.refs().scenesManager;
        // Unlocked by hand, so that a reset has something to lock again.
        scenes.getLevelFromId(2)->isUnlocked = true;
        w.run(0.6f);

        w.get<SettingsMenuController>("Settings").ResetParameters();
        // Gives the question time to open before its panel is checked.
        w.run(0.6f);
        auto& question = w.get<InfoDisplayController>("Boxes/YesNo");
        ASSERT_TRUE(question.panel->activeSelf()) << "yes " << yes;
        EXPECT_EQ(question.text->text, "Are you sure you want to Reset the Game?");
        EXPECT_EQ(game.coins, 120) << "nothing is wiped before the answer";
        if (yes)
            question.Validate();
        else
            question.Cancel();
        // Lets the answer take effect and, after a yes, the confirming box open.
        w.run(0.8f);

        auto& ok = w.get<InfoDisplayController>("Boxes/Ok");
        EXPECT_EQ(game.coins, yes ? 0 : 120) << "yes " << yes;
        EXPECT_EQ(game.globalScore, yes ? 0 : 9) << "yes " << yes;
        // The saved value is checked besides the one in memory, as a reset that left the store
        // alone would come back at the next start.
        EXPECT_EQ(w.cw.saver().getIntParameter("Coins"), yes ? 0 : 120) << "yes " << yes;
        EXPECT_EQ(scenes.getLevelFromId(2)->isUnlocked, !yes) << "yes " << yes;
        // The confirming box may open only after a yes; its text is therefore read only in that
        // case.
        EXPECT_EQ(ok.panel->activeSelf(), yes) << "yes " << yes;
        if (yes) {
            EXPECT_EQ(ok.text->text, "The Game has been reset");
        }
    }
}

}  // namespace
}  // namespace fm::test
