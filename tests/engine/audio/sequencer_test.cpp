// Sequenced recipes: note names and beats to onsets and pitches, looped clips joining their
// start without a click, and bad voices reported with where and what was expected.
#include "engine/audio/sequencer.h"
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

ClipRecipe parsed(const std::string& text) {
    ClipRecipe r;
    ReadContext ctx("x");
    EXPECT_TRUE(parseRecipe(Json::parse(text), "x", r, ctx)) << ctx.errors().front();
    return r;
}

TEST(SequencerTest, NoteNamesGiveEqualTemperedPitches) {
    const std::pair<const char*, float> rows[] = {{"A4", 440},       {"A3", 220},
                                                  {"C4", 261.626f},  {"C#5", 554.365f},
                                                  {"Bb2", 116.541f}, {"F#3", 184.997f},
                                                  {"E1", 41.2034f},  {"H4", 0},
                                                  {"C9", 0},         {"C", 0},
                                                  {"A44", 0},        {"a4", 0},
                                                  {"C##4", 0},       {"", 0}};
    for (auto [name, hz] : rows)
        EXPECT_NEAR(noteHz(name), hz, 0.01f) << name;
}

// At 120 beats a minute a beat is half a second; rests and chords move the onsets on.
TEST(SequencerTest, NotesStartOnTheirBeatsAtTheirPitches) {
    const ClipRecipe r = parsed(R"({"tempo": 120, "voices": [
        {"instrument": "bell", "gain": 0.5, "notes": "A4 r:0.5 C5:0.5 E5+G5:2"},
        {"instrument": "kick", "at": 1, "notes": "x:0.25 x"}]})");
    EXPECT_FLOAT_EQ(r.length, 2);  // the longest voice: the bell's 4 beats
    // A bell note is three sine partials; a kick is a sine glide and a noise click.
    struct Row {
        float at, hz;
    } rows[] = {{0, 440},      {0.75f, 523.251f}, {1, 659.255f},
                {1, 783.991f}, {0.5f, 110},       {0.625f, 110}};
    std::vector<SynthLayer> firsts;
    for (std::size_t i = 0; i < 12; i += 3)
        firsts.push_back(r.layers[i]);
    ASSERT_EQ(r.layers.size(), 12u + 4u);
    firsts.push_back(r.layers[12]);
    firsts.push_back(r.layers[14]);
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        EXPECT_NEAR(firsts[i].at, rows[i].at, 1e-6) << i;
        EXPECT_NEAR(firsts[i].startHz, rows[i].hz, 0.01) << i;
    }
    EXPECT_NEAR(r.layers[1].startHz, 440 * 2.76f, 0.01);  // the bell's second partial
    EXPECT_FLOAT_EQ(r.layers[12].endHz, 45);              // the kick falls
}

int crossings(const std::vector<float>& s, int from, int to) {
    int n = 0;
    for (int i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// The rendered notes: silence until each onset's sample, then sound at the note's pitch.
TEST(SequencerTest, RenderedNotesBeginAtTheirSampleAndSoundTheirPitch) {
    const int rate = 16000;
    const auto s = renderRecipe(parsed(R"({"tempo": 60, "voices": [
        {"instrument": "flute", "notes": "r:0.25 A4:0.5 r:0.25 E5:1"}]})"),
                                rate);
    ASSERT_EQ(s.size(), 32000u);
    struct Row {
        int onset;  // sample
        float hz;
    } rows[] = {{4000, 440}, {16000, 659.255f}};
    for (const Row& row : rows) {
        EXPECT_EQ(s[row.onset - 1], 0.0f) << row.onset;
        EXPECT_NE(s[row.onset + 20], 0.0f) << row.onset;
        const int from = row.onset + 1600, to = row.onset + 1600 + 3200;  // 0.2 s inside
        EXPECT_NEAR(crossings(s, from, to), 2 * row.hz * 0.2f, 0.02 * 2 * row.hz * 0.2f) << row.hz;
    }
    for (int i = 12000; i < 16000; ++i)
        ASSERT_EQ(s[i], 0.0f) << "the rest between the notes, at " << i;
}

// The largest step between neighbouring samples within `span` of the loop point, on each side.
float largestStepNear(const std::vector<float>& s, int span) {
    float most = 0;
    const int n = int(s.size());
    for (int i = 1; i < span; ++i)
        most = std::max({most, std::fabs(s[i] - s[i - 1]), std::fabs(s[n - i] - s[n - i - 1])});
    return most;
}

float loopJump(const std::vector<float>& s) {
    return std::fabs(s.front() - s.back());
}

