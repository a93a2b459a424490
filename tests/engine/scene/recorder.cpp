/*
 * Keeps one process-wide list of "label:call" strings that recorders append to and tests search by
 * substring, and describes the recorder types so that scene data can set their fields and call Hit
 * and Add.
 */
#include "recorder.h"

namespace eng::test {

std::vector<std::string>& journal() {
    // The list lives until the program ends, so a test that counts entries has to clear it first.
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string> journalWith(const std::string& fragment) {
    std::vector<std::string> out;
    for (const std::string& s : journal())
        if (s.find(fragment) != std::string::npos) out.push_back(s);
    return out;
}

void Recorder::describe(TypeInfo<Recorder>& t) {
    t.field("label", &Recorder::label)
        .field("ticks", &Recorder::ticks)
        .field("other", &Recorder::other)
        .field("targets", &Recorder::targets)
        .method("Hit", &Recorder::Hit)
        .method("Add", &Recorder::Add);
}

void registerRecorders(TypeRegistry& types) {
    types.add<Recorder>("Recorder");
    types.add<EarlyRecorder>("EarlyRecorder");
}

}  // namespace eng::test
