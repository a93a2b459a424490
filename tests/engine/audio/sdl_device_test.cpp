// The SDL audio backend: SDL's disk driver records the mix; without a device, the dummy
// driver takes over after one log line.
#include "base/log.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<AudioClip> constant(float level, int frames, int rate) {
    return std::make_shared<AudioClip>("c", rate, 1, std::vector<float>(frames, level));
}

// The device's thread renders on its own; wait (with a generous limit) until it has.
bool waitForFrames(const Mixer& mixer, std::uint64_t frames) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mixer.framesRendered() < frames)
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::yield();
    return true;
}

TEST(SdlAudioDeviceTest, TheDiskDriverRecordsAPlayedClip) {
    fs::path file = fs::temp_directory_path() / ("fm_disk_audio_" + std::to_string(::getpid()));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // write as fast as the mix is made
    auto mixer = std::make_shared<Mixer>();
    log::Capture capture;
    {
        auto device = openSdlAudioDevice(mixer);
        EXPECT_EQ(capture.lines().size(), 0u) << capture.lines().front().text;
        const int rate = device->sampleRate();
        // The device thread may already have rendered any number of silent frames (it writes
        // as fast as it can): count from the play, not from the open.
        const std::uint64_t before = mixer->framesRendered();
        mixer->play(constant(0.5f, rate / 10, rate), {1, 0.5f});
        ASSERT_TRUE(waitForFrames(*mixer, before + std::uint64_t(rate / 10) + 4096));
    }  // closing the device finishes the file
    ::unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    std::vector<float> mix(bytes.size() / sizeof(float));
    std::memcpy(mix.data(), bytes.data(), mix.size() * sizeof(float));
    int loud = 0;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2)
        if (std::abs(mix[i] - 0.5f) < 1e-3 && std::abs(mix[i + 1] - 0.25f) < 1e-3) ++loud;
    EXPECT_NEAR(loud, 4410, 2);  // 0.1 s at 44.1 kHz, left at 0.5 and right at 0.25
}

TEST(SdlAudioDeviceTest, WithoutADeviceTheDummyDriverPlaysSilentlyAfterOneLogLine) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto mixer = std::make_shared<Mixer>();
    log::Capture capture;
    auto device = openSdlAudioDevice(mixer);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, log::Level::Warning);
    EXPECT_NE(capture.lines()[0].text.find("dummy"), std::string::npos);

    const int rate = device->sampleRate();
    auto clip = std::make_shared<AudioClip>("later", rate, 1, rate / 20,
                                            [] { return std::vector<float>(); });
    VoiceId voice = mixer->play(clip, {});
    EXPECT_TRUE(mixer->isPlaying(voice));
    // The dummy device still pulls the mix, so clips end as they would with sound; nothing
    // hears it, so no clip is rendered for it.
    ASSERT_TRUE(waitForFrames(*mixer, std::uint64_t(rate / 20) + 4096));
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_FALSE(clip->rendered());
}

TEST(SdlAudioDeviceTest, OnlyAPlaybackNodeCountsAsASoundCard) {
    struct Case {
        std::vector<const char*> nodes;
        bool card;
    };
    const Case cases[] = {
        {{}, false},
        {{"seq", "timer"}, false},
        {{"controlC0", "pcmC0D0c"}, false},  // a capture-only card cannot play
        {{"controlC0", "pcmC0D0c", "pcmC0D3p"}, true},
    };
    const fs::path dir = fs::temp_directory_path() / ("fm_dev_snd_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directory(dir);
        for (const char* node : c.nodes)
            std::ofstream(dir / node).put('\n');
        EXPECT_EQ(listsPlaybackDevice(dir), c.card) << c.nodes.size() << " nodes";
    }
    fs::remove_all(dir);
    EXPECT_FALSE(listsPlaybackDevice(dir));  // no folder at all
}

TEST(SdlAudioDeviceTest, WithoutASoundCardTheGamePlaysSilentlyAfterOneLogLine) {
    if (listsPlaybackDevice("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    ::unsetenv("SDL_AUDIODRIVER");
    auto mixer = std::make_shared<Mixer>();
    log::Capture capture;
    auto device = openSdlAudioDevice(mixer);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].text.find("silently"), std::string::npos);
    const int rate = device->sampleRate();
    ASSERT_TRUE(waitForFrames(*mixer, std::uint64_t(rate / 20)));
}

}  // namespace
}  // namespace eng
