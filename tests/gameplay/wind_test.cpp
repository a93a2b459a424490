// The wind: the drift it gives real arrows through the physics, its gusts, its settings entry.
#include "gameplay/Wind.h"
#include "engine/physics/rigidbody.h"
#include "engine/uikit/text.h"
#include "gameplay/ArrowManager.h"
#include "gameplay/WindIndicator.h"
#include "gameplay/WindSettings.h"
#include "gameplay/WindStreamer.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fm::test {
namespace {

constexpr float kArrowSpeed = 36;  // the simple bow at full draw: 90 N over one 0.02 s step
constexpr float kMass = 0.05f;

/// A level with a crosswind toward +x (none when `strength` is 0) and arrows fired along +z.
struct WindRange {
    std::unique_ptr<GameplayWorld> g = std::make_unique<GameplayWorld>();

    explicit WindRange(float strength, const char* mode = "constant") {
        g->loadManagers();
        addTestArrow(*g);
        g->loadLevel(R"({"name": "Wind", "components": {"Wind": {"mode": ")" + std::string(mode) +
                     R"(", "direction": 90, "strength": )" + std::to_string(strength) + "}}}");
    }
    /// Fires one arrow from the origin along +z; the x of its path where it crosses each of
    /// `distances` (metres along z), read between physics steps.
    std::vector<float> lateralAt(const std::vector<float>& distances) {
        eng::GameObject& arrow =
            g->world().instantiate(*g->world().templates().get("TestArrow"), eng::Vec3(0, 50, 0),
                                   eng::math::lookRotation({0, 0, 1}));
        auto& body = arrow.addComponent<eng::Rigidbody>();
        body.setMass(kMass);
        body.setVelocity({0, 0, kArrowSpeed});
        arrow.getComponent<ArrowManager>()->Shot();
        std::vector<float> out;
        eng::Vec3 before = arrow.transform().position();
        while (out.size() < distances.size()) {
            g->step();
            const eng::Vec3 now = arrow.transform().position();
            while (out.size() < distances.size() && now.z >= distances[out.size()]) {
                const float f = (distances[out.size()] - before.z) / (now.z - before.z);
                out.push_back(before.x + (now.x - before.x) * f);
            }
            before = now;
            if (now.z < before.z - 1) break;  // it cannot go backwards: stop rather than hang
        }
        return out;
    }
};

TEST(WindDrift, LateralDriftAtTenThirtyAndSixtyMetresFollowsTheCrossDragModel) {
    // Expected: k*w*t^2/(2m) with k = 0.01 kg/s, m = 0.05 kg, t = d / 36 m/s, worked out once.
    // The physics integrates step by step (0.02 s), which lands a little past the smooth
    // curve early in the flight: 10 % (and 3 mm) of slack covers it.
    struct Case {
        float strength;
        float expected[3];
    };
    const Case cases[] = {
        {2, {0.0154f, 0.1389f, 0.5556f}},
        {6, {0.0463f, 0.4167f, 1.6667f}},
        {10, {0.0772f, 0.6944f, 2.7778f}},
    };
    const std::vector<float> distances{10, 30, 60};
    std::vector<float> previous(3, 0.0f);
    for (const Case& c : cases) {
        WindRange range(c.strength);
        const std::vector<float> drift = range.lateralAt(distances);
        ASSERT_EQ(drift.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << c.strength << " m/s at " << distances[i] << " m");
            EXPECT_NEAR(drift[i], c.expected[i], 0.1f * c.expected[i] + 0.003f);
            EXPECT_GT(drift[i], previous[i]);  // more wind, more drift at the same distance
            if (i > 0) {
                EXPECT_GT(drift[i], drift[i - 1]);  // and more with distance
            }
            previous[i] = drift[i];
        }
    }
}

TEST(WindDrift, NoWindAndWindSetToNoneLeaveTheArrowOnItsLine) {
    for (const char* mode : {"none", "constant"}) {
        WindRange range(std::string(mode) == "none" ? 10.0f : 0.0f, mode);
        for (float x : range.lateralAt({10, 30, 60}))
            EXPECT_FLOAT_EQ(x, 0) << mode;
    }
}

