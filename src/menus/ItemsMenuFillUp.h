// ItemsMenuFillUp: fills a grid with one row per existing level or shop item of an id range.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <string>
#include <vector>

namespace eng {
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ItemsMenuFillUp : public eng::Component {
public:
    enum class ITEM_TYPE { ITEM = 0, LEVEL = 1 };

    /// The id range a grid shows, both ends included.
    struct Categories {
        std::string name;
        int fromId = 0;
        int toId = 0;
        int selectedItemId = 0;

        static void describe(eng::TypeInfo<Categories>& t);
    };

    eng::Ref<eng::GameObject> ViewportContent;
    eng::TemplateRef itemTemplate;
    ITEM_TYPE type = ITEM_TYPE::ITEM;
    Categories categorie;

    /// createMenu, once.
    void start() override;

    /// One copy of itemTemplate under ViewportContent per id of the range that has a record,
    /// in increasing id order; each copy's IItemMenuId is told its id.
    void createMenu();

    /// The ids of [fromId, toId] that a level (LEVEL) or a shop item (ITEM) of the registry
    /// has, in increasing order and each once. Bounded by the number of records, so a wide
    /// range written in a scene costs nothing.
    static std::vector<int> existingIds(eng::World& world, ITEM_TYPE type, int fromId, int toId);

    static void describe(eng::TypeInfo<ItemsMenuFillUp>& t);

private:
    void addRow(eng::GameObject& prototype, eng::GameObject& content, int id);
};

}  // namespace fm
