/*
 * Keeps a list of condition flags, loaded through a custom field reader, and fires an event when
 * they are all true. EnableCondition sets one flag, asks allMet, and goes through Execute, which
 * applies the once-only rule.
 */
#include "adventure/mechanisms/ConditionnalEvent.h"

#include "engine/scene/reflection.h"

#include <algorithm>
#include <memory>

namespace fm {

namespace {
// std::vector<bool> packs its bits, so the array is read into plain bools first.
class ConditionsOps final : public eng::FieldOps {
public:
    void read(void* value, const eng::Json& j, eng::LoadContext& ctx) const override {
        std::unique_ptr<bool[]> read;
        std::size_t count = 0;
        eng::fieldio::readArray(
            j, ctx,
            [&](std::size_t n) {
                // make_unique zeroes the array, so an element that is never written reads as
                // false.
                read = std::make_unique<bool[]>(n);
                count = n;
            },
            [&](std::size_t i) -> void* { return &read[i]; }, eng::fieldOps<bool>());
        auto& values = static_cast<ConditionnalEvent::Conditions*>(value)->values;
        // If the size callback never ran, the pointer is null and count is 0, so this empties the
        // list.
        values.assign(read.get(), read.get() + count);
    }
    void copy(void* dst, const void* src, eng::CloneContext&) const override {
        *static_cast<ConditionnalEvent::Conditions*>(dst) =
            *static_cast<const ConditionnalEvent::Conditions*>(src);
    }
};
}  // namespace

const eng::FieldOps& ConditionnalEvent::Conditions::fieldOps() {
    static const ConditionsOps ops;
    return ops;
}

void ConditionnalEvent::EnableCondition(int i) {
    std::vector<bool>& values = conditions.values;
    if (i < 0 || i >= static_cast<int>(values.size())) return;
    // With true, false, false in order, index 2 is refused because index 1 is unmet, while index 1
    // is accepted. Index 0 has nothing before it and passes. The range check above keeps begin() +
    // i valid.
    if (chronological && !std::all_of(values.begin(), values.begin() + i, [](bool b) { return b; }))
        return;
    values[static_cast<std::size_t>(i)] = true;
    // Enabling an already met condition in a complete list gets here too, so without OnlyOnce the
    // event fires again.
    if (allMet()) Execute();
}

// True for an empty list, though EnableCondition returns before asking in that case.
bool ConditionnalEvent::allMet() const {
    return std::all_of(conditions.values.begin(), conditions.values.end(),
                       [](bool b) { return b; });
}

void ConditionnalEvent::Execute() {
    if (OnlyOnce && _hasTriggeredOnce) return;
    OnProceedEvent.invoke();
    _hasTriggeredOnce = true;
}

void ConditionnalEvent::describe(eng::TypeInfo<ConditionnalEvent>& t) {
    t.field("conditions", &ConditionnalEvent::conditions)
        .field("chronological", &ConditionnalEvent::chronological)
        .field("OnlyOnce", &ConditionnalEvent::OnlyOnce)
        .field("OnProceedEvent", &ConditionnalEvent::OnProceedEvent)
        .field("_hasTriggeredOnce", &ConditionnalEvent::_hasTriggeredOnce)
        .method("EnableCondition", &ConditionnalEvent::EnableCondition)
        .method("Execute", &ConditionnalEvent::Execute);
}

}  // namespace fm
