// GamesPanel: the game's own panel for the games service's leaderboard and achievements screens.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

#include <string>
#include <vector>

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Hidden until a screen is asked for; the entries are one line each in `entriesText`.
class GamesPanel : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Text> entriesText;

    void start() override;
    /// Shows `title` (a translation key) and the lines.
    void ShowEntries(const std::string& title, const std::vector<std::string>& lines);
    void Close();
    bool isOpen() const;

    static void describe(eng::TypeInfo<GamesPanel>& t);
};

}  // namespace fm
