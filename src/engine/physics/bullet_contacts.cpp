// Contacts: touching pairs read from Bullet's manifolds and from the sweeps of fast bodies,
// turned into enter/stay/exit events and delivered to the components that hear them.
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace eng {

using namespace bullet;

namespace {

// Contact points this far apart still count as touching: resting contacts hover around 0.
constexpr float kTouchSlop = 0.005f;

/// Every trigger volume a convex child meets on its way through this step.
class TriggerSweep : public btCollisionWorld::ConvexResultCallback {
public:
    TriggerSweep(const PhysicsWorld::Impl& impl, int bodySlot, int layer,
                 std::vector<std::pair<int, float>>& hits)
        : impl_(impl), body_(bodySlot), hits_(hits) {
        m_collisionFilterGroup = 1 << layer;
        m_collisionFilterMask = static_cast<int>(impl.settings.collisionMask(layer));
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->hasContactResponse()) return false;
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        return impl_.bodyOf(obj) != body_;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int slot = impl_.colliderOf(r.m_hitCollisionObject, -1);
        if (slot >= 0) hits_.push_back({slot, static_cast<float>(r.m_hitFraction)});
        return m_closestHitFraction;  // stays 1: every volume on the way is wanted
    }

private:
    const PhysicsWorld::Impl& impl_;
    int body_;
    std::vector<std::pair<int, float>>& hits_;
};

bool byKey(const Candidate& x, const Candidate& y) {
    if (x.pair.key() != y.pair.key()) return x.pair.key() < y.pair.key();
    return x.fraction < y.fraction;
}

// Sorted by pair; duplicates folded into one (deepest contact, earliest arrival).
void foldPairs(std::vector<Candidate>& list) {
    std::sort(list.begin(), list.end(), byKey);
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (out > 0 && list[out - 1].pair.key() == list[i].pair.key()) {
            Candidate& kept = list[out - 1];
            kept.distance = std::min(kept.distance, list[i].distance);
            kept.fraction = std::min(kept.fraction, list[i].fraction);
            continue;
        }
        list[out++] = list[i];
    }
    list.resize(out);
}

int rank(Event::Kind k) {
    switch (k) {
        case Event::TriggerEnter:
        case Event::CollisionEnter:
            return 0;
        case Event::TriggerStay:
            return 1;
        case Event::TriggerExit:
            return 2;
    }
    return 3;
}

}  // namespace

void PhysicsWorld::Impl::collectContacts() {
    candidates.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            int a = colliderOf(o0, p.m_index0);
            int b = colliderOf(o1, p.m_index1);
            if (a < 0 || b < 0 || a == b || (ignoring > 0 && ignored(a, b))) continue;
            candidates.push_back({pairOf(a, b), trigger, p.getDistance(), 0});
        }
    }
}

void PhysicsWorld::Impl::gatherTriggerBoxes() {
    if (triggersStale) {
        triggerColliders.clear();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            const ColliderEntry& c = colliders[i];
            if (c.collider && c.trigger && c.object)
                triggerColliders.push_back(static_cast<int>(i));
        }
        triggersStale = false;
    }
    triggerBoxes.clear();
    for (int slot : triggerColliders) {
        const ColliderEntry& c = colliders[slot];
        const btBroadphaseProxy* p = c.object->getBroadphaseHandle();
        if (triggerBoxes.empty()) {
            triggersLo = p->m_aabbMin;
            triggersHi = p->m_aabbMax;
        }
        triggersLo.setMin(p->m_aabbMin);
        triggersHi.setMax(p->m_aabbMax);
        triggerBoxes.push_back({p->m_aabbMin, p->m_aabbMax, p->m_collisionFilterGroup,
                                p->m_collisionFilterMask, c.body});
    }
}

