#include "app/save_burst.h"

#include "base/log.h"
#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/PlayerManager.h"
#include "core/SaverManager.h"
#include "core/ScenesManager.h"
#include "economy/AchievmentManager.h"
#include "engine/scene/subsystem.h"
#include "engine/scene/world.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <variant>

namespace fm {

namespace {

using SavedValue = std::variant<int, float, std::string>;

/// The saved-progress calls of one finished level, in the order a played level makes them.
class LevelPlay {
public:
    LevelPlay(ManagersRefs& refs, eng::Random& random) : refs_(refs), random_(random) {}

    void play() {
        ScenesManager* scenes = refs_.scenesManager.get();
        if (!scenes || scenes->levels.empty()) return;
        SimpleLevel& level = chooseLevel(*scenes);
        const int targets = random_.range(1, 6);
        const int stars = random_.range(0, 4);
        hitTargets(targets);
        finishLevel(*scenes, level, stars);
        if (PlayerManager* player = refs_.playerManager.get()) player->gainXP(targets * 5);
        claimAchievments();
        firstTimeFlag(level);
    }

private:
    /// Mostly the open level in front of the first locked one, as a player moving on would
    /// play (always-open practice levels further down the list do not count); else a replay.
    SimpleLevel& chooseLevel(ScenesManager& scenes) {
        SimpleLevel* front = &scenes.levels.front();
        for (SimpleLevel& l : scenes.levels) {
            if (!l.isUnlocked) break;
            front = &l;
        }
        if (random_.range(0, 3) != 0) return *front;
        SimpleLevel& any = scenes.levels[static_cast<std::size_t>(
            random_.range(0, static_cast<int>(scenes.levels.size())))];
        return any.isUnlocked ? any : *front;
    }

    void hitTargets(int targets) {
        auto* achievments = refs_.manager<AchievmentManager>();
        if (!achievments) return;
        for (int i = 0; i < targets; ++i) {
            achievments->incrementAchievmentsStartingWith("HitTargets", 1, true);
            if (random_.range(0, 3) == 0)
                achievments->incrementAchievmentsStartingWith("PerfectHits", 1, true);
        }
    }

    /// What the level's score validation does: achievements first, then the level's result.
    void finishLevel(ScenesManager& scenes, const SimpleLevel& level, int stars) {
        auto* achievments = refs_.manager<AchievmentManager>();
        if (achievments && stars > level.Score)
            achievments->incrementAchievmentsStartingWith("CompleteLevels", stars - level.Score,
                                                          true);
        if (achievments && stars > 0)
            achievments->incrementAchievmentsStartingWith("GetStars", stars, true);
        scenes.SetLevelResults(SimpleLevelResult(level.SceneID, stars, random_.range(0, 6), 0));
    }

    /// The achievements screen's claim button, pressed for every claimable achievement.
    void claimAchievments() {
        auto* achievments = refs_.manager<AchievmentManager>();
        if (!achievments) return;
        for (SimpleAchievment& ach : achievments->Achievments)
            if (ach.CanBeClaimed()) achievments->claimAndRewardAchievment(ach);
    }

    /// A run-once trigger per level: read, and set to 1 at once the first time.
    void firstTimeFlag(const SimpleLevel& level) {
        SaverManager* saver = refs_.saverManager.get();
        if (!saver) return;
        const std::string key = "saveBurstOnce" + std::to_string(level.SceneID);
        if (saver->getIntParameter(key, 0) == 0) saver->saveIntParameter(key, 1);
    }

    ManagersRefs& refs_;
    eng::Random& random_;
};

class SaveBurst final : public eng::Subsystem {
public:
    explicit SaveBurst(eng::World& world) : world_(world) {}

    // After removals, so that every manager started on the first frame has loaded its saved
    // state before anything here saves over it.
    void endFrame() override {
        ++frame_;
        ManagersRefs* refs = ManagersRefs::instance(world_);
        if (!refs || !refs->saverManager) {
            if (!warned_)
                eng::log::error("--save-burst: this scene has no managers; nothing saved");
            warned_ = true;
            return;
        }
        LevelPlay(*refs, world_.random()).play();
        printChanges(*refs->saverManager);
    }

private:
    template <class Map>
    void collect(const Map& mirror, nlohmann::json& out) {
        for (const auto& [key, value] : mirror) {
            auto [it, added] = printed_.try_emplace(key, value);
            if (!added && it->second == SavedValue(value)) continue;
            it->second = value;
            out[key] = value;
        }
    }

    void printChanges(SaverManager& saver) {
        nlohmann::json saved = nlohmann::json::object();
        collect(saver._intValues, saved);
        collect(saver._floatValues, saved);
        collect(saver._stringValues, saved);
        nlohmann::json line = {{"frame", frame_}, {"saved", std::move(saved)}};
        std::puts(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        std::fflush(stdout);
    }

    eng::World& world_;
    long frame_ = 0;
    bool warned_ = false;
    std::map<std::string, SavedValue, std::less<>> printed_;  // what the lines said so far
};

}  // namespace

void addSaveBurst(eng::World& world) {
    world.addSubsystem(std::make_unique<SaveBurst>(world));
}

}  // namespace fm
