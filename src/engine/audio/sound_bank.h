// SoundBank: the game's clip recipes and mixer groups, read from data/audio/sounds.json.
#pragma once

#include "engine/audio/synth.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// {"sampleRate": 44100, "mixers": ["Music", ...], "clips": {"name": recipe, ...}}
struct SoundBank {
    int sampleRate = 44100;
    std::vector<std::string> mixers;
    std::map<std::string, ClipRecipe> recipes;
};

/// Reads a bank text into `out`; each problem is recorded in `ctx` and that entry skipped, so
/// one bad recipe does not silence the others. Never throws.
void parseSoundBank(std::string_view text, SoundBank& out, ReadContext& ctx);
void readSoundBank(const std::filesystem::path& file, SoundBank& out, ReadContext& ctx);
/// Reads the file into `out`; each problem is appended as "file: where: why" and the entry
/// is skipped, so one bad recipe does not silence the others.
void readSoundBank(const std::filesystem::path& file, SoundBank& out,
                   std::vector<std::string>& problems);

}  // namespace eng
