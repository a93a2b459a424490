// Libraries opened while the game runs: a function found is the library's own, and a missing
// library or function is reported by name instead of failing the program.
#include "platform/device/shared_library.h"

#include <gtest/gtest.h>

namespace fm::platform {
namespace {

TEST(SharedLibrary, BindsAFunctionOfTheLibraryAndReportsAMissingOneByName) {
    SharedLibrary libm("libm.so.6");
    ASSERT_TRUE(libm.ok()) << libm.problem();
    double (*cube)(double) = nullptr;
    ASSERT_TRUE(libm.bind(cube, "cbrt"));
    EXPECT_DOUBLE_EQ(cube(27.0), 3.0);
    EXPECT_EQ(libm.problem(), "");

    double (*missing)(double) = cube;
    EXPECT_FALSE(libm.bind(missing, "fm_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(libm.problem().find("libm.so.6 has no fm_no_such_function"), std::string::npos)
        << libm.problem();
}

TEST(SharedLibrary, AMissingLibraryIsReportedAndBindsNothing) {
    SharedLibrary lib("libfm-no-such-library.so.1");
    EXPECT_FALSE(lib.ok());
    EXPECT_NE(lib.problem().find("libfm-no-such-library.so.1 cannot be loaded"), std::string::npos)
        << lib.problem();
    void (*fn)() = nullptr;
    EXPECT_FALSE(lib.bind(fn, "anything"));
    EXPECT_EQ(fn, nullptr);
}

}  // namespace
}  // namespace fm::platform
