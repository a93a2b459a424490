/*
 * Keeps the unique objects and, beside them, the indices of those still to be found, from which
 * random picks are drawn. Loading reads the saved records first and then builds the indices from
 * their flags. Collecting sets the flag, saves the record, drops the index, advances the
 * achievement and notifies observers, in that order. The index list must change whenever a flag
 * does, or a random pick could return an object already found.
 */
#include "economy/CollectionableObjectsManager.h"

#include "base/random.h"
#include "core/SaverManager.h"
#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/subsystem.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <memory>

namespace fm {

namespace {
// "The manager that started last", kept per World rather than in a class-wide variable.
struct LastCollectables final : eng::Subsystem {
    eng::Ref<CollectionableObjectsManager> manager;
};

// Creates the holder on first use, so getInstance may be asked before a manager has started and
// then answers null.
LastCollectables& lastOf(eng::World& world) {
    if (auto* l = world.subsystem<LastCollectables>()) return *l;
    auto owned = std::make_unique<LastCollectables>();
    // Taken before the move: moving the unique_ptr hands over ownership but leaves the object at
    // its address, so the reference stays good.
    LastCollectables& l = *owned;
    world.addSubsystem(std::move(owned));
    return l;
}
}  // namespace

CollectionableObjectsManager* CollectionableObjectsManager::getInstance(eng::World& world) {
    return lastOf(world).manager.get();
}

void CollectionableObjectsManager::start() {
    lastOf(world()).manager.reset(this);
    if (saveProgressionOn(world())) loadObjects();
}

void CollectionableObjectsManager::loadObjects() {
    for (SimpleCollectionableObject& obj : _collectionableObjects)
        LoadCollectionableObject(obj);
    for (std::size_t i = 0; i < _collectionableObjects.size(); ++i)
        if (!_collectionableObjects[i]._isCollected) _notCollectedObjects.push_back(i);
}

SimpleCollectionableObject* CollectionableObjectsManager::getObjectById(const std::string& id) {
    for (SimpleCollectionableObject& obj : _collectionableObjects)
        if (obj._id == id) return &obj;
    return nullptr;
}

SimpleCollectionableObject* CollectionableObjectsManager::getRandomCollectableObject() {
    if (_notCollectedObjects.empty()) return nullptr;
    // Picks a position in the index list, not an object: with indices 1, 4 and 6 left, a pick of 1
    // gives object 4.
    int pick = random().range(0, static_cast<int>(_notCollectedObjects.size()));
    return &_collectionableObjects[_notCollectedObjects[static_cast<std::size_t>(pick)]];
}

void CollectionableObjectsManager::CollectObject(const std::string& id) {
    SimpleCollectionableObject* obj = getObjectById(id);
    if (!obj) return;
    obj->_isCollected = true;
    SaveCollectionableObject(*obj);
    // The pointer lies inside the vector's contiguous storage, so the subtraction gives the array
    // index: 3 for the fourth object.
    auto index = static_cast<std::size_t>(obj - _collectionableObjects.data());
    // Erases by value; for an object collected earlier nothing matches and the list stays as it
    // is.
    std::erase(_notCollectedObjects, index);
    if (auto* ach = registryManager<AchievmentManager>(world()))
        ach->incrementAchievment(_collectAllAchievment, 1, false);
    NotifyObserver(id);
}

void CollectionableObjectsManager::CheckAllCollectedAchievment() {
    bool all = std::all_of(_collectionableObjects.begin(), _collectionableObjects.end(),
                           [](const SimpleCollectionableObject& o) { return o._isCollected; });
    if (!all) return;
    if (auto* ach = registryManager<AchievmentManager>(world()))
        ach->incrementAchievment(_collectAllAchievment, 1, false);
}

void CollectionableObjectsManager::ResetAll() {
    // Emptied first, otherwise objects still to be found would be listed twice.
    _notCollectedObjects.clear();
    for (std::size_t i = 0; i < _collectionableObjects.size(); ++i) {
        _collectionableObjects[i]._isCollected = false;
        _notCollectedObjects.push_back(i);
    }
}

void CollectionableObjectsManager::SaveCollectionableObject(SimpleCollectionableObject& obj) {
    if (SaverManager* s = saverOf(world()))
        s->saveStringParameter(obj.defaultSerializedId(), obj.serializedItem());
}

void CollectionableObjectsManager::LoadCollectionableObject(SimpleCollectionableObject& obj) {
    SaverManager* s = saverOf(world());
    if (!s) return;
    std::string text = s->getStringParameter(obj.defaultSerializedId());
    // Without a saved text the object keeps the state it already has.
    if (!text.empty()) obj.LoadFromSaved(text);
}

void CollectionableObjectsManager::describe(eng::TypeInfo<CollectionableObjectsManager>& t) {
    t.base<AbstractObservable>()
        .field("_collectionableObjects", &CollectionableObjectsManager::_collectionableObjects)
        .field("_collectAllAchievment", &CollectionableObjectsManager::_collectAllAchievment)
        .method("CollectObject", &CollectionableObjectsManager::CollectObject)
        .priority(-430);
}

}  // namespace fm
