// Weak references after removal, and the transform hierarchy's world pose.
#include "recorder.h"
#include "test_world.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

void expectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

/// An interface a component implements, reached through a Ref.
class Pingable {
public:
    virtual ~Pingable() = default;
    virtual int ping() = 0;
};
class Pinger : public Component, public Pingable {
public:
    static void describe(TypeInfo<Pinger>&) {}
    int ping() override { return 7; }
};

TEST(Refs, ReadEmptyOnceTheTargetIsFreedNotBefore) {
    TestWorld tw([](TypeRegistry& t) {
        registerRecorders(t);
        t.add<Pinger>("Pinger");
    });
    tw.loadScene("S", R"({"objects": [
        {"name": "A", "components": {"Recorder": {"other": "@/B:Recorder"}}},
        {"name": "B", "components": {"Recorder": {}, "Pinger": {}}}
    ]})");
    tw.step();
    Recorder* a = tw.find("A")->getComponent<Recorder>();
    GameObject* b = tw.find("B");
    Ref<Pingable> ping(b->getComponent<Pinger>());
    Ref<GameObject> bObj(b);
    ASSERT_TRUE(a->other);
    EXPECT_EQ(ping->ping(), 7);
    tw.world().destroy(*b);
    EXPECT_TRUE(a->other);  // marked, still there until the end of the frame
    EXPECT_TRUE(b->isMarkedForDestroy());
    tw.step();
    EXPECT_FALSE(a->other);
    EXPECT_EQ(a->other.get(), nullptr);
    EXPECT_FALSE(ping);
    EXPECT_FALSE(bObj);
}

TEST(Transforms, ParentingWithAndWithoutKeepingTheWorldPose) {
    TestWorld tw;
    World& w = tw.world();
    GameObject& parent = w.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(math::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = w.createObject("C");
    child.transform().setPosition({0, 0, 5});

    child.transform().setParent(&parent.transform(), true);
    expectVec(child.transform().position(), {0, 0, 5});
    expectVec(child.transform().lossyScale(), {1, 1, 1});
    // (0,0,5) is 10 left and 5 ahead of the parent; the parent looks along +X.
    expectVec(child.transform().localPosition(), {-2.5f, 0, -5});

    child.transform().setParent(nullptr, false);
    expectVec(child.transform().position(), {-2.5f, 0, -5});
    child.transform().setParent(&parent.transform(), false);
    expectVec(child.transform().position(), {0, 0, 5});

    // Moving the parent moves the child; the cached world pose follows.
    std::uint32_t v = child.transform().version();
    parent.transform().setPosition({0, 0, 0});
    EXPECT_NE(child.transform().version(), v);
    expectVec(child.transform().position(), {-10, 0, 5});
    expectVec(child.transform().forward(), {0, 0, 1});  // its world rotation was kept as none
    expectVec(child.transform().inverseTransformPoint(child.transform().position()), {0, 0, 0});

    child.transform().lookAt({-10, 10, 5});
    expectVec(child.transform().forward(), {0, 1, 0});
}

TEST(Transforms, SiblingOrderAndReparentingDeactivates) {
    TestWorld tw([](TypeRegistry& t) { registerRecorders(t); });
    journal().clear();
    World& w = tw.world();
    GameObject& off = w.createObject("Off");
    off.setActive(false);
    GameObject& a = w.createObject("A");
    a.addComponent<Recorder>().label = "A";
    a.transform().setParent(&off.transform());
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_EQ(journalWith("A:onDisable").size(), 1u);
    GameObject& b = w.createObject("B", nullptr, &off);
    GameObject& c = w.createObject("C", nullptr, &off);
    c.transform().setAsFirstSibling();
    EXPECT_EQ(off.transform().child(0)->gameObject().name(), "C");
    EXPECT_EQ(b.transform().siblingIndex(), 2);
    a.transform().setAsLastSibling();
    EXPECT_EQ(a.transform().siblingIndex(), 2);
}

}  // namespace
}  // namespace eng::test