// Sweeping is costly; most fast bodies pass nowhere near a trigger volume.
bool PhysicsWorld::Impl::nearTrigger(int bodySlot, const btTransform& after) const {
    const BodyEntry& e = bodies[bodySlot];
    btVector3 lo, hi, lo2, hi2;
    e.compound->getAabb(e.before, lo, hi);
    e.compound->getAabb(after, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    if (!TestAabbAgainstAabb2(lo, hi, triggersLo, triggersHi)) return false;
    const btBroadphaseProxy* me = e.body->getBroadphaseHandle();
    for (const TriggerBox& t : triggerBoxes) {
        if (t.body == bodySlot || !(t.group & me->m_collisionFilterMask) ||
            !(me->m_collisionFilterGroup & t.mask))
            continue;
        if (TestAabbAgainstAabb2(lo, hi, t.lo, t.hi)) return true;
    }
    return false;
}

void PhysicsWorld::Impl::sweepTriggers(int slot) {
    BodyEntry& e = bodies[slot];
    const btTransform& after = e.body->getWorldTransform();
    if ((after.getOrigin() - e.before.getOrigin()).length() <= e.ccdRadius) return;
    if (!nearTrigger(slot, after)) return;
    for (int c : e.children) {
        const ColliderEntry& ce = colliders[c];
        if (!ce.shape || !ce.shape->isConvex()) continue;
        sweepHits.clear();
        TriggerSweep sweep(*this, slot, ce.layer, sweepHits);
        world->convexSweepTest(static_cast<const btConvexShape*>(ce.shape.get()),
                               e.before * ce.offset, after * ce.offset, sweep, 0);
        for (const auto& [hit, fraction] : sweepHits)
            if (ignoring == 0 || !ignored(c, hit))
                candidates.push_back({pairOf(c, hit), true, -1, fraction});
    }
}

void PhysicsWorld::Impl::foldDuplicates() {
    foldPairs(candidates);
}

void PhysicsWorld::Impl::dispatchContacts() {
    events.clear();
    nextTracked.clear();
    auto alive = [this](const PairKey& p) {
        return colliders[p.a].collider && colliders[p.a].generation == p.genA &&
               colliders[p.b].collider && colliders[p.b].generation == p.genB;
    };
    auto velocityOf = [this](int slot) {
        int body = colliders[slot].body;
        return body >= 0 ? bodies[body].velocityBefore : Vec3(0, 0, 0);
    };
    auto begin = [&](const Candidate& c) {
        if (!alive(c.pair) || c.distance > kTouchSlop) return;
        Event::Kind kind = c.trigger ? Event::TriggerEnter : Event::CollisionEnter;
        events.push_back({kind, colliders[c.pair.a].collider, colliders[c.pair.b].collider,
                          velocityOf(c.pair.b) - velocityOf(c.pair.a), c.fraction});
        nextTracked.push_back({c.pair, c.trigger});
    };
    auto end = [&](const Tracked& t) {
        if (t.trigger && alive(t.pair))
            events.push_back({Event::TriggerExit, colliders[t.pair.a].collider,
                              colliders[t.pair.b].collider, Vec3(0, 0, 0), 1});
    };
    std::size_t i = 0, j = 0;
    while (i < tracked.size() || j < candidates.size()) {
        if (j == candidates.size() ||
            (i < tracked.size() && tracked[i].pair.key() < candidates[j].pair.key())) {
            end(tracked[i++]);
        } else if (i == tracked.size() || candidates[j].pair.key() < tracked[i].pair.key()) {
            begin(candidates[j++]);
        } else {
            const Tracked& t = tracked[i++];
            const Candidate& c = candidates[j++];
            if (t.pair.genA != c.pair.genA || t.pair.genB != c.pair.genB) {
                begin(c);  // the slots were reused: a different pair
                continue;
            }
            if (t.trigger && alive(t.pair))
                events.push_back({Event::TriggerStay, colliders[t.pair.a].collider,
                                  colliders[t.pair.b].collider, Vec3(0, 0, 0), 1});
            nextTracked.push_back(t);
        }
    }
    tracked.swap(nextTracked);
    // New contacts first, in the order fast bodies reached them; then stays, then exits. An
    // insertion sort keeps equal events in order without the buffer stable_sort allocates
    // each step (a step's events are few and mostly in order already).
    auto before = [](const Event& x, const Event& y) {
        if (rank(x.kind) != rank(y.kind)) return rank(x.kind) < rank(y.kind);
        return x.fraction < y.fraction;
    };
    for (std::size_t i = 1; i < events.size(); ++i) {
        std::size_t k = i;
        while (k > 0 && before(events[i], events[k - 1]))
            --k;
        if (k != i)
            std::rotate(events.begin() + std::ptrdiff_t(k), events.begin() + std::ptrdiff_t(i),
                        events.begin() + std::ptrdiff_t(i) + 1);
    }

    dispatching = true;
    for (const Event& e : events)
        deliver(e);
    dispatching = false;
    for (int slot : pendingColliderRemovals)
        finishColliderRemoval(slot);
    for (int slot : pendingBodyRemovals)
        finishBodyRemoval(slot);
    pendingColliderRemovals.clear();
    pendingBodyRemovals.clear();
}

namespace {

// Calls every active, enabled component of `go`; stops when `other` or `go` disappears.
template <class Fn>
void tellObject(GameObject& go, const Ref<Collider>& other, Fn&& call) {
    Ref<GameObject> self(&go);
    for (std::size_t i = 0; self && other && i < go.components().size(); ++i) {
        Component* c = go.componentAt(i);
        if (c && c->isActiveAndEnabled()) call(*c);
    }
}

/// What `self` hears of a new solid contact with `other`, taken before either side's callbacks
/// run: a side that moves itself in its callback (an arrow sticking into what it hit) does not
/// change what the other side is told it met.
Collision collisionWith(Collider& other, Vec3 relative) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.attachedObject();
    collision.relativeVelocity = relative;
    return collision;
}

void tell(Collider& self, Collider& other, Event::Kind kind, const Collision& collision) {
    Ref<Collider> otherRef(&other);
    auto call = [&](Component& c) {
        switch (kind) {
            case Event::TriggerEnter:
                c.onTriggerEnter(*otherRef);
                break;
            case Event::TriggerStay:
                c.onTriggerStay(*otherRef);
                break;
            case Event::TriggerExit:
                c.onTriggerExit(*otherRef);
                break;
            case Event::CollisionEnter:
                c.onCollisionEnter(collision);
                break;
        }
    };
    GameObject& own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    Ref<GameObject> bodyObject(rb ? &rb->gameObject() : nullptr);
    tellObject(own, otherRef, call);
    if (bodyObject && bodyObject.get() != &own) tellObject(*bodyObject, otherRef, call);
}

}  // namespace

