// MenusWorld: the interface test world with the menus, economy and audio types, and the scene
// text of a level menu with three stage pages.
#pragma once

#include "ui/IItemMenuId.h"
#include "ui_world.h"

#include <string>
#include <vector>

namespace fm::test {

/// A list row that records the ids it is told.
class RecordingRow : public eng::Component, public IItemMenuId {
public:
    std::vector<int> ids;
    void setId(int id_p) override { ids.push_back(id_p); }
    static void describe(eng::TypeInfo<RecordingRow>&) {}
};

void registerMenusTestTypes(eng::TypeRegistry& types);

/// Managers overrides: stages Forest (open), Mine (needs 5 stars), Castle (not unlockable);
/// levels 1..8 and 11, 12 named "Level <id>" on scene "Level_<id>"; levels 1..4 and 11 are
/// unlocked, with scores 3, 2, 1, 0 and 2.
std::string levelRegistry();

/// A canvas with the OK box and the "PlayMenu" panel: buttons Previous and Next, texts Title,
/// Current and Total, resting places Left (-800) and Right (800), pages Stage0 (ids 1..10),
/// Stage1 (11..18) and Stage2 (19..26), each with a Grid filled with "LevelRow" rows, a Lock
/// (its text the threshold) and a Soon panel.
std::string levelMenuScene();

/// Registers the "LevelRow" template: a button with a Name text, Stars/Star1..3 and a Lock.
void addLevelRowTemplate(UiWorld& u);

}  // namespace fm::test
