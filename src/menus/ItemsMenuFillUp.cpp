/*
 * Fills a container with one row per record whose id falls in a configured range. start calls
 * createMenu, which asks existingIds for the ids and has addRow instantiate the template and pass
 * each row its id through IItemMenuId. What a row displays is left to that component. createMenu
 * only adds rows and leaves those already in the container in place.
 */
#include "menus/ItemsMenuFillUp.h"

#include "base/log.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "ui/IItemMenuId.h"

#include <algorithm>

namespace fm {

namespace {
// Walks the records rather than the range, with idOf reading the id from either record type. Ids
// 7, 3, 12, 7 with a range of 3 to 10 give 3, 7.
template <class Records, class IdOf>
std::vector<int> idsInRange(const Records& records, IdOf idOf, int fromId, int toId) {
    std::vector<int> ids;
    for (const auto& record : records) {
        const int id = idOf(record);
        if (id >= fromId && id <= toId) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    // unique only removes equal neighbours, so the sort has to come first.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
}  // namespace

std::vector<int> ItemsMenuFillUp::existingIds(eng::World& world, ITEM_TYPE type, int fromId,
                                              int toId) {
    if (type == ITEM_TYPE::LEVEL) {
        ScenesManager* scenes = scenesOf(world);
        // Without a scenes manager the list is empty, and the menu gets no rows and logs no
        // warning.
        if (!scenes) return {};
        return idsInRange(
            scenes->levels, [](const SimpleLevel& l) { return l.SceneID; }, fromId, toId);
    }
    GameInventoryManager* inventory = registryManager<GameInventoryManager>(world);
    if (!inventory) return {};
    return idsInRange(
        inventory->items, [](const SimpleItem& i) { return i.Id; }, fromId, toId);
}

void ItemsMenuFillUp::start() {
    createMenu();
}

void ItemsMenuFillUp::createMenu() {
    eng::GameObject* prototype = itemTemplate.get();
    eng::GameObject* content = ViewportContent.get();
    if (!prototype || !content) {
        eng::log::warn("{}: ItemsMenuFillUp needs itemTemplate and ViewportContent; no rows made",
                       name());
        return;
    }
    // The ids are gathered in full before the first row is made, so no iteration over the
    // manager's records is under way while rows are instantiated.
    for (int id : existingIds(world(), type, categorie.fromId, categorie.toId))
        addRow(*prototype, *content, id);
}

void ItemsMenuFillUp::addRow(eng::GameObject& prototype, eng::GameObject& content, int id) {
    eng::GameObject& row = world().instantiate(prototype, &content.transform());
    // Sets the row's local scale to 1 whatever scale the template carries.
    row.transform().setLocalScale({1, 1, 1});
    if (IItemMenuId* item = row.getComponent<IItemMenuId>())
        item->setId(id);
    else
        eng::log::warn("{}: row template {} has no list row component; row {} shows nothing",
                       name(), itemTemplate.name, id);
}

void ItemsMenuFillUp::Categories::describe(eng::TypeInfo<Categories>& t) {
    t.field("name", &Categories::name)
        .field("fromId", &Categories::fromId)
        .field("toId", &Categories::toId)
        .field("selectedItemId", &Categories::selectedItemId);
}

void ItemsMenuFillUp::describe(eng::TypeInfo<ItemsMenuFillUp>& t) {
    t.field("ViewportContent", &ItemsMenuFillUp::ViewportContent)
        .field("itemTemplate", &ItemsMenuFillUp::itemTemplate)
        .field("type", &ItemsMenuFillUp::type, {"ITEM", "LEVEL"})
        .field("categorie", &ItemsMenuFillUp::categorie)
        .method("createMenu", &ItemsMenuFillUp::createMenu);
}

}  // namespace fm
