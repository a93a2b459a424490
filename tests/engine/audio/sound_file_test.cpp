// Sound files: a WAV decoded at the device's rate and channel count, and files that cannot be.
#include "engine/audio/sdl/sound_file.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Writes small sound files to disk and runs them through decodeSoundFile, checking the converted
// clip in one test and the error text in the other. The bytes go out as they lie in memory, so the
// header is right only on a little-endian machine. Frames are constant, so the expected sample
// values are known in advance. The fixture makes a directory before each test and deletes it
// afterwards with all the files in it.
template <class T>
void put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// 16-bit stereo PCM, every frame (left, right).
void writeWav(const fs::path& file, int rate, int frames, std::int16_t left, std::int16_t right) {
    std::ofstream out(file, std::ios::binary);
    // Four bytes a frame: two channels of 16 bits. For 2205 frames that is 8820, and the RIFF size
    // becomes 8856, which leaves out the 8 bytes of the tag and the size itself.
    const std::uint32_t data = std::uint32_t(frames) * 4;
    out.write("RIFF", 4);
    put(out, std::uint32_t(36 + data));
    out.write("WAVEfmt ", 8);
    put(out, std::uint32_t(16));
    put(out, std::uint16_t(1));  // PCM
    put(out, std::uint16_t(2));
    put(out, std::uint32_t(rate));
    put(out, std::uint32_t(rate * 4));
    put(out, std::uint16_t(4));
    put(out, std::uint16_t(16));
    out.write("data", 4);
    put(out, data);
    for (int i = 0; i < frames; ++i) {
        put(out, left);
        put(out, right);
    }
}

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("fm-sound-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(SoundFileTest, AWavIsConvertedToTheRateAndChannelsAskedFor) {
    const fs::path file = dir_ / "hit.wav";
    writeWav(file, 22050, 2205, 16384, -8192);  // 0.1 s, left 0.5, right -0.25
    struct Row {
        int rate, channels;
        float first, second;  // what the middle frame holds
    };
    // Mono is the mean of both sides, (0.5 - 0.25) / 2 = 0.125. Its second value is not compared.
    const Row rows[] = {{44100, 2, 0.5f, -0.25f}, {22050, 2, 0.5f, -0.25f}, {44100, 1, 0.125f, 0}};
    for (const Row& row : rows) {
        std::string error;
        auto clip = decodeSoundFile(file, row.rate, row.channels, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "hit.wav");
        EXPECT_EQ(clip->sampleRate(), row.rate);
        EXPECT_EQ(clip->channels(), row.channels);
        EXPECT_NEAR(clip->lengthSeconds(), 0.1f, 0.002f) << row.rate;
        // Samples are interleaved, so halving the frame count before multiplying lands on a left
        // sample.
        const std::size_t middle = std::size_t(clip->frames() / 2 * row.channels);
        EXPECT_NEAR(clip->sample(middle), row.first, 5e-3) << row.rate << " " << row.channels;
        if (row.channels == 2) {
            EXPECT_NEAR(clip->sample(middle + 1), row.second, 5e-3);
        }
    }
}

TEST_F(SoundFileTest, AFileThatCannotBeDecodedSaysWhichAndWhy) {
    std::ofstream(dir_ / "text.wav") << "not a sound";
    std::ofstream(dir_ / "text.ogg") << "OggS but not really";
    std::ofstream(dir_ / "tune.mp3") << "ID3";
    // Valid WAV data under an .ogg name must be refused too.
    writeWav(dir_ / "wav-named.ogg", 8000, 100, 0, 0);
    for (const char* name : {"text.wav", "text.ogg", "tune.mp3", "wav-named.ogg", "missing.wav"}) {
        std::string error;
        EXPECT_FALSE(decodeSoundFile(dir_ / name, 44100, 2, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find("cannot decode"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace eng
