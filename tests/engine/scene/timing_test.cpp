// Timed calls, sequences and the clock under time scales, deactivation and removal.
#include "recorder.h"
#include "test_world.h"

#include "engine/scene/time.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

/// Exposes timed calls and sequences to the tests.
class Timed : public Component {
public:
    static void describe(TypeInfo<Timed>&) {}
    std::vector<std::string> log;
    float fixedDelta = -1;
    int fixedCount = 0;
    void fixedUpdate() override {
        fixedDelta = Time::deltaTime();
        ++fixedCount;
    }

    Sequence waits() {
        log.push_back("begin");
        co_await Wait::frame();
        log.push_back("frame@" + std::to_string(Time::frameCount()));
        co_await Wait::seconds(0.1f);
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        co_await Wait::fixedStep();
        log.push_back(std::string("fixed:") + (Time::inFixedStep() ? "in" : "out"));
    }
    Sequence forever() {
        for (;;) {
            log.push_back("tick");
            co_await Wait::frame();
        }
    }
};

class Timing : public testing::Test {
protected:
    void SetUp() override {
        tw.loadScene("S", R"({"objects": [{"name": "T", "components": {"Timed": {}}}]})");
        tw.step();
        t = tw.find("T")->getComponent<Timed>();
    }
    TestWorld tw{[](TypeRegistry& r) { r.add<Timed>("Timed"); }};
    Timed* t = nullptr;
};

TEST_F(Timing, InvokesFireOnceEachIncludingDuplicatesAndCancelByName) {
    int a = 0, b = 0, rep = 0;
    t->invoke("A", 0.05f, [&] { ++a; });
    t->invoke("A", 0.05f, [&] { ++a; });
    t->invoke("B", 0.05f, [&] { ++b; });
    t->invokeRepeating("R", 0.02f, 0.04f, [&] { ++rep; });
    EXPECT_TRUE(t->isInvoking("A"));
    t->cancelInvoke("B");
    EXPECT_FALSE(t->isInvoking("B"));
    tw.step(2);  // 0.04 s
    EXPECT_EQ(a, 0);
    EXPECT_EQ(rep, 1);
    tw.step(1);  // 0.06 s
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(t->isInvoking("A"));
    tw.step(4);  // 0.14 s: repeats at 0.02, 0.06, 0.10, 0.14
    EXPECT_EQ(rep, 4);
    t->cancelInvoke();
    tw.step(5);
    EXPECT_EQ(rep, 4);
}

TEST_F(Timing, TimeScaleZeroFreezesFixedStepsInvokesAndSequencesButNotUpdate) {
    int fired = 0;
    t->invoke("X", 0, [&] { ++fired; });
    t->startSequence(t->forever());
    ASSERT_EQ(t->log.size(), 1u);
    Time::setTimeScale(0);
    t->fixedDelta = -1;
    tw.step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(t->log.size(), 1u);
    EXPECT_EQ(t->fixedDelta, -1);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    Time::setTimeScale(1);
    tw.step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t->log.size(), 2u);
    EXPECT_FLOAT_EQ(t->fixedDelta, 0.02f);  // deltaTime reads the fixed step in fixedUpdate
}

TEST_F(Timing, TimeScaleTwoRunsTwoFixedStepsPerFrame) {
    Time::setTimeScale(2);
    double before = Time::time();
    int count = t->fixedCount;
    tw.step();
    EXPECT_NEAR(Time::time() - before, 0.04, 1e-6);
    EXPECT_EQ(t->fixedCount - count, 2);
    Time::setTimeScale(1);
}

TEST_F(Timing, SequenceWaitsResumeAtTheirPhase) {
    std::int64_t f0 = Time::frameCount();
    t->startSequence(t->waits());
    EXPECT_EQ(t->log, std::vector<std::string>{"begin"});  // runs synchronously to the first wait
    tw.step();
    ASSERT_EQ(t->log.size(), 2u);
    EXPECT_EQ(t->log[1], "frame@" + std::to_string(f0 + 1));
    tw.step(4);  // 0.08 s is not yet 0.1 s
    EXPECT_EQ(t->log.size(), 2u);
    tw.step();
    ASSERT_EQ(t->log.size(), 3u);
    EXPECT_EQ(t->log[2], "seconds@" + std::to_string(f0 + 6));
    tw.step();
    ASSERT_EQ(t->log.size(), 4u);
    EXPECT_EQ(t->log[3], "fixed:in");
}

TEST_F(Timing, SequencesStopOnDeactivationAndWithTheirComponentInvokesKeepRunningWhileInactive) {
    int fired = 0;
    t->invoke("X", 0.03f, [&] { ++fired; });
    SequenceHandle h = t->startSequence(t->forever());
    EXPECT_TRUE(h);
    tw.step();
    t->gameObject().setActive(false);
    std::size_t ticks = t->log.size();
    tw.step(2);
    EXPECT_EQ(t->log.size(), ticks);  // stopped, not just paused
    EXPECT_EQ(fired, 1);              // timed calls run on while inactive
    t->gameObject().setActive(true);
    tw.step(2);
    EXPECT_EQ(t->log.size(), ticks);

    // Stopping by handle, and everything dying with the component.
    h = t->startSequence(t->forever());
    t->stopSequence(h);
    std::size_t afterStop = t->log.size();
    tw.step();
    EXPECT_EQ(t->log.size(), afterStop);
    t->startSequence(t->forever());
    int late = 0;
    t->invoke("Late", 0.1f, [&] { ++late; });
    tw.world().destroy(t->gameObject());
    tw.step(10);
    EXPECT_EQ(late, 0);
}

TEST_F(Timing, DelayedDestroyWaitsInScaledTime) {
    Ref<GameObject> obj(&t->gameObject());
    tw.world().destroy(*obj, 0.1f);
    tw.step(4);
    EXPECT_TRUE(obj);
    Time::setTimeScale(0);
    tw.step(20);
    EXPECT_TRUE(obj);
    Time::setTimeScale(1);
    tw.step(1);
    EXPECT_FALSE(obj);
}

}  // namespace
}  // namespace eng::test