TEST(WindDrift, TheDriftThePredictionGivesMatchesTheFlight) {
    // The bot's prediction is the model's closed form: it must agree with the physics.
    WindRange range(6);
    const float flown = range.lateralAt({45})[0];
    EXPECT_NEAR(Wind::predictedDrift(0.01f, kMass, 6, 45 / kArrowSpeed), flown, 0.1f * flown);
}

TEST(WindForce, OnlyTheCrossPartOfTheRelativeWindPushes) {
    const eng::Vec3 arrow{0, 0, 40};
    // Head and tail winds push nothing across; a crosswind pushes k*w whatever the speed.
    EXPECT_EQ(Wind::crossDrag(0.01f, {0, 0, -5}, arrow), eng::Vec3(0));
    EXPECT_EQ(Wind::crossDrag(0.01f, {0, 0, 5}, arrow), eng::Vec3(0));
    const eng::Vec3 side = Wind::crossDrag(0.01f, {3, 0, 4}, arrow);
    EXPECT_NEAR(side.x, 0.03f, 1e-6f);
    EXPECT_NEAR(side.z, 0, 1e-6f);
}

TEST(WindGusts, TheSameSeedBlowsTheSameGustsWithinTheSwing) {
    Wind a, b, other;
    for (Wind* w : {&a, &b, &other}) {
        w->mode = Wind::Mode::Gusting;
        w->strength = 6;
        w->gustSwing = 0.5f;
        w->gustPeriod = 3;
    }
    other.seed = 7;
    bool differs = false;
    float low = 1e9f, high = 0;
    for (int i = 0; i < 600; ++i) {
        const double t = i * 0.05;
        EXPECT_EQ(a.strengthAt(t), b.strengthAt(t));
        differs = differs || std::abs(a.strengthAt(t) - other.strengthAt(t)) > 0.1f;
        low = std::min(low, a.strengthAt(t));
        high = std::max(high, a.strengthAt(t));
    }
    EXPECT_TRUE(differs) << "another seed should blow other gusts";
    EXPECT_GE(low, 3.0f);
    EXPECT_LE(high, 9.0f);
    EXPECT_GT(high - low, 3.0f) << "30 s of gusts should swing through most of the range";
}

TEST(WindSettingsEntry, TheDragCoefficientIsReadOrTheDefaultKeptWithTheProblem) {
    struct Case {
        const char* json;
        float k;
        bool problem;
    };
    const Case cases[] = {
        {R"({"wind": {"dragCoefficient": 0.02}})", 0.02f, false},
        {R"({"saver": {}})", WindSettings::kDefaultDragCoefficient, false},
        {R"({"wind": {"dragCoefficient": "strong"}})", WindSettings::kDefaultDragCoefficient, true},
        {R"({"wind": {"dragCoefficient": -1}})", WindSettings::kDefaultDragCoefficient, true},
        {R"({"wind": 3})", WindSettings::kDefaultDragCoefficient, true},
        {R"({"wind": )", WindSettings::kDefaultDragCoefficient, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const WindSettings s = WindSettings::parse(c.json, "settings.json", problems);
        EXPECT_FLOAT_EQ(s.dragCoefficient, c.k) << c.json;
        EXPECT_EQ(!problems.empty(), c.problem) << c.json;
        if (c.problem && !problems.empty()) {
            EXPECT_EQ(problems[0].rfind("settings.json", 0), 0u) << problems[0];
        }
    }
}

// A camera rig looking along +z, the HUD's gauge and a wind flag.
const char* const kGaugeAndFlag = R"({"name": "CameraNotVR", "children": [{"name": "Camera"}]},
    {"name": "Hud", "components": {"WindIndicator": {"panel": "./Gauge",
       "pointer": "./Gauge/Pointer", "speed": "./Gauge/Speed:Text"}},
     "children": [{"name": "Gauge", "active": false, "children": [{"name": "Pointer"},
       {"name": "Speed", "components": {"Text": {}}}]}]},
    {"name": "Flag", "components": {"WindStreamer": {"cloth": "./Cloth", "flutter": 8}},
     "children": [{"name": "Cloth"}]})";

