/*
 * Copies an object tree in two passes. cloneTree works parent first, creating dormant objects and
 * components and recording each original with its copy in ctx. copyClonedFields must run after the
 * whole tree is done, so that a field pointing at a later sibling already finds its copy in the
 * map.
 */
#include "engine/scene/clone.h"

#include "base/log.h"
#include "engine/scene/detail/object_graph.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace eng {

GameObject& cloneTree(World& world, const GameObject& original, Scene* scene, GameObject* parent,
                      CloneContext& ctx) {
    GameObject& copy = graphOf(world).createDormant(original.name(), scene, parent);
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
    ctx.map(&original, &copy);
    ctx.map(&from, &to);
    for (const auto& c : original.components()) {
        // The copy already has its own transform, filled and mapped above.
        if (c.get() == &from) continue;
        const TypeDesc* desc = world.types().describe(*c);
        if (!desc) {
            log::warn("instantiate \"{}\": a component of an unregistered type is not copied",
                      original.name());
            continue;
        }
        Component& made = copy.attach(desc->create(), false);
        made.setEnabled(c->enabled());
        ctx.map(c.get(), &made);
        ctx.components.push_back({c.get(), &made});
    }
    // Only the root gets the caller's scene; descendants are placed by their parent.
    for (const GameObject* child : original.children())
        cloneTree(world, *child, nullptr, &copy, ctx);
    return copy;
}

void copyClonedFields(World& world, CloneContext& ctx) {
    for (auto [src, dst] : ctx.components) {
        // Not null: cloneTree lists a component only after its type was found.
        const TypeDesc* desc = world.types().describe(*src);
        void* s = desc->self(const_cast<Component*>(src));
        void* d = desc->self(dst);
        for (const FieldInfo& f : desc->fields())
            f.ops->copy(f.address(d), f.address(s), ctx);
    }
}

}  // namespace eng
