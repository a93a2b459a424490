// The shared reader of outside text: what each kind accepts, and what it says when it does not.
#include "base/read_context.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace eng {
namespace {

// Gives a test its input as parsed JSON. A parse failure is recorded but doesn't stop the test,
// and the returned value is then null, so the checks that follow would fail as well.
Json parsed(const std::string& text) {
    ReadContext ctx("t.json");
    Json j;
    EXPECT_TRUE(ctx.parse(text, j)) << text;
    return j;
}

TEST(ReadContext, ParseNeverThrowsAndSaysWhere) {
    for (const char* text : {"{", "[1,", "1e999", "{\"a\": -1e400}", "\"\\ud800\"", ""}) {
        ReadContext ctx("bad.json");
        // Starts as a number, so the null check below shows that a failed parse overwrites its
        // target.
        Json j = 7;
        EXPECT_FALSE(ctx.parse(text, j)) << text;
        EXPECT_TRUE(j.is_null()) << text;
        ASSERT_EQ(ctx.errors().size(), 1u) << text;
        // rfind with position 0 can only match at the very start, so comparing it with 0 means
        // "begins with".
        EXPECT_EQ(ctx.errors()[0].rfind("bad.json: not valid JSON", 0), 0u) << ctx.errors()[0];
    }
}

struct ValueCase {
    // GoogleTest finds this by argument-dependent lookup and prints the kind and the JSON of a
    // failing case instead of raw bytes.
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.kind << " " << c.json; }
    const char* json;
    const char* kind;     // which overload reads it
    bool ok;              // read, or refused with a message
    const char* message;  // part of the message when refused
};

class ReadContextValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReadContextValues, ReadsItsKindOrKeepsTheDefault) {
    const ValueCase& c = GetParam();
    Json j = parsed(c.json);
    ReadContext ctx("f.json");
    // Puts "x" on the path while it is in scope, which is where the "x: " in the expected messages
    // comes from.
    ReadContext::Step step(ctx, "x");
    std::string kind = c.kind;
    // Each branch below starts from a value that no accepted row holds, so a difference proves a
    // write. A new row that accepts false, -7 or "default" would look unchanged and fail.
    bool read = false, changed = false;
    if (kind == "bool") {
        bool v = false;
        read = ctx.value(j, v);
        changed = v;
    } else if (kind == "int") {
        int v = -7;
        read = ctx.value(j, v);
        changed = v != -7;
    } else if (kind == "float") {
        float v = -7;
        read = ctx.value(j, v);
        changed = v != -7;
    } else {
        std::string v = "default";
        read = ctx.value(j, v);
        changed = v != "default";
    }
    EXPECT_EQ(read, c.ok) << c.json;
    EXPECT_EQ(changed, c.ok) << c.json;
    if (c.ok) {
        EXPECT_TRUE(ctx.ok());
    } else {
        ASSERT_EQ(ctx.errors().size(), 1u);
        EXPECT_EQ(ctx.errors()[0].rfind("f.json: x: ", 0), 0u) << ctx.errors()[0];
        EXPECT_NE(ctx.errors()[0].find(c.message), std::string::npos) << ctx.errors()[0];
    }
}

// 4.0 passes as an int because it is whole. 3000000000 exceeds the int maximum of 2147483647, and
// 18446744073709551615 is the largest unsigned 64-bit number, which a careless cast would turn
// into -1. -1e39 fits a double but lies beyond the float limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadContextValues,
    ::testing::Values(ValueCase{"true", "bool", true, ""},
                      ValueCase{"1", "bool", false, "expected true or false, got 1"},
                      ValueCase{"3", "int", true, ""}, ValueCase{"4.0", "int", true, ""},
                      ValueCase{"4.5", "int", false, "expected an integer, got 4.5"},
                      ValueCase{"\"3\"", "int", false, "expected an integer, got \"3\""},
                      ValueCase{"3000000000", "int", false, "out of range"},
                      ValueCase{"1e300", "int", false, "expected an integer"},
                      ValueCase{"18446744073709551615", "int", false, "out of range"},
                      ValueCase{"0.5", "float", true, ""},
                      ValueCase{"1e300", "float", false, "too large"},
                      ValueCase{"-1e39", "float", false, "too large"},
                      ValueCase{"null", "float", false, "expected a number, got null"},
                      ValueCase{"\"a\"", "string", true, ""},
                      ValueCase{"[\"a\"]", "string", false, "expected a string, got [\"a\"]"}));

TEST(ReadContext, MembersAreOptionalOrRequiredAndNamedOnThePath) {
    Json j = parsed(R"({"a": 2, "b": "two"})");
    ReadContext ctx("m.json");
    int a = 0, b = 0, c = 5;
    EXPECT_TRUE(ctx.read(j, "a", a));
    EXPECT_FALSE(ctx.read(j, "b", b));
    // An absent member is no error for read(), while require() on the same key reports it. Both
    // leave c at 5.
    EXPECT_FALSE(ctx.read(j, "c", c));
    EXPECT_FALSE(ctx.require(j, "c", c));
    EXPECT_FALSE(ctx.read(parsed("[1]"), "a", c));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 5);
    // Four calls fail but only two report: the wrong type of b and the required c. Reading a
    // member of an array counts as absent.
    ASSERT_EQ(ctx.errors().size(), 2u);
    EXPECT_EQ(ctx.errors()[0], "m.json: b: expected an integer, got \"two\"");
    EXPECT_EQ(ctx.errors()[1], "m.json: missing \"c\"");
}

TEST(ReadContext, NumberArraysAreAllOrNothing) {
    ReadContext ctx("v.json");
    float v[3] = {1, 2, 3};
    EXPECT_TRUE(ctx.numbers(parsed("[4, 5, 6]"), 3, v, "[x, y, z]"));
    EXPECT_EQ(v[2], 6);
    // The bad element comes second, after 7 was readable, so v[0] still being 4 below shows that
    // nothing is written before the whole array has passed.
    EXPECT_FALSE(ctx.numbers(parsed("[7, \"8\", 9]"), 3, v, "[x, y, z]"));
    EXPECT_FALSE(ctx.numbers(parsed("[7, 8]"), 3, v, "[x, y, z]"));
    EXPECT_FALSE(ctx.numbers(parsed("[7, 8, 1e200]"), 3, v, "[x, y, z]"));
    EXPECT_EQ(v[0], 4);
    ASSERT_EQ(ctx.errors().size(), 3u);
    // 1e200 is valid as a double but too large for a float. The path names the element by its
    // zero-based index, and each failed call adds one error.
    EXPECT_EQ(ctx.errors()[2].rfind("v.json: [2]: number", 0), 0u) << ctx.errors()[2];
}

}  // namespace
}  // namespace eng
