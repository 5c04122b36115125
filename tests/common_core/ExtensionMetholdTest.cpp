/*
 * Pins down how texts become numbers, booleans, vectors, rectangles and colours, and how floats
 * and colours become text again. Most tests walk a table of inputs and expected values, naming the
 * current input in a trace, and then check the inputs that must throw. The rules differ between
 * parsers on purpose-relevant points: what an empty, absent or too short text gives, and which
 * error type reports a bad one. Vector parsers build on the scalar ones, so an empty field takes
 * the scalar parser's value for empty text.
 */
#include "common/ExtensionMethold.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ZRLogger.h"

namespace extension_methold_test {
namespace {

using orvik::NumberFormatError;
using orvik::NumberOverflowError;
using orvik::TextFormatError;

// NaN-aware exact float comparison for the tables below.
bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Records ZRLogger's error texts while alive.
class ErrorRecorder {
public:
    // The handler captures this object, so the destructor must take it off the logger again. The
    // texts member is declared before the id and so already exists when the handler is registered.
    ErrorRecorder() : id_(ZRLogger::OnErrorAction.Add([this](const std::string& t) { texts.push_back(t); })) {}
    ~ErrorRecorder() { ZRLogger::OnErrorAction.Remove(id_); }
    std::vector<std::string> texts;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

// The expected value for an empty float. NaN is unequal to itself, so tables holding it are
// compared through SameFloat, not EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FloatCase {
    ArgumentText text;
    float expected;
};

// Empty and absent texts give NaN instead of an error. Surrounding blanks, a sign, an exponent and
// a thousands comma are accepted; a second decimal point, a type suffix and brackets are not.
TEST(ExtensionMethold, floatValue) {
    const FloatCase cases[] = {
        {"", kNaN}, {nullptr, kNaN}, {" 2.5 ", 2.5f}, {"-0.125", -0.125f}, {"1e2", 100.0f}, {"1,000.5", 1000.5f}, {"+.5", 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.view()));
        EXPECT_PRED2(SameFloat, ExtensionMethold::floatValue(c.text), c.expected);
    }
    for (const char* bad : {"abc", "2,5.3.1", "1.5f", "(1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExtensionMethold::floatValue(bad), NumberFormatError);
    }
}

TEST(ExtensionMethold, doubleValue) {
    EXPECT_TRUE(std::isnan(ExtensionMethold::doubleValue("")));
    EXPECT_TRUE(std::isnan(ExtensionMethold::doubleValue(std::nullopt)));
    EXPECT_EQ(ExtensionMethold::doubleValue("0.1"), 0.1);  // not the single 0.1 widened
    EXPECT_EQ(ExtensionMethold::doubleValue("\t1.5e-3 "), 0.0015);
    // The comma groups digits and is no decimal sign: "12,345" is twelve thousand, not 12.345.
    EXPECT_EQ(ExtensionMethold::doubleValue(std::string("12,345")), 12345.0);
    EXPECT_THROW(ExtensionMethold::doubleValue("1.2.3"), NumberFormatError);
}

// Integers have no NaN, so empty and absent texts give 0. The grammar is stricter than for floats:
// "1e3" and "1,000" are refused here, though the float parser takes such forms.
TEST(ExtensionMethold, IntegerValues) {
    struct Case {
        ArgumentText text;
        std::int64_t expected;
    };
    const Case ints[] = {{"", 0}, {nullptr, 0}, {" 42 ", 42}, {"-7", -7}, {"+3", 3}, {"2147483647", 2147483647}};
    for (const auto& c : ints) {
        SCOPED_TRACE(std::string(c.text.view()));
        EXPECT_EQ(ExtensionMethold::intValue(c.text), c.expected);
    }
    for (const char* bad : {"3.5", "1e3", "1,000", "x1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExtensionMethold::intValue(bad), NumberFormatError);
    }
    // One above the largest 32-bit value. The text is a well-formed number, so the error is an
    // overflow and not a format error; the long parser accepts it.
    EXPECT_THROW(ExtensionMethold::intValue("2147483648"), NumberOverflowError);
    EXPECT_EQ(ExtensionMethold::longValue("2147483648"), 2147483648LL);
    EXPECT_EQ(ExtensionMethold::longValue(""), 0);
    // One above the largest 64-bit value, 9223372036854775807.
    EXPECT_THROW(ExtensionMethold::longValue("9223372036854775808"), NumberOverflowError);
}

// Only the two words count, in any letter case and with blanks around them. Digits are errors, not
// shorthand, while empty and absent texts mean false.
TEST(ExtensionMethold, boolValue) {
    struct Case {
        ArgumentText text;
        bool expected;
    };
    const Case cases[] = {{"TRUE", true}, {"true", true}, {" False\t", false}, {"fAlSe", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.view()));
        EXPECT_EQ(ExtensionMethold::boolValue(c.text), c.expected);
    }
    for (const char* bad : {"1", "0", "yes", "tru", "true1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExtensionMethold::boolValue(bad), TextFormatError);
    }
}

// At most seven significant digits are printed, so 0.1f shows as 0.1 without its binary remainder
// and a third as 0.3333333. Small values use a capital E and a two-digit exponent.
TEST(ExtensionMethold, floatToStringValue) {
    EXPECT_EQ(ExtensionMethold::floatToStringValue(2.0f), "2");
    EXPECT_EQ(ExtensionMethold::floatToStringValue(0.1f), "0.1");
    EXPECT_EQ(ExtensionMethold::floatToStringValue(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(ExtensionMethold::floatToStringValue(-1e-5f), "-1E-05");
}

// One row shape for several tests: the four numbers stand for vector components, for x, y, width
// and height, or for red, green, blue and alpha. Components a type lacks are left at 0.
struct Vec4Case {
    const char* text;
    float x, y, z, w;
};

TEST(ExtensionMethold, vector2Value) {
    // Fewer than two fields give the zero vector, so "3" is (0, 0) and not (3, 0). "1," does have
    // two fields, and its empty second one becomes NaN.
    const Vec4Case cases[] = {
        {"3", 0, 0, 0, 0}, {"1,2,3", 1, 2, 0, 0}, {"1,", 1, kNaN, 0, 0}, {"", 0, 0, 0, 0},
        {",", kNaN, kNaN, 0, 0}, {" 1.5 , -2 ", 1.5f, -2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = ExtensionMethold::vector2Value(c.text);
        EXPECT_PRED2(SameFloat, v.x, c.x);
        EXPECT_PRED2(SameFloat, v.y, c.y);
    }
    EXPECT_THROW(ExtensionMethold::vector2Value("(1,2)"), NumberFormatError) << "brackets are not accepted";
    // An absent text throws, while an empty one gives zeros; the scalar parsers treat the two
    // alike.
    EXPECT_THROW(ExtensionMethold::vector2Value(nullptr), std::invalid_argument);
}

TEST(ExtensionMethold, vector3AndVector4Value) {
    // Three fields are too few for four components, so all become 0 and none is kept. A fifth
    // field is ignored.
    const Vec4Case cases4[] = {
        {"1,2,3", 0, 0, 0, 0}, {"1,2,3,4,5", 1, 2, 3, 4}, {"1,,3,4", 1, kNaN, 3, 4}, {"0.5,1e1,-1,2", 0.5f, 10, -1, 2},
    };
    for (const auto& c : cases4) {
        SCOPED_TRACE(c.text);
        const auto v = ExtensionMethold::vector4Value(c.text);
        EXPECT_PRED2(SameFloat, v.x, c.x);
        EXPECT_PRED2(SameFloat, v.y, c.y);
        EXPECT_PRED2(SameFloat, v.z, c.z);
        EXPECT_PRED2(SameFloat, v.w, c.w);
    }
    // The same rule with three components: "1,2" gives zeros, while the trailing comma in "1,2,"
    // adds an empty third field, which is NaN.
    const Vec4Case cases3[] = {{"1,2", 0, 0, 0, 0}, {"1,2,3,4", 1, 2, 3, 0}, {"1,2,", 1, 2, kNaN, 0}};
    for (const auto& c : cases3) {
        SCOPED_TRACE(c.text);
        const auto v = ExtensionMethold::vector3Value(c.text);
        EXPECT_PRED2(SameFloat, v.x, c.x);
        EXPECT_PRED2(SameFloat, v.y, c.y);
        EXPECT_PRED2(SameFloat, v.z, c.z);
    }
    EXPECT_THROW(ExtensionMethold::vector4Value("1,2,x,4"), NumberFormatError);
    EXPECT_THROW(ExtensionMethold::vector3Value(std::nullopt), std::invalid_argument);
}

TEST(ExtensionMethold, IntegerVectors) {
    const auto a = ExtensionMethold::vector2IntValue("3,4,5");
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, 4);
    const auto b = ExtensionMethold::vector2IntValue("7,");  // empty field: the integer parser's 0
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, 0);
    // One field is too few, so the 7 is dropped, whereas "7," above keeps it.
    const auto c = ExtensionMethold::vector2IntValue("7");
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    const auto d = ExtensionMethold::vector3IntValue(" 1,-2,3");
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.y, -2);
    EXPECT_EQ(d.z, 3);
    EXPECT_THROW(ExtensionMethold::vector2IntValue("1.5,2"), NumberFormatError);
    // Errors of the integer parser pass through unchanged, so a field that is too large reports an
    // overflow.
    EXPECT_THROW(ExtensionMethold::vector3IntValue("1,2,99999999999"), NumberOverflowError);
}

TEST(ExtensionMethold, rectValue) {
    // "0,0,100" lacks the height, so the whole rectangle is zero, width included. The last row has
    // a surplus fifth field, which is ignored.
    const Vec4Case cases[] = {{"0,0,100", 0, 0, 0, 0}, {"1,2,100,50", 1, 2, 100, 50}, {"0.1,0,1,1,9", 0.1f, 0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = ExtensionMethold::rectValue(c.text);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.z);
        EXPECT_EQ(r.height, c.w);
    }
    EXPECT_THROW(ExtensionMethold::rectValue(nullptr), std::invalid_argument);
}

// Components are taken as written, without clamping to 0..1: 300 stays 300. Empty and absent texts
// both give zeros, alpha included.
TEST(ExtensionMethold, rawColorValue) {
    const Vec4Case cases[] = {{"", 0, 0, 0, 0}, {"1,0.5,0,1", 1, 0.5f, 0, 1}, {"2,-1,300,0.25,9", 2, -1, 300, 0.25f}, {"1,,0,1", 1, kNaN, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto col = ExtensionMethold::rawColorValue(c.text);
        EXPECT_PRED2(SameFloat, col.r, c.x);
        EXPECT_PRED2(SameFloat, col.g, c.y);
        EXPECT_PRED2(SameFloat, col.b, c.z);
        EXPECT_PRED2(SameFloat, col.a, c.w);
    }
    const auto absent = ExtensionMethold::rawColorValue(nullptr);
    EXPECT_EQ(absent.a, 0.0f);
    // Three fields throw here, unlike the vector and rectangle parsers, which answer too few
    // fields with zeros.
    EXPECT_THROW(ExtensionMethold::rawColorValue("1,0,0"), std::out_of_range);
}

// After "#" and "0x" are removed, each pair of hex digits is divided by 255. Alpha is read only
// when exactly eight characters remain; with six, seven or nine it is 1.
TEST(ExtensionMethold, ColorValue) {
    const Vec4Case cases[] = {
        {"#FF0000", 1, 0, 0, 1},
        {"0x00FF0080", 0, 1, 0, 128.0f / 255.0f},
        {"FF00FF7", 1, 0, 1, 1},           // seven digits: the seventh is ignored, alpha 255
        {"ff8000", 1, 128.0f / 255.0f, 0, 1},
        {"#0x102030", 16.0f / 255, 32.0f / 255, 48.0f / 255, 1},
        {"1020300x40", 16.0f / 255, 32.0f / 255, 48.0f / 255, 64.0f / 255},  // "0x" removed anywhere
        {"102030405", 16.0f / 255, 32.0f / 255, 48.0f / 255, 1},            // nine: alpha ignored
        {" F0 F0 F", 15.0f / 255, 0, 240.0f / 255, 15.0f / 255},         // pairs " F", "0 ", "F0", " F"
        {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto col = ExtensionMethold::ColorValue(c.text);
        EXPECT_EQ(col.r, c.x);
        EXPECT_EQ(col.g, c.y);
        EXPECT_EQ(col.b, c.z);
        EXPECT_EQ(col.a, c.w);
    }
    EXPECT_EQ(ExtensionMethold::ColorValue(nullptr).a, 0.0f);
    // Only a lower-case "0x" is removed, so the X of "0X00FF00" counts as a bad digit. A pair may
    // hold one blank, but the two blanks that open the last text leave no digit to read.
    for (const char* bad : {"GG0000", "0X00FF00", "12345G", "  0000"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExtensionMethold::ColorValue(bad), TextFormatError);
    }
}

// Fewer than six remaining characters log an error and give a zero colour instead of throwing. The
// last text has three characters but six UTF-8 bytes, so the length is counted in characters.
TEST(ExtensionMethold, ColorValueTooShortLogsAndGivesTransparentBlack) {
    ErrorRecorder errors;
    for (const char* text : {"#FFF", "0x12345", "#0x#", "ééé"}) {
        SCOPED_TRACE(text);
        const auto col = ExtensionMethold::ColorValue(text);
        EXPECT_EQ(col.r, 0.0f);
        EXPECT_EQ(col.a, 0.0f);
    }
    // The message quotes the text after the prefixes are removed, so "#0x#" leaves nothing to
    // quote.
    EXPECT_THAT(errors.texts, ::testing::ElementsAre("ExtensionMethold->ColorValue : invalid color string ,src : FFF",
                                                     "ExtensionMethold->ColorValue : invalid color string ,src : 12345",
                                                     "ExtensionMethold->ColorValue : invalid color string ,src : ",
                                                     "ExtensionMethold->ColorValue : invalid color string ,src : ééé"));
}

TEST(ExtensionMethold, ColorToHex) {
    struct Case {
        orvik::Color color;
        bool alpha;
        const char* expected;
    };
    // Each component is multiplied by 255, rounded with halves going to the even number, and
    // written with at least two digits. So 2.5 gives 02 and 3.5 gives 04.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, false, "FF8000"},
        {{1, 0.5f, 0, 1}, true, "FF8000FF"},
        {{0.5f, 0, 1, 1}, false, "8000FF"},       // 127.5 goes to the even 128
        {{2.5f / 255, 3.5f / 255, 0, 0}, true, "02040000"},
        {{1.5f, 0, 0, 1}, false, "17E0000"},      // above 1: 382.5 -> 382, three digits, no clamping
        {{-1.0f / 255, 0, 0, 1}, false, "FFFFFFFF0000"},  // negative: 32-bit two's complement
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ExtensionMethold::ColorToHex(c.color, c.alpha), c.expected);
    }
    // Round trip through the parser.
    const auto back = ExtensionMethold::ColorValue("#" + ExtensionMethold::ColorToHex({0.2f, 0.4f, 0.6f, 0.8f}, true));
    // 0.2, 0.4, 0.6 and 0.8 times 255 are 51, 102, 153 and 204, or 33, 66, 99 and CC in hex, so
    // nothing is lost on the way through text.
    EXPECT_EQ(ExtensionMethold::ColorToHex(back, true), "336699CC");
    // NaN has no integer value to print, so it throws, while out-of-range numbers are still
    // written.
    EXPECT_THROW(ExtensionMethold::ColorToHex({kNaN, 0, 0, 1}, false), NumberOverflowError);
}

// The fallback is returned both for a key the map lacks and for an absent key.
TEST(ExtensionMethold, valueOfKey) {
    const std::map<std::string, int> dict{{"a", 1}, {"b", 2}};
    EXPECT_EQ(ExtensionMethold::valueOfKey(dict, std::optional<std::string>("b"), -1), 2);
    EXPECT_EQ(ExtensionMethold::valueOfKey(dict, std::optional<std::string>("zz"), -1), -1);
    EXPECT_EQ(ExtensionMethold::valueOfKey(dict, std::optional<std::string>{}, 7), 7);
}

// Integers and floats are both clamped to 0..255, and values inside the range keep their fraction.
// NaN stays NaN and is not forced to either bound.
TEST(ExtensionMethold, CLAMP0255) {
    EXPECT_EQ(ExtensionMethold::CLAMP0255(-5), 0);
    EXPECT_EQ(ExtensionMethold::CLAMP0255(300), 255);
    EXPECT_EQ(ExtensionMethold::CLAMP0255(17), 17);
    EXPECT_EQ(ExtensionMethold::CLAMP0255(-0.5f), 0.0f);
    EXPECT_EQ(ExtensionMethold::CLAMP0255(255.5f), 255.0f);
    EXPECT_EQ(ExtensionMethold::CLAMP0255(12.25f), 12.25f);
    EXPECT_TRUE(std::isnan(ExtensionMethold::CLAMP0255(kNaN)));
}

}  // namespace
}  // namespace extension_methold_test
