/*
 * Builds the world the reward screen tests run in and gives them short ways into it. The
 * constructor hands the type registration to the UiWorld member, so that scenes can name economy,
 * audio and menu components as well as the two recording ones. The managers are looked up in the
 * world's registry on each call, and a missing one throws with its name, so a scene must be loaded
 * first.
 */
#include "rewards_world.h"

#include "economy/EconomyRefs.h"
#include "economy/EconomyTypes.h"
#include "engine/audio/audio_setup.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "menus/MenusTypes.h"
#include "ui/CoinsSpawner.h"
#include "world/WorldAudioTypes.h"

#include <stdexcept>

namespace fm::test {

namespace {
void registerRewardsTestTypes(eng::TypeRegistry& t) {
    registerEconomyTypes(t);
    registerWorldAudioTypes(t);
    eng::registerAudioTypes(t);
    registerMenusTypes(t);
    t.add<BurstingCoinsBox>("BurstingCoinsBox");
    t.add<RecordingReminder>("RecordingReminder");
}

template <class T>
T& required(T* p, const char* what) {
    if (!p) throw std::runtime_error(std::string(what) + " missing from the managers object");
    return *p;
}
}  // namespace

void BurstingCoinsBox::ShowCoinsEffect(const std::string& message) {
    messages.push_back(message);
    // Uses this box's own object, so the spawner belongs on the same one.
    CoinsSpawner::SpawnCoinsOn(&gameObject());
}

RewardsWorld::RewardsWorld() : u(registerRewardsTestTypes) {}

eng::GameObject& RewardsWorld::at(const std::string& path) {
    // Only the root is looked up in the world, and the rest of the path from its transform:
    // "Canvas/Badge/Number" becomes "Canvas" and "Badge/Number". A path without a slash is the
    // root itself.
    const std::size_t slash = path.find('/');
    eng::GameObject& root = u.object(path.substr(0, slash));
    if (slash == std::string::npos) return root;
    eng::Transform* t = root.transform().find(path.substr(slash + 1));
    if (!t) throw std::runtime_error("no object " + path);
    return t->gameObject();
}

AchievmentManager& RewardsWorld::achievments() {
    return required(registryManager<AchievmentManager>(world()), "AchievmentManager");
}
QuestAndEventsManager& RewardsWorld::events() {
    return required(registryManager<QuestAndEventsManager>(world()), "QuestAndEventsManager");
}

}  // namespace fm::test