void PhysicsWorld::Impl::deliver(const Event& e) {
    // A side removed by an earlier callback of this step hears nothing more. A side that
    // removes itself while hearing of a new contact (an arrow sticking into what it hit) does
    // not take the contact away from the other side, which still hears of it.
    auto live = [](const Ref<Collider>& r) { return r && r->slot_ >= 0; };
    if (!live(e.a) || !live(e.b)) return;
    const bool solid = e.kind == Event::CollisionEnter;
    const Collision toA = solid ? collisionWith(*e.b, e.relative) : Collision{};
    const Collision toB = solid ? collisionWith(*e.a, -e.relative) : Collision{};
    Ref<GameObject> metByB(toB.gameObject);
    tell(*e.a, *e.b, e.kind, toA);
    const bool aStays = solid ? e.a && metByB : live(e.a);
    if (!aStays || !live(e.b)) return;
    tell(*e.b, *e.a, e.kind, toB);
}

// ---------------------------------------------------------------------------------------------
// Lookups
// ---------------------------------------------------------------------------------------------

int PhysicsWorld::Impl::colliderOf(const btCollisionObject* obj, int childIndex) const {
    int slot = obj->getUserIndex();
    if (obj->getUserIndex2() != kBody) return slot;
    const BodyEntry& b = bodies[slot];
    if (b.children.empty()) return -1;
    if (childIndex < 0 || childIndex >= static_cast<int>(b.children.size())) childIndex = 0;
    return b.children[childIndex];
}

int PhysicsWorld::Impl::bodyOf(const btCollisionObject* obj) const {
    switch (obj->getUserIndex2()) {
        case kBody:
            return obj->getUserIndex();
        case kProxy:
            return colliders[obj->getUserIndex()].body;
        default:
            return -1;
    }
}

bool PhysicsWorld::Impl::ignored(int a, int b) const {
    const auto& list = colliders[a].ignored;
    return std::find(list.begin(), list.end(), b) != list.end();
}

bool PhysicsWorld::Impl::objectsIgnored(const btCollisionObject* a,
                                        const btCollisionObject* b) const {
    // A body's object stands for its compound children; any other object for its collider.
    auto span = [this](const btCollisionObject* o,
                       int& single) -> std::pair<const int*, std::size_t> {
        if (o->getUserIndex2() == kBody) {
            const auto& list = bodies[o->getUserIndex()].children;
            return {list.data(), list.size()};
        }
        single = o->getUserIndex();
        return {&single, 1};
    };
    int sa = -1, sb = -1;
    auto [xa, na] = span(a, sa);
    auto [xb, nb] = span(b, sb);
    if (na == 0 || nb == 0) return false;
    for (std::size_t i = 0; i < na; ++i)
        for (std::size_t j = 0; j < nb; ++j)
            if (!ignored(xa[i], xb[j])) return false;
    return true;
}

PairKey PhysicsWorld::Impl::pairOf(int a, int b) const {
    if (a > b) std::swap(a, b);
    return {a, b, colliders[a].generation, colliders[b].generation};
}

namespace bullet {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Query objects (sweeps, overlap tests) carry no kind and pass on the layer test alone.
    if (a->getUserIndex2() < kStaticCollider || b->getUserIndex2() < kStaticCollider) return true;
    const int bodyA = impl_.bodyOf(a), bodyB = impl_.bodyOf(b);
    if (bodyA < 0 && bodyB < 0) return false;
    if (bodyA == bodyB) return false;
    const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
    if (!trigger) {
        // Solid pairs matter only when one side is a dynamic body's own object.
        auto dynamic = [](const btCollisionObject* o) {
            return o->getUserIndex2() == kBody && !o->isStaticOrKinematicObject();
        };
        if (!dynamic(a) && !dynamic(b)) return false;
    }
    if (impl_.ignoring > 0 && impl_.objectsIgnored(a, b)) return false;
    return true;
}

}  // namespace bullet

}  // namespace eng
