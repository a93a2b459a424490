// Fuzz target: data/audio/sounds.json (sample rate, mixer groups, clip recipes).
// The reader only reads files, so each input is written to this process's temporary folder.
#include "fuzz_support.h"

#include "engine/audio/sound_bank.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::writeTempFile("sounds.json", data, size);
    eng::SoundBank bank;
    std::vector<std::string> problems;
    eng::readSoundBank(file, bank, problems);
    return 0;
}
