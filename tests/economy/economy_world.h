// EconomyWorld: a test world with the managers object, the economy and audio types, a shared
// memory store (so a test can restart the managers on it), a hand-set clock and a recording
// analytics service.
#pragma once

#include "core/Analytics.h"
#include "core/core_world.h"
#include "economy/AchievmentManager.h"
#include "economy/CollectionableObjectsManager.h"
#include "economy/GameInventoryManager.h"
#include "economy/INotification.h"
#include "economy/QuestAndEventsManager.h"
#include "world/SoundManager.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioSystem;
}

namespace fm::test {

/// Every toast shown, in order.
class RecordingToast : public eng::Component, public INotification {
public:
    std::vector<std::string> shown;
    void DisplayNotification(const std::string& text) override { shown.push_back(text); }
    void CloseNotification() override {}
    static void describe(eng::TypeInfo<RecordingToast>&) {}
};

/// Appends its label to a shared list each time it is told, to check notification order.
class LabelObserver : public eng::Component, public IObserver {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;
    void UpdateFromChange(const std::optional<std::string>&) override { log->push_back(label); }
    static void describe(eng::TypeInfo<LabelObserver>&) {}
};

class EconomyWorld {
public:
    /// `store` outlives the world; several worlds in turn play the runs of one installation.
    explicit EconomyWorld(std::shared_ptr<platform::Prefs> store = nullptr, bool withAudio = false);

    /// The managers template with `overrides` for its root's components, plus `objects`.
    void load(const std::string& overrides = "{}", const std::string& objects = "");

    std::shared_ptr<platform::Prefs> store;
    CoreWorld cw;
    platform::RecordingAnalytics* analytics = nullptr;
    eng::AudioSystem* audio = nullptr;

    eng::World& world() { return cw.world(); }
    GameManager& game() { return cw.game(); }
    GameInventoryManager& inventory();
    AchievmentManager& achievments();
    QuestAndEventsManager& events();
    CollectionableObjectsManager& collectables();
    SoundManager& sound();
    /// A toast placed on the managers object.
    RecordingToast& addToast();
    LabelObserver& labelObserver(const std::string& label, std::vector<std::string>& log);
    /// The saved record text under `key`, read through the integrity check.
    std::string saved(const std::string& key) { return cw.saver().getStringParameter(key); }
};

void registerEconomyTestTypes(eng::TypeRegistry& types);

}  // namespace fm::test
