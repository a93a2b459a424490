/*
 * Builds a world for the economy tests and hands out its managers. The constructor sets up
 * storage, component types, analytics and, on request, audio; load then creates the managers
 * object from the scene text. The accessors look a manager up in that loaded world on each call,
 * so load has to come first.
 */
#include "economy_world.h"

#include "economy/EconomyRefs.h"
#include "economy/EconomyTypes.h"
#include "engine/audio/audio_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/image.h"
#include "engine/uikit/move_animator.h"
#include "platform/prefs/memory_prefs.h"
#include "shared_prefs.h"
#include "world/WorldAudioTypes.h"

#include <gtest/gtest.h>

namespace fm::test {

namespace {

// ASSERT_NE cannot stand here, as it needs a function returning void; the failure message names
// the manager that was not found.
template <class T>
T& required(T* p, const char* what) {
    EXPECT_NE(p, nullptr) << what << " missing from the managers object";
    return *p;
}
}  // namespace

// The strings are the component names that scene text uses, so they must match its keys, such as
// "Button" in a test's JSON.
void registerEconomyTestTypes(eng::TypeRegistry& types) {
    registerEconomyTypes(types);
    registerWorldAudioTypes(types);
    eng::registerAudioTypes(types);
    types.add<eng::Button>("Button");
    types.add<eng::Image>("Image");
    types.add<eng::MoveAnimator>("MoveAnimator");
    types.add<RecordingToast>("RecordingToast");
    types.add<LabelObserver>("LabelObserver");
}

// Members are initialised in the order of their declaration, store before cw, so SharedPrefs gets
// the filled member and not the moved-from parameter. A null store_p gives a fresh memory store.
EconomyWorld::EconomyWorld(std::shared_ptr<platform::Prefs> store_p, bool withAudio)
    : store(store_p ? std::move(store_p) : std::make_shared<platform::MemoryPrefs>()),
      cw(platform::SystemLanguage::English, registerEconomyTestTypes,
         std::make_unique<SharedPrefs>(store)) {
    // The raw pointer is taken before the move: the Analytics subsystem then owns the recorder,
    // and the analytics member only looks at it.
    auto recording = std::make_unique<platform::RecordingAnalytics>();
    analytics = recording.get();
    world().addSubsystem(std::make_unique<Analytics>(std::move(recording)));
    if (withAudio) audio = &eng::setupAudio(world(), true);
}

void EconomyWorld::load(const std::string& overrides, const std::string& objects) {
    cw.loadWithManagers(overrides, objects);
    analytics->events.clear();  // the scene load's own event is not what these tests look at
}

GameInventoryManager& EconomyWorld::inventory() {
    return required(registryManager<GameInventoryManager>(world()), "GameInventoryManager");
}
AchievmentManager& EconomyWorld::achievments() {
    return required(registryManager<AchievmentManager>(world()), "AchievmentManager");
}
QuestAndEventsManager& EconomyWorld::events() {
    return required(registryManager<QuestAndEventsManager>(world()), "QuestAndEventsManager");
}
CollectionableObjectsManager& EconomyWorld::collectables() {
    return required(registryManager<CollectionableObjectsManager>(world()),
                    "CollectionableObjectsManager");
}
SoundManager& EconomyWorld::sound() {
    return required(SoundManager::of(world()), "SoundManager");
}

RecordingToast& EconomyWorld::addToast() {
    return cw.refs().gameObject().addComponent<RecordingToast>();
}

// The observer keeps a pointer to log, so the list must outlive the last notification.
LabelObserver& EconomyWorld::labelObserver(const std::string& label,
                                           std::vector<std::string>& log) {
    auto& o = world().createObject("Observer " + label).addComponent<LabelObserver>();
    o.label = label;
    o.log = &log;
    return o;
}

}  // namespace fm::test
