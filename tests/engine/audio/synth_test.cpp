// Clip recipes: reading them, what they render, and the game's own set of clips.
#include "engine/audio/synth.h"
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// Turns JSON recipes into clips and measures the samples, then does the same for whole sound
// banks. A recipe text goes through parseRecipe into a ClipRecipe, which synthesise renders at a
// given rate; pitch is judged by counting sign changes, loudness by peak and mean energy. Parse
// errors gather in a ReadContext and are matched by the path of the bad member. The last test
// renders each clip in the game's own bank and compares them pair by pair.
ClipRecipe parsed(const char* text) {
    ClipRecipe r;
    ReadContext ctx("test");
    EXPECT_TRUE(parseRecipe(Json::parse(text), "test", r, ctx)) << ctx.errors().front();
    return r;
}

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so a
// silent stretch gives 0, and a steady tone gives two for each cycle.
int zeroCrossings(const AudioClip& clip, int from, int to) {
    int n = 0;
    const auto& s = clip.samples();
    for (int i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(SynthTest, AToneHasItsPitchLengthAndLevel) {
    auto clip = synthesise(parsed(R"({"length": 0.5, "layers": [
        {"wave": "sine", "hz": 441, "dur": 0.25, "gain": 0.5, "attack": 0, "release": 0}]})"),
                           44100);
    // The recipe's length decides the size, 0.5 * 44100 = 22050 frames, though its only layer
    // stops at frame 11025.
    EXPECT_EQ(clip->frames(), 22050);
    // 441 Hz for 0.25 s is 110.25 cycles, so about 220 crossings; the margin of 2 covers the part
    // cycle and the ends.
    EXPECT_NEAR(zeroCrossings(*clip, 0, 11025), 2 * 441 / 4, 2);  // 0.25 s of 441 Hz
    EXPECT_NEAR(clip->peak(), 0.5f, 1e-3);
    // Starts 75 frames after the layer's end, so a rounding of that end does not matter.
    EXPECT_EQ(zeroCrossings(*clip, 11100, 22050), 0);  // silent after the layer
}

TEST(SynthTest, AGlideRisesAndNotesFollowOneAnother) {
    auto glide = synthesise(parsed(R"({"length": 1, "layers": [
        {"wave": "square", "hz": [200, 800], "dur": 1, "attack": 0, "release": 0}]})"),
                            8000);
    // Compares the first and last quarter second of the glide. With an even rise from 200 to 800
    // Hz they average about 275 and 725 Hz, well over the factor of two asked for.
    EXPECT_LT(zeroCrossings(*glide, 0, 2000) * 2, zeroCrossings(*glide, 6000, 8000));

    ClipRecipe r = parsed(R"({"length": 1, "layers": [
        {"hz": [100, 200], "notes": [300, 400], "step": 0.25, "at": 0.1, "repeat": 2, "every": 0.5}]})");
    // Two notes times two repeats are unrolled into four layers. Each starts at 0.1 + 0.5 * repeat
    // + 0.25 * note, so the second note of the second repeat is at 0.85 s.
    ASSERT_EQ(r.layers.size(), 4u);
    const float at[] = {0.1f, 0.35f, 0.6f, 0.85f}, hz[] = {300, 400, 300, 400};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.layers[i].at, at[i], 1e-6) << i;
        EXPECT_FLOAT_EQ(r.layers[i].startHz, hz[i]) << i;
        // The hz pair 100 to 200 doubles, so a note of 300 must end at 600.
        EXPECT_FLOAT_EQ(r.layers[i].endHz, 2 * hz[i]) << i;  // the glide keeps its ratio
    }
}

TEST(SynthTest, LoudRecipesAreScaledBelowFullScaleAndNoiseRepeats) {
    const char* text = R"({"length": 0.2, "layers": [
        {"wave": "noise", "dur": 0.2, "gain": 3}, {"wave": "saw", "hz": 50, "dur": 0.2, "gain": 3}]})";
    auto a = synthesise(parsed(text), 22050), b = synthesise(parsed(text), 22050);
    EXPECT_NEAR(a->peak(), 0.9f, AudioClip::kSampleScale);  // within one 16-bit step
    // Noise must come out the same on each call, or a clip would change from one run to the next.
    EXPECT_EQ(a->samples(), b->samples());
}

