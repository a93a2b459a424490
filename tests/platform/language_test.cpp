// The user's language from locale codes and the --lang option.
#include "platform/locale/language.h"

#include <gtest/gtest.h>

#include <cstdlib>

using fm::platform::SystemLanguage;

// Letter case, region and encoding do not matter, and both "C" and "POSIX" mean English. A
// language that is not known gives Unknown, and so does "french": the code must match as a whole,
// not by its first two letters.
TEST(Language, FromLocaleCodes) {
    struct Case {
        const char* code;
        SystemLanguage lang;
    };
    for (Case c :
         {Case{"fr", SystemLanguage::French}, Case{"fr_FR.UTF-8", SystemLanguage::French},
          Case{"FR-ca", SystemLanguage::French}, Case{"en_GB.UTF-8", SystemLanguage::English},
          Case{"de_DE", SystemLanguage::German}, Case{"es", SystemLanguage::Spanish},
          Case{"C", SystemLanguage::English}, Case{"C.UTF-8", SystemLanguage::English},
          Case{"POSIX", SystemLanguage::English}, Case{"xx_YY", SystemLanguage::Unknown},
          Case{"french", SystemLanguage::Unknown}})
        EXPECT_EQ(fm::platform::languageFromCode(c.code), c.lang) << c.code;
}

TEST(Language, TheOptionWinsOverTheEnvironment) {
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    // LC_ALL outranks the other locale variables, so the machine's own LANG does not disturb the
    // result.
    EXPECT_EQ(fm::platform::systemLanguage(), SystemLanguage::French);
    EXPECT_EQ(fm::platform::systemLanguage("en"), SystemLanguage::English);
    ::unsetenv("LC_ALL");
}
