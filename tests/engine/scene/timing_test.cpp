// Timed calls, sequences and the clock under time scales, deactivation and removal.
#include "recorder.h"
#include "test_world.h"

#include "engine/scene/time.h"

#include <gtest/gtest.h>

#include <optional>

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

/// Records when its timed calls and sequence waits end, and what Time reads in its update.
class Ticker : public Component {
public:
    static void describe(TypeInfo<Ticker>&) {}
    std::vector<double> fired;
    double updateTime = -1;
    void update() override { updateTime = Time::time(); }
    Sequence everySeconds(float s) {
        for (;;) {
            co_await Wait::seconds(s);
            fired.push_back(Time::time());
        }
    }
};

/// A world with one Ticker, stepped once so that it has started.
struct TickerWorld {
    TickerWorld() {
        tw.loadScene("S", R"({"objects": [{"name": "T", "components": {"Ticker": {}}}]})");
        tw.step();
        ticker = tw.find("T")->getComponent<Ticker>();
    }
    TestWorld tw{[](TypeRegistry& r) { r.add<Ticker>("Ticker"); }};
    Ticker* ticker = nullptr;
};

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "call " << i;
}

struct DueRow {
    bool sequence;  // a Wait::seconds(delay) loop instead of a timed call
    float delay;
    float period;  // 0 for a single call
    float scale;
    int frames;                   // of 0.02 s unscaled
    std::vector<double> firedAt;  // scaled seconds after the call was set up
};

TEST(DueTimes, TimedCallsAndSecondWaitsFireOnTheFirstFrameAtOrPastTheirDueTime) {
    const std::vector<DueRow> rows = {
        {false, 0, 0, 1, 3, {0.02}},
        {false, 0.05f, 0, 1, 5, {0.06}},
        {false, 0.1f, 0, 1, 6, {0.10}},  // on the fifth frame despite float sums
        {false, 0.1f, 0, 2, 4, {0.12}},
        {false, 0.1f, 0, 0, 50, {}},
        {false, 0.02f, 0.04f, 1, 7, {0.02, 0.06, 0.10, 0.14}},
        {false, 0.02f, 0.04f, 2, 4, {0.04, 0.08, 0.12, 0.16}},
        {false, 0.02f, 0.01f, 2, 3, {0.04, 0.08, 0.12}},  // behind: one call a frame, no burst
        {false, 0.02f, 0.04f, 0, 20, {}},
        {true, 0.1f, 0, 1, 10, {0.10, 0.20}},
        {true, 0.1f, 0, 2, 6, {0.12, 0.24}},
        {true, 0.1f, 0, 0, 50, {}},
    };
    for (const DueRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << (row.sequence ? "sequence" : "invoke") << " delay " << row.delay
                     << " period " << row.period << " scale " << row.scale);
        TickerWorld w;
        w.tw.world().clock().setTimeScale(row.scale);
        const double t0 = w.tw.world().clock().time();
        Ticker* t = w.ticker;
        if (row.sequence) {
            t->startSequence(t->everySeconds(row.delay));
        } else if (row.period > 0) {
            t->invokeRepeating("R", row.delay, row.period,
                               [t] { t->fired.push_back(Time::time()); });
        } else {
            t->invoke("R", row.delay, [t] { t->fired.push_back(Time::time()); });
        }
        w.tw.step(row.frames);
        for (double& at : t->fired)
            at -= t0;
        expectNear(t->fired, row.firedAt);
    }
}

TEST(Clocks, TwoWorldsSteppedAlternatelyKeepTheirOwnTimeAndSchedules) {
    TickerWorld a;
    a.ticker->invokeRepeating("R", 0.1f, 0.1f,
                              [t = a.ticker] { t->fired.push_back(Time::time()); });
    std::optional<TickerWorld> b(std::in_place);  // a second World must not reset the first's time
    b->tw.world().clock().setTimeScale(2);
    b->ticker->invokeRepeating("R", 0.1f, 0.1f,
                               [t = b->ticker] { t->fired.push_back(Time::time()); });
    for (int i = 0; i < 10; ++i) {
        a.tw.step();
        EXPECT_DOUBLE_EQ(a.ticker->updateTime, a.tw.world().clock().time());
        b->tw.step();
        EXPECT_DOUBLE_EQ(b->ticker->updateTime, b->tw.world().clock().time());
    }
    const FrameClock& ca = a.tw.world().clock();
    const FrameClock& cb = b->tw.world().clock();
    EXPECT_NEAR(ca.time(), 0.22, 1e-6);  // the setup frame and ten more at scale 1
    EXPECT_NEAR(cb.time(), 0.42, 1e-6);  // the setup frame at scale 1, ten at scale 2
    EXPECT_EQ(ca.frameCount(), 11);
    EXPECT_EQ(cb.frameCount(), 11);
    EXPECT_EQ(cb.fixedStepCount() - ca.fixedStepCount(), 10u);
    expectNear(a.ticker->fired, {0.12, 0.22});
    expectNear(b->ticker->fired, {0.14, 0.22, 0.34, 0.42});  // frames end on 0.06 + 0.04 n

    // Outside a step Time reads the World stepped last; it is cleared with that World.
    EXPECT_DOUBLE_EQ(Time::time(), cb.time());
    Time::setTimeScale(0);
    EXPECT_EQ(cb.timeScale(), 0);
    EXPECT_EQ(ca.timeScale(), 1);
    b.reset();
    EXPECT_EQ(Time::time(), 0);
    a.tw.step();
    EXPECT_DOUBLE_EQ(Time::time(), ca.time());
}

}  // namespace
}  // namespace eng::test
