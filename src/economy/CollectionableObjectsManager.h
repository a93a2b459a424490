// CollectionableObjectsManager: the unique hidden objects, which are collected and which are
// still to be found.
#pragma once

#include "core/AbstractObservable.h"
#include "core/IGameReset.h"
#include "core/SimpleCollectionableObject.h"

#include <string>
#include <vector>

namespace eng {
class World;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Observers register under a collectable's id and hear when it is collected. Each collect
/// advances the collect-all achievement by one.
class CollectionableObjectsManager : public AbstractObservable, public IGameReset {
public:
    std::vector<SimpleCollectionableObject> _collectionableObjects;
    /// Indices into _collectionableObjects of those not collected yet, in array order.
    std::vector<std::size_t> _notCollectedObjects;
    std::string _collectAllAchievment = "collectAllObjects";

    /// The manager of the World that started last, or nullptr.
    static CollectionableObjectsManager* getInstance(eng::World& world);

    /// Becomes the instance, then loads the records and lists those still to find.
    void start() override;

    SimpleCollectionableObject* getObjectById(const std::string& id);
    /// A uniformly chosen collectable still to find, or nullptr when none is left.
    SimpleCollectionableObject* getRandomCollectableObject();
    /// Marks it collected (again, if it already was), saves, advances the achievement,
    /// notifies its id.
    void CollectObject(const std::string& id);
    void CheckAllCollectedAchievment();
    /// Every collectable back to be found; nothing saved or told.
    void ResetAll();

    void SaveCollectionableObject(SimpleCollectionableObject& obj);
    void LoadCollectionableObject(SimpleCollectionableObject& obj);

    /// Part of the game reset: ResetAll.
    void onGameReset() override { ResetAll(); }

    static void describe(eng::TypeInfo<CollectionableObjectsManager>& t);

private:
    void loadObjects();
};

}  // namespace fm
