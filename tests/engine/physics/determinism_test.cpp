// The scripted physics scene gives the same final poses in two separate processes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string runScene() {
    std::string out;
    FILE* p = popen(FM_DETERMINISM_PROGRAM, "r");
    if (!p) return out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p))
        out += buf.data();
    EXPECT_EQ(pclose(p), 0);
    return out;
}

int field(const std::string& line, const std::string& name) {
    auto at = line.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 1));
}

TEST(PhysicsDeterminism, TwoProcessesEndTheScriptedSceneInTheSamePoses) {
    std::string first = runScene();
    std::string second = runScene();
    ASSERT_NE(first.find("hash="), std::string::npos) << first;
    EXPECT_EQ(first, second);
    // The run did what it is for: arrows crossed zones and knocked boxes about.
    EXPECT_GT(field(first, "moved"), 0) << first;
    EXPECT_GT(field(first, "enters"), 0) << first;
    EXPECT_GT(field(first, "hits"), 0) << first;
    // ...and the agent went round the wall to its goal at x = -4.
    EXPECT_GT(field(first, "walker"), -5) << first;
}

}  // namespace
