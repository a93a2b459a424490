/*
 * Reads the sound bank text into a SoundBank, carrying on past faults in single entries. The file
 * overloads lead to parseSoundBank, which gives up only when the text is not a JSON object, and
 * otherwise takes the rate, the mixers and the clips in turn. Problems gather in the shared
 * ReadContext, and the last overload appends them to the caller's list.
 */
#include "engine/audio/sound_bank.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

void readMixers(ReadContext& ctx, const Json& doc, SoundBank& out) {
    const Json* list = ReadContext::member(doc, "mixers");
    if (!list) return;
    ReadContext::Step step(ctx, "mixers");
    if (!ctx.isArray(*list, "a list of mixer names")) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        ReadContext::Step at(ctx, i);
        std::string name;
        if (!ctx.value((*list)[i], name)) continue;
        if (name.empty())
            ctx.error("expected a name");
        else
            out.mixers.push_back(std::move(name));
    }
}

void readClips(ReadContext& ctx, const Json& doc, SoundBank& out) {
    const Json* clips = ReadContext::member(doc, "clips");
    // Unlike the mixers, the clips must be there, so a missing member is a problem too.
    ReadContext::Step step(ctx, "clips");
    if (!clips || !clips->is_object()) {
        ctx.error("expected an object of name: recipe");
        return;
    }
    for (const auto& [name, recipe] : clips->items()) {
        ReadContext::Step at(ctx, name);
        ClipRecipe r;
        // A failed parse can leave r half filled, so it is stored only on success.
        if (parseRecipe(recipe, name, r, ctx)) out.recipes[name] = std::move(r);
    }
}

}  // namespace

void parseSoundBank(std::string_view text, SoundBank& out, ReadContext& ctx) {
    Json doc;
    if (!ctx.parse(text, doc) || !ctx.isObject(doc, "an object with \"clips\"")) return;
    if (const Json* rate = ReadContext::member(doc, "sampleRate")) {
        ReadContext::Step step(ctx, "sampleRate");
        int r = 0;
        // value() may already have recorded why the number failed, so expected() is called only if
        // the error count has not grown. A rejected rate leaves sampleRate as it was.
        const std::size_t before = ctx.errors().size();
        if (rate->is_number_integer() && ctx.value(*rate, r) && r >= 8000 && r <= 192000)
            out.sampleRate = r;
        else if (ctx.errors().size() == before)
            ctx.expected("8000 to 192000", *rate);
    }
    readMixers(ctx, doc, out);
    readClips(ctx, doc, out);
}

void readSoundBank(const std::filesystem::path& file, SoundBank& out, ReadContext& ctx) {
    std::string text;
    if (ctx.readFile(file, text)) parseSoundBank(text, out, ctx);
}

void readSoundBank(const std::filesystem::path& file, SoundBank& out,
                   std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    readSoundBank(file, out, ctx);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
}

}  // namespace eng
