// MD5 digests against published test vectors.
#include "platform/crypto/md5.h"

#include <gtest/gtest.h>

TEST(Md5, MatchesKnownDigests) {
    struct Case {
        std::string text, hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},  // UTF-8 bytes of "é"
    };
    fm::platform::Md5 md5;
    for (const Case& c : cases)
        EXPECT_EQ(md5.hex(c.text), c.hex) << c.text;
    // The context is reused: a second round gives the same answers.
    for (const Case& c : cases)
        EXPECT_EQ(md5.hex(c.text), c.hex) << c.text;
}
