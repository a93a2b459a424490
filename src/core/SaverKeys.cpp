/*
 * Reads the private text and the five salts from a settings JSON and accepts them only when each
 * has its exact length and holds nothing but letters and digits. Parsing from a string, loading
 * from a file and the data check all go through readSaver, which records problems in a read
 * context so that one pass can report several. The two readers hand out a key set whole or not at
 * all: after a recorded problem they return an empty one, which usable() refuses.
 */
#include "core/SaverKeys.h"

#include "base/log.h"
#include "base/read_context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace fm {

namespace {

constexpr std::size_t kPrivateKeyLength = 23;
// Position matters: the salt at index i must have the length at index i, so a ten-character text
// is accepted at index 1 and refused at the other four.
constexpr std::array<std::size_t, 5> kSaltLengths{11, 10, 11, 11, 11};

// The bytes are taken as unsigned because isalnum is undefined for negative values other than EOF.
// An empty text passes, so the length test has to refuse it.
bool alphanumeric(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool lettersAndDigits(const std::string& text, std::size_t length) {
    return text.size() == length && alphanumeric(text);
}

/// Checks one text of the entry; the message never shows the text: the keys stay out of logs.
void readText(eng::ReadContext& ctx, const eng::Json& j, std::size_t length, std::string& out) {
    const std::string expected = "expected " + std::to_string(length) + " letters and digits";
    if (!j.is_string()) {
        ctx.error(expected + ", got no text");
        return;
    }
    std::string text = j.get<std::string>();
    if (lettersAndDigits(text, length))
        out = std::move(text);
    else
        ctx.error(expected + ", got " + std::to_string(text.size()) + " characters" +
                  (alphanumeric(text) ? "" : ", not all letters and digits"));
}

/// Reads settings["saver"] into `out`; every problem is recorded in `ctx`.
void readSaver(eng::ReadContext& ctx, const eng::Json& settings, SaverKeys& out) {
    const eng::Json* saver = eng::ReadContext::member(settings, "saver");
    if (!saver || !saver->is_object()) {
        ctx.error("missing the \"saver\" object (privateKey and five keys)");
        return;
    }
    eng::ReadContext::Step step(ctx, "saver");
    const eng::Json* privateKey = eng::ReadContext::member(*saver, "privateKey");
    {
        // This block ends the step before "keys" is opened, so a later problem is placed under
        // saver.keys and not below privateKey.
        eng::ReadContext::Step s(ctx, "privateKey");
        if (!privateKey)
            ctx.error("missing");
        else
            readText(ctx, *privateKey, kPrivateKeyLength, out.privateKey);
    }
    const eng::Json* keys = eng::ReadContext::member(*saver, "keys");
    eng::ReadContext::Step s(ctx, "keys");
    if (!keys || !keys->is_array() || keys->size() != kSaltLengths.size()) {
        ctx.error("expected a list of five texts");
        return;
    }
    for (std::size_t i = 0; i < kSaltLengths.size(); ++i) {
        eng::ReadContext::Step at(ctx, i);
        readText(ctx, (*keys)[i], kSaltLengths[i], out.keys[i]);
    }
}

}  // namespace

bool SaverKeys::usable() const {
    if (!lettersAndDigits(privateKey, kPrivateKeyLength)) return false;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!lettersAndDigits(keys[i], kSaltLengths[i])) return false;
    return true;
}

SaverKeys parseSaverKeys(std::string_view settingsJson, eng::ReadContext& ctx) {
    eng::Json settings;
    SaverKeys k;
    if (ctx.parse(settingsJson, settings)) readSaver(ctx, settings, k);
    // A half-read set is dropped: with four good salts and one bad, the caller still gets empty
    // keys.
    return ctx.ok() ? k : SaverKeys{};
}

SaverKeys loadSaverKeys(const std::filesystem::path& settingsFile) {
    eng::ReadContext ctx(settingsFile.string());
    eng::Json settings;
    SaverKeys k;
    if (ctx.parseFile(settingsFile, settings)) readSaver(ctx, settings, k);
    if (ctx.ok()) return k;
    // Relies on a failed context holding at least one error, or the subtraction would wrap. With
    // three errors, the first is printed and "(and 2 more" follows it.
    const std::size_t more = ctx.errors().size() - 1;
    eng::log::error(
        "{}{}; with no usable \"saver\" entry saving is off for this run (the saved progress "
        "is left as it is)",
        ctx.errors().front(),
        more ? " (and " + std::to_string(more) + " more: see --check-data)" : "");
    return SaverKeys{};
}

void checkSaverSettings(const std::filesystem::path& settingsFile,
                        std::vector<std::string>& problems) {
    // The error code keeps exists() from throwing on a file system error; a path that cannot be
    // examined is reported as missing.
    std::error_code ec;
    if (!std::filesystem::exists(settingsFile, ec)) {
        problems.push_back(settingsFile.string() + ": missing; it holds the \"saver\" entry");
        return;
    }
    eng::ReadContext ctx(settingsFile.string());
    eng::Json settings;
    if (!ctx.parseFile(settingsFile, settings)) return;
    SaverKeys k;
    readSaver(ctx, settings, k);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
}

}  // namespace fm
