// The observer protocol: ids, "all", double registration, removal, and changes mid-notification.
#include "core/AbstractObservable.h"
#include "core_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Exercises a subject that keeps a list of registrations, each pairing an observer with an id, and
// calls back those that a notification matches. The fixture builds a world with the subject and
// two recording observers, and each test registers them, notifies, then counts the recorded calls.
// The list belongs to the subject and outlives a single notification, so later steps in a test
// depend on the registrations left by earlier ones. The last two tests cover observers that
// disappear or change the list while it is in use.
class Observers : public ::testing::Test {
protected:
    CoreWorld cw;
    AbstractObservable& subject =
        cw.world().createObject("Subject").addComponent<AbstractObservable>();
    RecordingObserver& a = cw.newObserver("A");
    RecordingObserver& b = cw.newObserver("B");
};

TEST_F(Observers, NotifyObserverReachesItsIdAndAllOnly) {
    struct Case {
        const char* registeredA;
        const char* registeredB;
        const char* notified;
        std::size_t callsA, callsB;
    };
    const Case cases[] = {
        {"coins", "score", "coins", 1, 0},
        {"coins", "all", "score", 0, 1},  // "all" hears every id
        {"7", "all", "7", 1, 1},
        {"Coins", "coins", "coins", 0, 1},  // exact, case-sensitive
    };
    // All rows share one fixture, so the registrations and both call records are emptied first;
    // otherwise a row would also count calls caused by the rows before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notified);
        subject.observers.clear();
        a.calls.clear();
        b.calls.clear();
        subject.addObserver(&a, c.registeredA);
        subject.addObserver(&b, c.registeredB);
        subject.NotifyObserver(c.notified);
        EXPECT_EQ(a.calls.size(), c.callsA);
        EXPECT_EQ(b.calls.size(), c.callsB);
    }
}

TEST_F(Observers, NotifyAllReachesEveryRegistrationInOrderWithItsArgument) {
    std::vector<std::string> order;
    struct Named : eng::Component, IObserver {
        std::vector<std::string>* order = nullptr;
        void UpdateFromChange(const std::optional<std::string>& arg) override {
            order->push_back(name() + ":" + arg.value_or("null"));
        }
    };
    auto& x = cw.world().createObject("X").addComponent<Named>();
    auto& y = cw.world().createObject("Y").addComponent<Named>();
    x.order = y.order = &order;
    // Y registers before X although X was created first, so the expected order can only come from
    // registration. The two also use different ids, which shows that notifyAll does not filter by
    // id.
    subject.addObserver(&y, "coins");
    subject.addObserver(&x);
    subject.notifyAll("sessionStart");
    subject.notifyAll();
    EXPECT_EQ(order,
              (std::vector<std::string>{"Y:sessionStart", "X:sessionStart", "Y:null", "X:null"}));
}

TEST_F(Observers, DoubleRegistrationIsCalledTwice) {
    subject.addObserver(&a, "coins");
    subject.addObserver(&a, "coins");
    subject.NotifyObserver("coins");
    EXPECT_EQ(a.calls.size(), 2u);
}

TEST_F(Observers, RemovalTakesOnlyThatIdOfThatObserver) {
    subject.addObserver(&a, "coins");
    subject.addObserver(&a);
    subject.addObserver(&b, "coins");

    subject.removeObserver(&a);  // the "all" registration only
    subject.NotifyObserver("coins");
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);

    // At this point a holds only "coins" and has one call. Adding "all" and then removing "coins"
    // leaves just "all", so "score" brings a to 2 while b, registered for "coins", stays at 1.
    subject.addObserver(&a);
    subject.removeObserver(&a, "coins");  // its "all" registration stays
    subject.NotifyObserver("score");
    EXPECT_EQ(a.calls.size(), 2u);
    EXPECT_EQ(b.calls.size(), 1u);
}

TEST_F(Observers, ADestroyedObserverIsSkipped) {
    subject.addObserver(&a, "coins");
    subject.addObserver(&b, "coins");
    cw.world().destroyImmediate(a.gameObject());
    subject.NotifyObserver("coins");
    EXPECT_EQ(b.calls.size(), 1u);
    // The dead observer's entry is gone from the list as well, not merely passed over, so one of
    // the two registrations remains.
    EXPECT_EQ(subject.observers.size(), 1u);
}

TEST_F(Observers, ChangesFromInsideANotificationTakeEffectSafely) {
    struct SelfRemoving : eng::Component, IObserver {
        AbstractObservable* subject = nullptr;
        IObserver* newcomer = nullptr;
        int calls = 0;
        void UpdateFromChange(const std::optional<std::string>&) override {
            ++calls;
            subject->removeObserver(this, "coins");
            // Fifty additions force the registration list to grow while the subject is still in
            // the middle of notifying, so the notification must not depend on the list's storage
            // staying put.
            for (int i = 0; i < 50; ++i)
                subject->addObserver(newcomer, "coins");  // reallocates
        }
    };
    auto& r = cw.world().createObject("R").addComponent<SelfRemoving>();
    r.subject = &subject;
    r.newcomer = &b;
    subject.addObserver(&r, "coins");
    subject.addObserver(&a, "coins");
    subject.NotifyObserver("coins");
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_TRUE(b.calls.empty());  // registered during the call: told from the next one
    subject.NotifyObserver("coins");
    EXPECT_EQ(r.calls, 1);
    // Each of the fifty registrations of b now gives one call, while r removed itself during the
    // first round and stays at 1.
    EXPECT_EQ(b.calls.size(), 50u);
}

}  // namespace
}  // namespace fm::test
