/*
 * Turns material JSON into a Material, all or nothing: a recorded problem yields nullptr rather
 * than a half-read material. Two overloads do the work and gather problems in the caller's
 * ReadContext. The two that take an error string make their own context, call those, and pass on
 * only the first problem. Loading a file reads its text and then takes the same parsing path.
 */
#include "engine/render/material_file.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
/// [r, g, b] (alpha 1) or [r, g, b, a].
void readColor(ReadContext& ctx, const Json& object, const char* key, Color& out) {
    const Json* j = ReadContext::member(object, key);
    // Without the member, `out` keeps the default that Material gave it.
    if (!j) return;
    ReadContext::Step step(ctx, key);
    float c[4] = {0, 0, 0, 1};
    // Three components leave c[3] at its preset alpha of 1, so [1, 0, 0] becomes opaque red.
    // Anything else, a non-array included, is asked for as four numbers.
    const std::size_t n = j->is_array() && j->size() == 3 ? 3 : 4;
    if (ctx.numbers(*j, n, c, "[r, g, b] or [r, g, b, a]")) out = {c[0], c[1], c[2], c[3]};
}
}  // namespace

std::shared_ptr<Material> parseMaterial(std::string_view text, const std::string& name,
                                        ReadContext& ctx) {
    Json j;
    if (!ctx.parse(text, j) || !ctx.isObject(j)) return nullptr;
    auto m = std::make_shared<Material>();
    m->name = name;
    // The context may already hold problems from earlier reads, so success means that the count
    // did not grow, not that it is zero.
    const std::size_t before = ctx.errors().size();
    readColor(ctx, j, "color", m->color);
    readColor(ctx, j, "emissive", m->emissive);
    ctx.read(j, "texture", m->texture);
    ctx.read(j, "transparent", m->transparent);
    ctx.read(j, "unlit", m->unlit);
    return ctx.errors().size() == before ? m : nullptr;
}

std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, ReadContext& ctx) {
    std::string text;
    if (!ctx.readFile(file, text)) return nullptr;
    return parseMaterial(text, name, ctx);
}

namespace {
std::shared_ptr<Material> firstError(std::shared_ptr<Material> m, const ReadContext& ctx,
                                     std::string& error) {
    // On success `error` is not written, so it keeps whatever the caller had in it.
    if (!ctx.ok()) error = ctx.errors().front();
    return m;
}
}  // namespace

std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& name,
                                        const std::string& where, std::string& error) {
    ReadContext ctx(where);
    auto m = parseMaterial(text, name, ctx);
    return firstError(std::move(m), ctx, error);
}

std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& file,
                                           const std::string& name, std::string& error) {
    if (!std::filesystem::exists(file)) {
        error = file.string() + ": no such material file";
        return nullptr;
    }
    ReadContext ctx(file.string());
    auto m = loadMaterialFile(file, name, ctx);
    return firstError(std::move(m), ctx, error);
}

}  // namespace eng
