// GamesPanel: the game's own panel for the games service's leaderboard and achievements screens.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "ui/UiDialogPanel.h"

#include <string>
#include <vector>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Hidden until a screen is asked for; the entries are one line each in `entriesText`. A menu
/// panel like the others, so the back key closes it; it lives on the managers object, which
/// outlives scenes, so each opening takes the back-key controller of the scene shown then.
class GamesPanel : public UiDialogPanel {
public:
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> entriesText;

    void start() override;
    /// Shows `title` (a translation key) and the lines.
    void ShowEntries(const std::string& title, const std::vector<std::string>& lines);
    /// Hides at once (its Back button) and leaves the back key to the scene's next menu.
    void Close();
    bool isOpen() const;

    static void describe(eng::TypeInfo<GamesPanel>& t);
};

}  // namespace fm
