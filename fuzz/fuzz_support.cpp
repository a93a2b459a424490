/*
 * Gives the targets a console switch and a scratch folder that is created once per process, on the
 * first request for its path. Writing an input asks for that path itself, so no set-up call has to
 * come first.
 */
#include "fuzz_support.h"

#include "base/log.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {

void quietLogs() {
    const char* keep = std::getenv("FM_FUZZ_LOG");
    // Only the exact value 1 keeps the log; unset, empty or "true" all silence it.
    if (!keep || std::string(keep) != "1") eng::log::setConsoleEnabled(false);
}

namespace {
std::filesystem::path makeTempDir() {
    // mkdtemp replaces the six X characters in place, so the string afterwards holds the real
    // folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "fm_fuzz.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(tempDir(), ignored);
    });
    return pattern;
}
}  // namespace

const std::filesystem::path& tempDir() {
    static const std::filesystem::path dir = makeTempDir();
    return dir;
}

std::filesystem::path writeTempFile(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    std::filesystem::path file = tempDir() / name;
    // Truncating matters between runs: a 3-byte input written after a 10-byte one leaves 3 bytes.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::perror("fuzz: writing the input file");
        std::abort();
    }
    return file;
}

}  // namespace fuzz
