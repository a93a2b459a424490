/*
 * Collects the references met while a scene or template is read and resolves them once the objects
 * exist. Each deferred entry keeps the JSON path, owner and container in force when it was read;
 * resolveAll looks up its object, passes that to the entry's bind callback, and reports any
 * problem text at the stored path. The scene's roots must be in place before resolveAll runs.
 */
#include "engine/scene/load_context.h"

#include "engine/scene/world.h"

namespace eng {

void LoadContext::defer(std::string path,
                        std::function<std::string(GameObject*, const std::string&)> bind) {
    // Captured by value now, so a later change to current or containerRoot does not alter what
    // this reference means.
    pending_.push_back({this->path(), std::move(path), current, containerRoot, std::move(bind)});
}

GameObject* LoadContext::resolvePath(const std::string& full, GameObject* from,
                                     GameObject* containerRoot, std::string& type,
                                     std::string& problem) const {
    std::string objectPath = full;
    type.clear();
    // The last colon splits off the type: "@/Door/Lock:Hinge" gives objectPath "@/Door/Lock" and
    // type "Hinge".
    if (auto colon = full.rfind(':'); colon != std::string::npos) {
        objectPath = full.substr(0, colon);
        type = full.substr(colon + 1);
    }
    // For "." the offset 2 lies past the end, where substr would throw, so the result is empty
    // instead.
    auto childPath = [](const std::string& p, std::size_t from) {
        return from < p.size() ? p.substr(from) : std::string();
    };
    if (objectPath == "." || objectPath.rfind("./", 0) == 0) {
        if (!from) {
            problem = "a \".\" path needs an owning object";
            return nullptr;
        }
        Transform* t = from->transform().find(childPath(objectPath, 2));
        if (!t) problem = "no object at \"" + full + "\"";
        return t ? &t->gameObject() : nullptr;
    }
    if (objectPath.empty() || objectPath[0] != '@') {
        problem =
            "expected a reference path like \"@/Object/Child\" or \"@/Object:Component\", "
            "got \"" +
            full + "\"";
        return nullptr;
    }
    // Both "@/A/B" and "@A/B" leave "A/B".
    std::string rest = childPath(objectPath, objectPath.size() > 1 && objectPath[1] == '/' ? 2 : 1);
    if (containerRoot) {
        Transform* t = containerRoot->transform().find(rest);
        if (!t) problem = "no object at \"" + full + "\" in this template";
        return t ? &t->gameObject() : nullptr;
    }
    if (rest.empty()) {
        problem = "\"@\" alone names no object in a scene";
        return nullptr;
    }
    std::string rootName = rest.substr(0, rest.find('/'));
    std::string below = rest.size() > rootName.size() ? rest.substr(rootName.size() + 1) : "";
    // The index is filled only during resolveAll; other calls scan the roots. Either way, a
    // same-named root without the child path is passed over for the next.
    if (!rootsByName_.empty()) {
        if (auto it = rootsByName_.find(rootName); it != rootsByName_.end())
            for (GameObject* root : it->second)
                if (Transform* t = root->transform().find(below)) return &t->gameObject();
    } else if (scene) {
        for (GameObject* root : scene->rootObjects()) {
            if (root->name() != rootName) continue;
            if (Transform* t = root->transform().find(below)) return &t->gameObject();
        }
    }
    problem = "no object at \"" + full + "\"";
    return nullptr;
}

void LoadContext::resolveAll() {
    std::vector<PendingRef> pending;
    // References deferred by a bind callback land in the emptied pending_ and wait for another
    // resolveAll.
    pending.swap(pending_);
    if (scene && !pending.empty()) {
        // Kept in the scene's root order, so two roots of one name resolve as a scan would.
        for (GameObject* root : scene->rootObjects())
            rootsByName_[root->name()].push_back(root);
    }
    for (PendingRef& p : pending) {
        std::string type, problem;
        GameObject* go = resolvePath(p.path, p.from, p.containerRoot, type, problem);
        if (go) problem = p.bind(go, type);
        if (!problem.empty()) errorAt(p.where, problem);
    }
    rootsByName_.clear();
}

}  // namespace eng
