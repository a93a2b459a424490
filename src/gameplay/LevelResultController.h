// LevelResultController: a result dialog driven by the level result the scenes manager keeps.
#pragma once

#include "core/IObserver.h"
#include "gameplay/LevelResultDialog.h"

#include <optional>
#include <string>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The scenes manager's one result observer: told once the main scene is back after a level
/// (or at once by SetAndShowLevelResults). Its buttons sit under the dialog's "Buttons".
class LevelResultController : public LevelResultDialog, public IObserver {
public:
    /// The level's scene name.
    eng::Ref<eng::Text> level;
    /// The result word, untranslated.
    eng::Ref<eng::Text> banner;

    /// Registers as the scenes manager's result observer, after the shared set-up.
    void start() override;

    /// Shows ScenesManager.levelResult.
    void UpdateFromChange(const std::optional<std::string>& arg) override;
    /// Loads the last result's level again.
    void Replay();

    static void describe(eng::TypeInfo<LevelResultController>& t);

protected:
    const char* buttonsPath() const override { return "Buttons"; }
    void writeResultWord(const std::string& word) override;
    float barEdgeY() const override { return 0; }
    void spawnLevelUpEffect() override;
};

}  // namespace fm
