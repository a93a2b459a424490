// ClipCache: synthesised clip samples kept on disk between runs, so that a start renders only
// the clips no earlier run rendered.
#pragma once

#include "engine/audio/synth.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace eng {

/// One file per clip, named after a hash of everything that decides its samples. Files are
/// written whole under a temporary name and then renamed, so a reader never sees half of one;
/// one that is short, damaged or from another recipe is logged and made again.
class ClipCache {
public:
    /// Keeps nothing when `dir` is empty: every clip is synthesised.
    explicit ClipCache(std::filesystem::path dir);

    /// $XDG_CACHE_HOME/fletchmoor/clips, else $HOME/.cache/fletchmoor/clips; empty when neither
    /// names an absolute folder.
    static std::filesystem::path defaultDir();

    /// renderRecipe(recipe, sampleRate): read back when an earlier run stored them, else
    /// synthesised and stored.
    std::vector<float> samples(const ClipRecipe& recipe, int sampleRate) const;
    /// The same as stored samples (AudioClip::toStored of each). A stored file is read a block
    /// at a time, so making a long loop again never holds its float values whole.
    std::vector<std::int16_t> storedSamples(const ClipRecipe& recipe, int sampleRate) const;
    /// The file that holds the recipe's samples at that rate (empty without a folder).
    std::filesystem::path fileFor(const ClipRecipe& recipe, int sampleRate) const;

private:
    using Take = std::function<void(std::span<const float>)>;
    /// Hands the samples of the recipe's file to `take` a block at a time; false when there is
    /// no such file or it is not whole (logged, and then `take` may have seen part of it).
    bool read(const ClipRecipe& recipe, int sampleRate, const Take& take) const;
    /// Synthesises the recipe's samples and stores them for later runs.
    std::vector<float> make(const ClipRecipe& recipe, int sampleRate) const;
    void store(const std::filesystem::path& file, std::uint64_t key, int sampleRate,
               const std::vector<float>& samples) const;

    std::filesystem::path dir_;
    mutable std::atomic<bool> toldUnwritable_{false};  // one log line, not one per clip
};

/// A hash of the recipe, the rate and the synth version: equal keys give equal samples.
std::uint64_t recipeKey(const ClipRecipe& recipe, int sampleRate);

}  // namespace eng
