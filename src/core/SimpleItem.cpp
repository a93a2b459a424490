/*
 * Holds the behaviour of an item: its record text, its starting state, its use and the lookup of
 * its characteristics. The starting state is kept as ordinary record text, so capturing and
 * resetting reuse the save and load methods. Using an item marks it equipped and passes its Id to
 * the inventory found through the registry.
 */
#include "core/SimpleItem.h"

#include "core/GameManager.h"
#include "core/IInventoryUse.h"
#include "core/ManagersRefs.h"
#include "core/RecordJson.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/sprite.h"

namespace fm {

void AbstractObject::describe(eng::TypeInfo<AbstractObject>& t) {
    t.field("Name", &AbstractObject::Name)
        .field("Description", &AbstractObject::Description)
        .field("Image", &AbstractObject::Image);
}

void SimpleItemCaracteristic::describe(eng::TypeInfo<SimpleItemCaracteristic>& t) {
    t.field("name", &SimpleItemCaracteristic::name)
        .field("value", &SimpleItemCaracteristic::value)
        .field("valueMax", &SimpleItemCaracteristic::valueMax)
        .field("showValue", &SimpleItemCaracteristic::showValue);
}

std::string SimpleItem::defaultSerializedId() const {
    // Items need distinct Ids, as two with the same Id would share one record id: Id 7 gives
    // "itemWithId7".
    return "itemWithId" + std::to_string(Id);
}

std::string SimpleItem::serializedItem() {
    // Positional, in the member order of SavedSimpleItem; level and Quantity are both int, so a
    // swap would go unnoticed.
    savedItem = {level, Quantity, isEquiped};
    return writeRecord(savedItem);
}

bool SimpleItem::LoadFromSaved(const std::string& text) {
    // Nothing is assigned to the item until the read succeeds; ResetValues relies on the false
    // result to choose its fallback.
    SavedSimpleItem loaded;
    if (!readRecord(text, defaultSerializedId(), loaded)) return false;
    savedItem = loaded;
    level = loaded.level;
    Quantity = loaded.Quantity;
    isEquiped = loaded.isEquiped;
    return true;
}

void SimpleItem::SetDefaultValues() {
    // An item that starts with Quantity 0 captures nothing, so defaultValues keeps its current
    // text. For an owned item this call also refreshes savedItem.
    if (Quantity > 0) defaultValues = serializedItem();
}

void SimpleItem::ResetValues() {
    // Falls through to the unowned state both when no starting text exists and when that text
    // cannot be read.
    if (!defaultValues.empty() && LoadFromSaved(defaultValues)) return;
    Quantity = 0;
    isEquiped = false;
}

void SimpleItem::UseItem(eng::World& world) {
    if (type == ITEM_TYPE::ITEM) return;
    // Set before the inventory is looked up, so the item counts as equipped even when no inventory
    // is registered.
    isEquiped = true;
    // The inventory lives above core; it is found beneath the registry, where it sits.
    ManagersRefs* refs = ManagersRefs::instance(world);
    if (IInventoryUse* inventory = refs ? refs->manager<IInventoryUse>() : nullptr)
        inventory->UseItem(Id);
}

namespace {
// Linear search where the first match wins. The result points into the given vector, so it must
// not be kept across a change to that vector.
const SimpleItemCaracteristic* find(const std::vector<SimpleItemCaracteristic>& list,
                                    const std::string& name, const std::string& itemName,
                                    const GameManager* log) {
    for (const auto& c : list)
        if (c.name == name) return &c;
    // Without a log the miss is silent, and the callers still turn the null result into 0.
    if (log)
        log->LogWarn(itemName, "Caracteristic '" + name +
                                   "' not found for this item. Default value 0 will be returned");
    return nullptr;
}
}  // namespace

int SimpleItem::getCaracteristicValue(const std::string& name, const GameManager* log) const {
    const auto* c = find(Caracteristics, name, Name, log);
    return c ? c->value : 0;
}

int SimpleItem::getCaracteristicMaxValue(const std::string& name, const GameManager* log) const {
    const auto* c = find(Caracteristics, name, Name, log);
    return c ? c->valueMax : 0;
}

void SimpleItem::describe(eng::TypeInfo<SimpleItem>& t) {
    // The labels of type follow the order of ITEM_TYPE from WEAPON = 0 to AMO = 6, so a new
    // enumerator needs its label at the same position.
    t.base<AbstractObject>()
        .field("type", &SimpleItem::type,
               {"WEAPON", "ARMOR", "MAGIC", "BOOTS", "GEMS", "ITEM", "AMO"})
        .field("level", &SimpleItem::level)
        .field("Price", &SimpleItem::Price)
        .field("Quantity", &SimpleItem::Quantity)
        .field("QuantityMax", &SimpleItem::QuantityMax)
        .field("StarsMinToUnlock", &SimpleItem::StarsMinToUnlock)
        .field("Id", &SimpleItem::Id)
        .field("isEquiped", &SimpleItem::isEquiped)
        .field("Caracteristics", &SimpleItem::Caracteristics)
        .field("ModelTemplate", &SimpleItem::ModelTemplate)
        .field("defaultValues", &SimpleItem::defaultValues);
}

}  // namespace fm
