// FL_LevelResultController: the result dialog the level session opens when a level ends.
#pragma once

#include "gameplay/LevelResultDialog.h"

#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Its title reads the level name, a space, then the translated result word; its buttons
/// sit under the dialog's "Containing/Buttons".
class FL_LevelResultController : public LevelResultDialog {
public:
    eng::Ref<eng::Text> levelTitle;
    eng::Ref<eng::Text> arrow;
    eng::Ref<eng::Text> target;
    /// The "Xp (+n) :" line; optional.
    eng::Ref<eng::Text> XPGained;

    /// Adds "Replay last shot" beside the row's replay button, then as the shared dialog.
    void start() override;
    /// Fills the texts, then opens the dialog with its stars and counts the experience bar.
    void ShowLevelResults(const std::string& levelName, int score, int pickedCoins,
                          const std::string& targetText, const std::string& arrowsText, int xp);
    /// Loads the level after the last result's level, without an advertisement; nothing
    /// when there is no result or no such level.
    void PlayNextlevel();

    static void describe(eng::TypeInfo<FL_LevelResultController>& t);

protected:
    const char* buttonsPath() const override { return "Containing/Buttons"; }
    void writeResultWord(const std::string& word) override;
    float barEdgeY() const override;
    void spawnLevelUpEffect() override;
    void onBarStart(int gained) override;
};

}  // namespace fm
