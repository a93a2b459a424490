/*
 * Gets the wind's drag coefficient out of the settings JSON. load() reads the file's text and
 * passes it to parse(), which gathers problems through a read context; load() then logs each one
 * as a warning.
 */
#include "gameplay/WindSettings.h"

#include "base/log.h"
#include "base/read_context.h"

#include <nlohmann/json.hpp>

namespace fm {

namespace {
void readWind(eng::ReadContext& ctx, const eng::Json& settings, WindSettings& out) {
    const eng::Json* wind = eng::ReadContext::member(settings, "wind");
    if (!wind) return;
    eng::ReadContext::Step step(ctx, "wind");
    if (!ctx.isObject(*wind)) return;
    float k = out.dragCoefficient;
    if (!ctx.read(*wind, "dragCoefficient", k)) return;
    if (k < 0 || k > 1) {
        eng::ReadContext::Step at(ctx, "dragCoefficient");
        ctx.error("expected a number from 0 to 1 (kg/s), got " + std::to_string(k));
        return;
    }
    // Stored only after the type and range checks, so a rejected value never reaches the result.
    out.dragCoefficient = k;
}
}  // namespace

WindSettings WindSettings::parse(std::string_view settingsJson, const std::string& file,
                                 std::vector<std::string>& problems) {
    eng::ReadContext ctx(file);
    eng::Json settings;
    WindSettings s;
    if (ctx.parse(settingsJson, settings)) readWind(ctx, settings, s);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    // One error discards everything read and returns the defaults. A missing "wind" entry raises
    // no error and leaves the default in place.
    return ctx.ok() ? s : WindSettings{};
}

WindSettings WindSettings::load(const std::filesystem::path& settingsFile) {
    eng::ReadContext ctx(settingsFile.string());
    std::string text;
    std::error_code ec;
    // The error_code overload reports a filesystem failure as "does not exist" instead of
    // throwing.
    if (!std::filesystem::exists(settingsFile, ec) || !ctx.readFile(settingsFile, text)) return {};
    std::vector<std::string> problems;
    WindSettings s = parse(text, settingsFile.string(), problems);
    for (const std::string& p : problems)
        eng::log::warn("{}; the wind's drag stays {}", p, kDefaultDragCoefficient);
    return s;
}

}  // namespace fm
