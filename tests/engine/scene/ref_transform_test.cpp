// Weak references after removal, and the transform hierarchy's world pose.
#include "recorder.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

Mat4 poseMatrix(Vec3 p, Quat r, Vec3 s) {
    return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(r) * glm::scale(Mat4(1.0f), s);
}

void expectMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}

// Whatever was read in between, the world pose of every level below a moved root is current,
// and a reader that saw the pose sees the version change with the next move.
TEST(Transforms, ADescendantFollowsEveryMoveOfItsRoot) {
    TestWorld tw;
    World& w = tw.world();
    GameObject& root = w.createObject("R");
    GameObject& mid = w.createObject("M", nullptr, &root);
    GameObject& leaf = w.createObject("L", nullptr, &mid);
    mid.transform().setLocalPosition({0, 1, 0});
    mid.transform().setLocalScale({2, 2, 2});
    leaf.transform().setLocalPosition({1, 0, 0});
    leaf.transform().setLocalRotation(math::euler(90, 0, 0));
    const Mat4 below = poseMatrix({0, 1, 0}, Quat(1, 0, 0, 0), {2, 2, 2}) *
                       poseMatrix({1, 0, 0}, math::euler(90, 0, 0), {1, 1, 1});
    Transform& r = root.transform();
    Transform& l = leaf.transform();

    struct Move {
        Vec3 position;
        float yaw;
        bool readLeafFirst;  // the leaf's pose is read before this move, or stays unread
        bool readRootFirst;  // likewise the root's position (its matrix stays unasked)
    };
    const Move moves[] = {{{5, 0, 0}, 0, true, false},
                          {{5, 0, 3}, 90, false, false},
                          {{-2, 4, 0}, 180, false, true},
                          {{0, 0, 0}, 45, true, true},
                          {{1, 1, 1}, 30, true, false}};
    for (const Move& m : moves) {
        std::uint32_t seen = 0;
        if (m.readLeafFirst) {
            l.position();
            seen = l.version();
        }
        if (m.readRootFirst) r.position();
        r.setPosition(m.position);
        r.setRotation(math::euler(0, m.yaw, 0));
        if (m.readLeafFirst) {
            EXPECT_NE(l.version(), seen);
        }
        const Mat4 rootMatrix = poseMatrix(m.position, math::euler(0, m.yaw, 0), {1, 1, 1});
        expectVec(l.position(), Vec3(rootMatrix * below * Vec4(0, 0, 0, 1)));
        expectMatrix(l.localToWorldMatrix(), rootMatrix * below);
        expectMatrix(r.localToWorldMatrix(), rootMatrix);
        expectVec(l.lossyScale(), {2, 2, 2});
    }
}

// Children read since the parent last moved, in any number, some moved away or removed in
// between: each one still under it follows its next move.
TEST(Transforms, EveryChildReadSinceTheLastMoveFollowsTheNext) {
    TestWorld tw;
    World& w = tw.world();
    GameObject& parent = w.createObject("P");
    GameObject& elsewhere = w.createObject("E");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 7; ++i) {
        kids.push_back(&w.createObject("C" + std::to_string(i), nullptr, &parent));
        kids.back()->transform().setLocalPosition({0, static_cast<float>(i), 0});
    }
    for (int readCount : {0, 1, 3, 4, 5, 7}) {
        std::vector<std::uint32_t> seen;
        for (int i = 0; i < readCount; ++i) {
            kids[static_cast<std::size_t>(i)]->transform().position();
            seen.push_back(kids[static_cast<std::size_t>(i)]->transform().version());
        }
        const Vec3 at{static_cast<float>(readCount), 0, 1};
        parent.transform().setPosition(at);
        for (int i = 0; i < 7; ++i) {
            Transform& t = kids[static_cast<std::size_t>(i)]->transform();
            if (i < readCount) {
                EXPECT_NE(t.version(), seen[static_cast<std::size_t>(i)]) << "child " << i;
            }
            expectVec(t.position(), at + Vec3(0, static_cast<float>(i), 0));
        }
    }
    // Read under the parent, then moved away or removed before the parent moves.
    kids[0]->transform().position();
    kids[1]->transform().position();
    kids[2]->transform().position();
    kids[0]->transform().setParent(&elsewhere.transform(), false);
    w.destroy(*kids[1]);
    tw.step();
    parent.transform().setPosition({0, 0, 0});
    expectVec(kids[2]->transform().position(), {0, 2, 0});
    expectVec(kids[0]->transform().position(), {0, 0, 0});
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