// A note ringing past the end is folded onto the start, so the loop point is no click; cut
// at the end instead, the same note jumps to silence.
TEST(SequencerTest, ALoopsEndJoinsItsStart) {
    const std::string rest = R"("length": 2, "tempo": 120, "voices": [
        {"instrument": "flute", "notes": "r:3 C4:2"}]})";
    const auto looped = renderRecipe(parsed(R"({"loop": true, )" + rest), 44100);
    const auto cut = renderRecipe(parsed("{" + rest), 44100);
    EXPECT_LE(loopJump(looped), 1.5f * largestStepNear(looped, 400));
    EXPECT_GT(loopJump(cut), 4 * largestStepNear(cut, 400));
}

// Every looped clip of the game, music and ambience, joins its start the same way.
TEST(SequencerTest, TheGamesLoopsJoinTheirStarts) {
    SoundBank bank;
    std::vector<std::string> problems;
    readSoundBank(FM_TEST_DATA_DIR "/audio/sounds.json", bank, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    int loops = 0;
    for (const auto& [name, recipe] : bank.recipes) {
        if (!recipe.loop) continue;
        ++loops;
        const auto s = renderRecipe(recipe, bank.sampleRate);
        EXPECT_LE(loopJump(s), 1.5f * largestStepNear(s, 400)) << name;
    }
    EXPECT_GE(loops, 7);  // the menu theme, three stage loops, three ambience beds
}

TEST(SequencerTest, BadVoicesSayWhereAndWhatWasExpected) {
    struct Row {
        const char* text;
        const char* problem;  // the start of the one error
    } rows[] = {
        {R"({"tempo": 120})", "x: voices: expected a list of voices"},
        {R"({"voices": [{"instrument": "flute", "notes": "A4"}]})", "x: tempo: expected the tempo"},
        {R"({"tempo": 10, "voices": []})", "x: tempo: expected a tempo from 20 to 400"},
        {R"({"tempo": 120, "voices": []})", "x: voices: expected a non-empty list of voices"},
        {R"({"tempo": 120, "voices": [3]})", "x: voices[0]: expected a voice object"},
        {R"({"tempo": 120, "voices": [{"notes": "A4"}]})",
         "x: voices[0].instrument: expected pluck"},
        {R"({"tempo": 120, "voices": [{"instrument": "kazoo", "notes": "A4"}]})",
         "x: voices[0].instrument: expected pluck, pad"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute"}]})",
         "x: voices[0].notes: expected a string of notes"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": ["A4"]}]})",
         "x: voices[0].notes: expected a string of notes"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": "A4 H4:1"}]})",
         "x: voices[0].notes: note 2 \"H4:1\": expected a note name"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": "A4:0"}]})",
         "x: voices[0].notes: note 1 \"A4:0\": expected a length in beats"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": "A4:1x"}]})",
         "x: voices[0].notes: note 1 \"A4:1x\": expected a length in beats"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": "C4+:1"}]})",
         "x: voices[0].notes: note 1 \"C4+:1\": expected a note name"},
        {R"({"tempo": 120, "voices": [{"instrument": "flute", "notes": "x"}]})",
         "x: voices[0].notes: note 1 \"x\": expected a note name (x is a hit"},
        {R"({"tempo": 120, "voices": [{"instrument": "kick", "notes": "x A4"}]})",
         "x: voices[0].notes: note 2 \"A4\": expected x for a hit or r for a rest"},
        {R"({"tempo": 120, "voices": [{"instrument": "bass", "notes": "A2", "gain": -1}]})",
         "x: voices[0].gain: expected a number from 0 to 16"},
        {R"({"tempo": 120, "voices": [{"instrument": "bass", "notes": "A2", "repeat": 0}]})",
         "x: voices[0].repeat: expected a count from 1 to 256"},
        {R"({"tempo": 120, "voices": [{"instrument": "pad", "notes": "C4+E4+G4+C5+E5+G5:0.1", "repeat": 256}]})",
         "x: voices[0]: the voices make more than 4096 layers"},
        {R"({"tempo": 20, "voices": [{"instrument": "bass", "notes": "A2:64", "repeat": 4}]})",
         "x: the voices last more than 600 seconds"},
        {R"({"loop": 1, "length": 1, "layers": [{}]})", "x: loop: expected"},
        {R"({"gain": "a", "length": 1, "layers": [{}]})", "x: gain: expected a number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        ClipRecipe out;
        ReadContext ctx("x");
        EXPECT_FALSE(parseRecipe(Json::parse(r.text), "x", out, ctx));
        ASSERT_EQ(ctx.errors().size(), 1u);
        EXPECT_EQ(ctx.errors()[0].rfind(r.problem, 0), 0u) << ctx.errors()[0];
    }
}

}  // namespace
}  // namespace eng
