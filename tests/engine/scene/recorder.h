// Test components that record their lifecycle calls into one shared journal.
#pragma once

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <string>
#include <vector>

namespace eng::test {

/// The calls seen by the recorders of the running test, as "label:call".
std::vector<std::string>& journal();
/// The journal entries that contain `fragment`, in order.
std::vector<std::string> journalWith(const std::string& fragment);

class Recorder : public Component {
public:
    std::string label = "R";
    int ticks = 0;
    Ref<Recorder> other;
    std::vector<Ref<GameObject>> targets;

    static void describe(TypeInfo<Recorder>& t);
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void Hit() { note("Hit"); }
    void Add(int n) {
        ticks += n;
        note("Add" + std::to_string(n));
    }
    void note(const std::string& call) { journal().push_back(label + ":" + call); }
};

/// Awakes and starts before default-priority components.
class EarlyRecorder : public Recorder {
public:
    static void describe(TypeInfo<EarlyRecorder>& t) { t.base<Recorder>().priority(-100); }
};

/// Registers the recorders, for TestWorld.
void registerRecorders(TypeRegistry& types);

}  // namespace eng::test
