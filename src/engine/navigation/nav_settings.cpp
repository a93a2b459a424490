/*
 * Turns settings JSON into nav mesh build settings, starting from the defaults and overwriting
 * only what reads as a number above 0. The file loader hands its text to the text parser, which
 * hands the parsed object to navSettingsFrom(). Problems gather in the ReadContext, so a caller
 * gets usable settings whatever the input.
 */
#include "engine/navigation/nav_settings.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

NavBuildSettings navSettingsFrom(const Json& settings, ReadContext& ctx) {
    NavBuildSettings s;
    const Json* nav = ReadContext::member(settings, "navigation");
    if (!nav) return s;
    ReadContext::Step step(ctx, "navigation");
    if (!ctx.isObject(*nav)) return s;
    // Pairs a key with the address of its member in s, so a match is written straight into the
    // result. A new setting needs a row here, or its key is reported as unknown.
    const std::pair<const char*, float*> fields[] = {
        {"agentRadius", &s.agentRadius},     {"agentHeight", &s.agentHeight},
        {"agentMaxClimb", &s.agentMaxClimb}, {"agentMaxSlope", &s.agentMaxSlope},
        {"cellSize", &s.cellSize},           {"cellHeight", &s.cellHeight}};
    for (auto it = nav->begin(); it != nav->end(); ++it) {
        ReadContext::Step at(ctx, it.key());
        auto field = std::find_if(std::begin(fields), std::end(fields),
                                  [&](const auto& f) { return it.key() == f.first; });
        // Starts at 0 so that a number ctx.value() refuses without setting v also fails the last
        // test and leaves the default.
        float v = 0;
        if (field == std::end(fields))
            ctx.error("unknown setting");
        else if (!it.value().is_number())
            ctx.expected("a number above 0", it.value());
        else if (ctx.value(it.value(), v) && v <= 0)
            ctx.expected("a number above 0", it.value());
        else if (v > 0)
            *field->second = v;
    }
    return s;
}

NavBuildSettings parseNavSettings(std::string_view text, ReadContext& ctx) {
    Json settings;
    if (!ctx.parse(text, settings) || !ctx.isObject(settings)) return {};
    return navSettingsFrom(settings, ctx);
}

NavBuildSettings loadNavSettings(const std::filesystem::path& file, ReadContext& ctx) {
    std::string text;
    if (!ctx.readFile(file, text)) return {};
    return parseNavSettings(text, ctx);
}

NavBuildSettings navSettingsFrom(const Json& settings, const std::string& file,
                                 std::vector<std::string>& problems) {
    // A context of its own, so only the problems of this call are appended.
    ReadContext ctx(file);
    NavBuildSettings s = navSettingsFrom(settings, ctx);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    return s;
}

}  // namespace eng