TEST(SynthTest, BadRecipesSayWhereAndWhy) {
    struct Row {
        const char* text;
        const char* where;
    };
    // Some numbers are picked for how they would fail quietly: 4294967297 is 2^32 + 1 and would
    // pass as 1 if cut to 32 bits. In the last row 5 notes times 1000 repeats make 5000 layers, so
    // the error names the layer and not one member.
    const Row rows[] = {
        {R"({"layers": [{}]})", "length"},
        {R"({"length": 1})", "layers"},
        {R"({"length": 1, "layers": [3]})", "layers[0]"},
        {R"({"length": 1, "layers": [{"wave": "pluck"}]})", "layers[0].wave"},
        {R"({"length": 1, "layers": [{}, {"dur": -1}]})", "layers[1].dur"},
        {R"({"length": 1, "layers": [{"hz": [1, 2, 3]}]})", "layers[0].hz"},
        {R"({"length": 1, "layers": [{"hz": 0}]})", "layers[0].hz"},
        {R"({"length": 1, "layers": [{"notes": [200, "C"]}]})", "layers[0].notes[1]"},
        {R"({"length": 1, "layers": [{"repeat": 0}]})", "layers[0].repeat"},
        // Numbers past a float's or an int's range, and sizes no clip could hold.
        {R"({"length": 1e39, "layers": [{}]})", "length"},
        {R"({"length": 1e9, "layers": [{}]})", "length"},
        {R"({"length": 1, "layers": [{"hz": [1e39, 2]}]})", "layers[0].hz[0]"},
        {R"({"length": 1, "layers": [{"gain": 1e39}]})", "layers[0].gain"},
        {R"({"length": 1, "layers": [{"dur": 1e9}]})", "layers[0].dur"},
        {R"({"length": 1, "layers": [{"notes": [1e39]}]})", "layers[0].notes[0]"},
        {R"({"length": 1, "layers": [{"repeat": 4294967297}]})", "layers[0].repeat"},
        {R"({"length": 1, "layers": [{"repeat": 2000000000}]})", "layers[0].repeat"},
        {R"({"length": 1, "layers": [{"wave": 3}]})", "layers[0].wave"},
        {R"({"length": 1, "layers": [{"notes": [1, 2, 3, 4, 5], "repeat": 1000}]})", "layers[0]"},
    };
    for (const Row& r : rows) {
        ClipRecipe out;
        ReadContext ctx("x");
        EXPECT_FALSE(parseRecipe(Json::parse(r.text), "x", out, ctx)) << r.text;
        ASSERT_EQ(ctx.errors().size(), 1u) << r.text;
        // rfind from position 0 matches only at the start. The closing ": " keeps "layers[0].hz"
        // from also accepting an error about "layers[0].hz[0]".
        EXPECT_EQ(ctx.errors()[0].rfind(std::string("x: ") + r.where + ": ", 0), 0u)
            << r.text << " gave: " << ctx.errors()[0];
    }
}

