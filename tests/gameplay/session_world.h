// SessionWorld: a test world for the level session and the controls: the managers, physics,
// every gameplay type, a recording ad network and a recording level report.
#pragma once

#include "core/core_world.h"
#include "gameplay/LevelReport.h"
#include "gameplay/WeaponManager.h"
#include "platform/services/ads/ad_network.h"

#include <cmath>
#include <string>
#include <vector>

namespace fm {
class ArcherLevelController;
}

namespace fm::test {

/// Every level report, in order.
class RecordingReports final : public LevelReportSink {
public:
    std::vector<LevelReport> reports;
    void report(const LevelReport& r) override { reports.push_back(r); }
};

/// A weapon that records the commands it gets; the shot count is set by the test.
class TestWeapon : public WeaponManager {
public:
    std::vector<std::string> commands;
    void RightFireDown() override { commands.push_back("RightFireDown"); }
    void RightFireUp() override { commands.push_back("RightFireUp"); }
    void LeftFireDown() override { commands.push_back("LeftFireDown"); }
    void LeftFireUp() override { commands.push_back("LeftFireUp"); }
    void setAmoTemplate(const eng::TemplateRef& t) override { amo = t.name; }
    std::string amo;
    static void describe(eng::TypeInfo<TestWeapon>& t);
};

class SessionWorld {
public:
    SessionWorld();

    CoreWorld cw;
    platform::ads::RecordingAdNetwork* ads = nullptr;
    RecordingReports* reports = nullptr;

    eng::World& world() { return cw.world(); }
    /// The managers scene with `overrides` for the managers' components.
    void loadManagers(const std::string& overrides = "{}");
    /// Loads `objects` (a JSON list body) as the level scene "Level_Test"; runs one frame.
    void loadLevel(const std::string& objects);
    void step(int frames = 1) { cw.tw.step(frames); }
    void stepSeconds(float s) { step(int(std::lround(s / 0.02f))); }
    ArcherLevelController& session();
    TestWeapon& weapon();
};

/// The session object "Session": ArcherLevelController, CalculateScore, SetScore and
/// InterstitialAdsEvent, plus `extra` components (a JSON members text).
std::string sessionObject(const std::string& extra = "");
/// LevelParameters for level `levelId` with the time limit and the allowance.
std::string levelParams(int levelId, int timeInSeconds, int maxArrow);
/// "Targets", tagged "TargetParent", with `n` SimpleTarget children.
std::string targets(int n);
/// "Player", tagged "Player", with a PlayerController holding the TestWeapon "Player/Bow".
std::string playerWithTestWeapon();

void registerSessionTestTypes(eng::TypeRegistry& types);

}  // namespace fm::test