struct GaugeLevel {
    std::unique_ptr<GameplayWorld> g = std::make_unique<GameplayWorld>();
    explicit GaugeLevel(const std::string& wind) {
        g->loadManagers();
        g->loadLevel(std::string(kGaugeAndFlag) + wind);
        g->step(3);
    }
    /// The gauge when shown.
    eng::GameObject* gauge() {
        eng::GameObject& o = g->find("Hud")->transform().find("Gauge")->gameObject();
        return o.activeSelf() ? &o : nullptr;
    }
    float pointerAngle() { return g->find("Hud/Gauge/Pointer")->transform().localEulerAngles().z; }
    float clothDroop() { return g->find("Flag/Cloth")->transform().localEulerAngles().x; }
};

TEST(WindGauge, ShownOnlyWithWindItPointsTheWayTheWindBlowsAsTheCameraSeesIt) {
    GaugeLevel calm("");
    EXPECT_EQ(calm.gauge(), nullptr);
    GaugeLevel off(R"(, {"name": "Wind", "components": {"Wind": {"strength": 6}}})");
    EXPECT_EQ(off.gauge(), nullptr) << "a wind set to none shows no gauge";

    GaugeLevel windy(
        R"(, {"name": "Wind", "components": {"Wind": {"mode": "constant", "direction": 90, "strength": 6}}})");
    ASSERT_NE(windy.gauge(), nullptr);
    EXPECT_EQ(windy.g->find("Hud/Gauge/Speed")->getComponent<eng::Text>()->text, "6.0 m/s");
    // Blowing toward +x with the camera along +z: to the right, as the sprite is drawn.
    EXPECT_NEAR(std::remainder(windy.pointerAngle(), 360.0f), 0, 0.5f);
    // The camera turned to face +x: the wind now blows away from it, up the screen.
    windy.g->find("CameraNotVR")->transform().setRotation(eng::math::euler(0, 90, 0));
    windy.g->step();
    EXPECT_NEAR(windy.pointerAngle(), 90, 0.5f);
}

TEST(WindGauge, TheScreenAngleOfTheWindAgainstTheCamera) {
    struct Case {
        float wind, camera, angle;
    };
    const Case cases[] = {{0, 0, 90}, {90, 0, 0}, {-90, 0, 180}, {180, 0, -90}, {0, 90, 180}};
    for (const Case& c : cases)
        EXPECT_NEAR(std::remainder(WindIndicator::screenAngle(c.wind, c.camera) - c.angle, 360.0f),
                    0, 1e-3f)
            << c.wind << " seen from " << c.camera;
}

TEST(WindFlag, TheClothHangsInStillAirAndStreamsDownwindAsTheWindRises) {
    EXPECT_FLOAT_EQ(WindStreamer::droop(0, 10), 90);
    EXPECT_FLOAT_EQ(WindStreamer::droop(5, 10), 45);
    EXPECT_FLOAT_EQ(WindStreamer::droop(15, 10), 0);

    GaugeLevel calm("");
    EXPECT_NEAR(calm.clothDroop(), 90, 0.5f);
    GaugeLevel windy(
        R"(, {"name": "Wind", "components": {"Wind": {"mode": "constant", "direction": 135, "strength": 5}}})");
    EXPECT_NEAR(std::remainder(windy.g->find("Flag")->transform().eulerAngles().y - 135, 360.0f), 0,
                0.5f);
    // It flutters about its lean: within the swing, and not frozen.
    float low = 360, high = -360;
    for (int i = 0; i < 60; ++i) {
        windy.g->step();
        const float x = std::remainder(windy.clothDroop(), 360.0f);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_GE(low, 45 - 4.5f);
    EXPECT_LE(high, 45 + 4.5f);
    EXPECT_GT(high - low, 2.0f);
}

}  // namespace
}  // namespace fm::test