TEST(SoundBankTest, ABadEntryIsReportedAndTheOthersStillLoad) {
    SoundBank bank;
    std::vector<std::string> problems;
    readSoundBank(FM_TEST_FIXTURES_DIR "/audio/one_bad_recipe.json", bank, problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("mixers[1]"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("clips.broken.layers[0].wave"), std::string::npos) << problems[1];
    // Problems do not stop the reading: the good recipe, the good mixer and the sample rate are
    // all kept.
    EXPECT_EQ(bank.recipes.count("fine"), 1u);
    EXPECT_EQ(bank.mixers, std::vector<std::string>{"Music"});
    EXPECT_EQ(bank.sampleRate, 22050);
}

TEST(SoundBankTest, TheTextEntryPointNamesEveryBadMember) {
    struct Row {
        const char* text;
        // 4294975296 is 2^32 + 8000, which would turn into an accepted rate of 8000 if cut to 32
        // bits.
        const char* problem;
    } rows[] = {
        {R"({"sampleRate": 4294975296, "clips": {}})", "b.json: sampleRate: integer"},
        {R"({"sampleRate": 44100.5, "clips": {}})", "b.json: sampleRate: expected 8000 to"},
        {R"({"mixers": [[1]], "clips": {}})", "b.json: mixers[0]: expected a string, got [1]"},
        {R"({"mixers": "Music", "clips": {}})", "b.json: mixers: expected a list of mixer names"},
        {R"({"clips": {"a": {"length": 1e999, "layers": [{}]}}})", "b.json: not valid JSON"},
        {R"({"clips": {"a": {"length": 1, "layers": [{"at": "0"}]}}})",
         "b.json: clips.a.layers[0].at: expected a number"},
        {R"({"clips": [1]})", "b.json: clips: expected an object of name: recipe"},
        {R"("bank")", "b.json: expected an object with \"clips\""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        SoundBank bank;
        ReadContext ctx("b.json");
        parseSoundBank(r.text, bank, ctx);
        // A refused rate leaves the bank at its default of 44100, and a refused clip or mixer adds
        // nothing.
        EXPECT_EQ(bank.sampleRate, 44100);
        EXPECT_TRUE(bank.mixers.empty());
        EXPECT_TRUE(bank.recipes.empty());
        ASSERT_EQ(ctx.errors().size(), 1u);
        EXPECT_EQ(ctx.errors()[0].rfind(r.problem, 0), 0u) << ctx.errors()[0];
    }
}

// A layer repeated past the clip's end is silent, so it is not kept.
TEST(SynthTest, RepeatsPastTheEndOfTheClipAreLeftOut) {
    ClipRecipe r = parsed(R"({"length": 1, "layers": [{"repeat": 1000, "every": 0.3}]})");
    EXPECT_EQ(r.layers.size(), 4u);  // at 0, 0.3, 0.6 and 0.9 s
}

// The game's clips: each is heard, is as long as its recipe says, and none is a copy.
TEST(GameClipsTest, EveryClipIsAudibleHasItsLengthAndIsUnlikeTheOthers) {
    SoundBank bank;
    std::vector<std::string> problems;
    readSoundBank(FM_TEST_DATA_DIR "/audio/sounds.json", bank, problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(bank.recipes.size(), 20u);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& [name, recipe] : bank.recipes) {
        auto clip = synthesise(recipe, bank.sampleRate);
        EXPECT_EQ(clip->frames(), std::lround(recipe.length * bank.sampleRate)) << name;
        double energy = 0;
        for (float s : clip->floatSamples())
            energy += double(s) * s;
        // Root mean square over the whole clip, which a single loud click in a long silence would
        // not satisfy; the peak check below would let that through.
        EXPECT_GT(std::sqrt(energy / clip->frames()), 0.01) << name << " is nearly silent";
        EXPECT_GT(clip->peak(), 0.1f) << name;
        clips.push_back(std::move(clip));
    }
    for (std::size_t a = 0; a < clips.size(); ++a)
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            const auto &x = clips[a]->floatSamples(), &y = clips[b]->floatSamples();
            double diff = 0;
            for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
                // The shorter clip counts as silence past its end, so clips of unequal length can
                // still be compared.
                float d = (i < x.size() ? x[i] : 0) - (i < y.size() ? y[i] : 0);
                diff += double(d) * d;
            }
            // Mean squared difference: 1e-4 matches a typical gap of 0.01 per sample. Dividing by
            // the longer length keeps the limit independent of clip length.
            EXPECT_GT(diff / double(std::max(x.size(), y.size())), 1e-4)
                << clips[a]->name() << " sounds like " << clips[b]->name();
        }
}

}  // namespace
}  // namespace eng
