// Number, text, vector and colour helpers of the effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "common/effects/COMMath.h"
#include "common/effects/COMNumber.h"
#include "common/effects/COMString.h"
#include "common/effects/COMVector.h"

namespace value_helpers_test {
namespace {

using effects_test::DebugSinkTest;
using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

// ---- Colours and vectors from text --------------------------------------------------------------

struct ColorCase {
    const char* text;
    Color expected;
    // Number of error entries the sink must hold after the call.
    int errors;
};

// The fixture supplies the sink that records messages, and the parameter interface supplies the
// table rows, so every row runs with both.
class TuColorCases : public DebugSinkTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(TuColorCases, ReadsComponentsAndReportsWrongCounts) {
    const ColorCase& c = GetParam();
    const Color got = COMString::TuColor(c.text);
    // Exact comparison works because every component in the table is a binary fraction that a
    // float stores without loss.
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_EQ(got.a, c.expected.a);
    const auto errors = sink->Errors();
    ASSERT_EQ(static_cast<int>(errors.size()), c.errors) << c.text;
    if (c.errors == 1 && std::string(c.text).size() > 0) {
        // The message quotes the text at the start and repeats it at the end, with the name of the
        // called method between them. Changing the wording in the helper breaks this check and the
        // similar ones for vectors.
        EXPECT_EQ(errors[0], "\"" + std::string(c.text) + "\".TuColor 拆分出现错误 oSelf = " + c.text);
    }
}

// A wrong count still yields a colour: three components leave alpha at 0, five keep the first
// four, and each case reports once. Empty text is the exception and gives zeros with no report.
// Letters before the bracket, as in "RGBA(", are skipped, and a space after a comma does no harm.
INSTANTIATE_TEST_SUITE_P(Table, TuColorCases,
                         ::testing::Values(ColorCase{"(1,0,0,1)", {1, 0, 0, 1}, 0},
                                           ColorCase{"(1,0,0)", {1, 0, 0, 0}, 1},
                                           ColorCase{"", {0, 0, 0, 0}, 0},
                                           ColorCase{"RGBA(1, 0.5,0,1)", {1, 0.5f, 0, 1}, 0},
                                           ColorCase{"(0.25,0.5,0.75,1,9)", {0.25f, 0.5f, 0.75f, 1}, 1}));

TEST_F(DebugSinkTest, TuColorOfAbsentTextIsSilentZero) {
    const Color c = COMString::TuColor(std::nullopt);
    EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f);
    // All entries are checked here, not just errors, so absent text must leave no message of any
    // kind.
    EXPECT_TRUE(sink->entries.empty());
}

TEST_F(DebugSinkTest, TuVector2TakesTheFirstTwoOfThreeAndReportsOnce) {
    const Vector2 v = COMString::TuVector2("(1,2,3)");
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    // The surplus third component is dropped, and the wrong count is reported once for the whole
    // text, not per component.
    ASSERT_EQ(sink->Errors().size(), 1u);
    EXPECT_EQ(sink->Errors()[0], "\"(1,2,3)\".TuVector2 拆分出现错误 oSelf = (1,2,3)");
}

TEST_F(DebugSinkTest, TuVector3AndTuVector4ReadBracketedTexts) {
    // Signs and exponents are accepted inside the brackets, so 3e2 becomes 300.
    const Vector3 v3 = COMString::TuVector3("(1.5,-2,3e2)");
    EXPECT_EQ(v3.x, 1.5f);
    EXPECT_EQ(v3.y, -2.0f);
    EXPECT_EQ(v3.z, 300.0f);
    // The 4 in "Vector4(" belongs to the prefix and isn't read as a component. Two components are
    // present, so x and y are set, the remaining ones stay 0, and the short count is reported.
    const Vector4 v4 = COMString::TuVector4("Vector4(1,2)");
    EXPECT_EQ(v4.x, 1.0f);
    EXPECT_EQ(v4.y, 2.0f);
    EXPECT_EQ(v4.z, 0.0f);
    ASSERT_EQ(sink->Errors().size(), 1u);
    EXPECT_EQ(sink->Errors()[0], "\"Vector4(1,2)\".TuVector4 拆分出现错误 oSelf = Vector4(1,2)");
}

TEST(ComStringSplit, BracketSplitDropsPrefixBracketsAndEmptyParts) {
    // The part " 0.5" keeps its leading space, since splitting doesn't trim. Number parsing
    // therefore has to accept surrounding spaces.
    EXPECT_EQ(COMString::Split("RGBA(1, 0.5,0,1)"), (std::vector<std::string>{"1", " 0.5", "0", "1"}));
    EXPECT_EQ(COMString::Split("(,1,,2,)"), (std::vector<std::string>{"1", "2"}));
    // A "(" in the first position keeps nothing in front of it to drop.
    EXPECT_EQ(COMString::Split("(3,4)"), (std::vector<std::string>{"3", "4"}));
    EXPECT_TRUE(COMString::Split("()").empty());
}

TEST(ComStringSplit, SplitAtEveryCharacterOfTheSeparator) {
    // The separator is a set of characters, not one string: ";," cuts at either a semicolon or a
    // comma. Empty parts between or after separators are dropped, so "b,,c;" yields just b and c.
    EXPECT_EQ(COMString::Split("a;b,,c;", ";,"), (std::vector<std::string>{"a", "b", "c"}));
    // With no separator characters nothing can be cut and the whole text is one part, whereas
    // empty text below gives no part at all.
    EXPECT_EQ(COMString::Split("abc", ""), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(COMString::Split("", ",").empty());
}

// ---- Numbers from text --------------------------------------------------------------------------

struct FloatCase {
    const char* text;
    float expected;
    // True when the text is refused, in which case expected is 0 and one error is reported.
    bool error;
};

// Combines the recording sink with the table rows, as TuColorCases does.
class TuFloatCases : public DebugSinkTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(TuFloatCases, ParsesFloatStyleOnly) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(COMString::TuFloat(c.text), c.expected) << c.text;
    const auto errors = sink->Errors();
    // Exactly one report for a refused text and none for an accepted one. The assertion stops the
    // test before errors[0] could be read from an empty list.
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u) << c.text;
    if (c.error) {
        EXPECT_EQ(errors[0], "\"" + std::string(c.text) + "\".TuFloat 数字形式不正确 " + c.text);
    }
}

// Surrounding spaces, a leading sign, a bare decimal point and an exponent are fine. A comma is
// refused, so "1,5" gives 0 and an error rather than 15 or 1.5. Empty text counts as an error
// here, although TuColor takes it silently.
INSTANTIATE_TEST_SUITE_P(Table, TuFloatCases,
                         ::testing::Values(FloatCase{"1,5", 0.0f, true}, FloatCase{" 2.5e3 ", 2500.0f, false},
                                           FloatCase{"-0.25", -0.25f, false}, FloatCase{"+.5", 0.5f, false},
                                           FloatCase{"1.2.3", 0.0f, true}, FloatCase{"", 0.0f, true},
                                           FloatCase{"abc", 0.0f, true}));

TEST_F(DebugSinkTest, TuDoubleReportsWithItsOwnText) {
    EXPECT_EQ(COMString::TuDouble("0.1"), 0.1);
    EXPECT_EQ(COMString::TuDouble("x1"), 0.0);
    ASSERT_EQ(sink->Errors().size(), 1u);
    // The wording differs from TuFloat's message, so the two can't share one expected text.
    EXPECT_EQ(sink->Errors()[0], "\"x1\".TuDouble Double形式不正确 x1");
}

TEST(ComStringNumbers, TuIntRoundsHalvesToEven) {
    // A half goes to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4, and the negative values
    // mirror this.
    const std::vector<std::pair<const char*, int>> cases = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4},
                                                            {"7", 7},   {"7.49", 7}, {"0.5", 0}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(COMString::TuInt(text), expected) << text;
    // 3e10 is a well-formed number that doesn't fit an int. Overflow throws, unlike malformed text
    // in TuFloat, which is reported and yields 0.
    EXPECT_THROW(COMString::TuInt("3e10"), orvik::NumberOverflowError);
}

// The template argument selects the parser. The integer form rounds as TuInt does, so 4.5 gives 4.
TEST(ComStringNumbers, TuTDispatchesByTypeAndRejectsOthers) {
    EXPECT_EQ(COMString::TuT<double>("1.25"), 1.25);
    EXPECT_EQ(COMString::TuT<std::int32_t>("4.5"), 4);
    EXPECT_EQ(COMString::TuT<Vector4>("(1,2,3,4)").w, 4.0f);
    EXPECT_EQ(COMString::TuT<Color>("(0,0,1,1)").b, 1.0f);
    // A try block is used because the message is compared too. FAIL leaves the test if no
    // exception arrives; float is refused even though a TuFloat exists.
    try {
        COMString::TuT<float>("1.5");
        FAIL() << "TuT<float> must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "\"1.5\".没有处理这种类型");
    }
}

// Uses a plain test and no sink fixture, so reports have nowhere to go. The returned values must
// be the same as with a sink.
TEST(ComStringNumbers, ParseFailuresAreSilentWithoutSink) {
    // Guards the precondition: a sink left installed by another test would make this one prove
    // nothing.
    ASSERT_FALSE(COMDebug::instance);
    EXPECT_EQ(COMString::TuFloat("nope"), 0.0f);
    EXPECT_EQ(COMString::TuVector2("(1)").x, 1.0f);
}

// ---- Other texts --------------------------------------------------------------------------------

TEST(ComStringTexts, GuidStringIsLowerCaseDashedAndFresh) {
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random UUID.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string a = COMString::GuidString();
    const std::string b = COMString::GuidString();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

TEST(ComStringTexts, GuidFormats) {
    COMGuid g;
    // Multiplying by 17 repeats a hex digit: byte 5 is 85, or 0x55, and byte 15 is 255, or 0xff.
    // Each byte can thus be recognised in the text, which shows that they're printed in storage
    // order with no swapping within groups.
    for (std::size_t i = 0; i < 16; ++i) g.bytes[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(COMNumber::TuString(g, "N"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(COMNumber::TuString(g, "D"), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(COMNumber::TuString(g, "B"), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(COMNumber::TuString(g, "P"), "(00112233-4455-6677-8899-aabbccddeeff)");
    EXPECT_EQ(COMNumber::TuString(g, "X"),
              "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}}");
    // An unknown format letter throws; it doesn't fall back to the dashed form.
    EXPECT_THROW(COMNumber::TuString(g, "Q"), std::invalid_argument);
}

TEST(ComStringTexts, Utf8DecodingHonoursTheByteOrderMarkOnlyBeyondThreeBytes) {
    // Five bytes: the three-byte mark is removed and "hi" remains.
    const std::vector<std::uint8_t> withBom = {0xEF, 0xBB, 0xBF, 'h', 'i'};
    EXPECT_EQ(COMString::GetUTF8String(&withBom), std::optional<std::string>("hi"));
    // A buffer holding just the mark isn't longer than three bytes, so the mark stays in the
    // result as text.
    const std::vector<std::uint8_t> onlyBom = {0xEF, 0xBB, 0xBF};
    EXPECT_EQ(COMString::GetUTF8String(&onlyBom), std::optional<std::string>("\xEF\xBB\xBF"));
    // A null buffer gives no value, which callers can tell apart from an empty string.
    EXPECT_EQ(COMString::GetUTF8String(nullptr), std::nullopt);
    // Invalid bytes, an overlong form and a truncated sequence become U+FFFD each.
    const std::vector<std::uint8_t> broken = {'a', 0xFF, 0xC0, 0x80, 'b', 0xE4, 0xB8};
    // Replacement goes byte by byte: 0xFF, 0xC0 and 0x80 give three marks, and the cut-off 0xE4
    // 0xB8 gives two. The literal is split before "b" because a hex escape takes in every
    // following hex digit and would swallow the letter.
    EXPECT_EQ(COMString::GetUTF8String(&broken), std::optional<std::string>(
                                                     "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                                     "b\xEF\xBF\xBD\xEF\xBF\xBD"));
    // Well-formed multi-byte characters must pass through unchanged.
    const std::string chinese = "拆分";
    const std::vector<std::uint8_t> valid(chinese.begin(), chinese.end());
    EXPECT_EQ(COMString::GetUTF8String(&valid), std::optional<std::string>(chinese));
}

TEST(ComStringTexts, GetFileNameReplacesColonsAndSlashes) {
    // Each colon and slash turns into its own underscore, so ":/" becomes two. The dot stays,
    // which preserves the extension.
    EXPECT_EQ(COMString::GetFileName("C:/a/b:c.png"), "C__a_b_c.png");
    EXPECT_EQ(COMString::GetFileName("plain"), "plain");
}

// ---- Number texts -------------------------------------------------------------------------------

TEST(ComNumberText, DefaultFormsAndBrackets) {
    // A float prints with up to seven significant digits, which hides its storage error: 0.1f
    // appears as 0.1 and a third as 0.3333333. The double further down gets fifteen digits.
    EXPECT_EQ(COMVector::TuString(Vector2(0.1f, 2.0f)), "(0.1,2)");
    EXPECT_EQ(COMVector::TuString(Vector2(1.0f / 3.0f, 0.0f)), "(0.3333333,0)");
    EXPECT_EQ(COMVector::TuString(Vector3(1, -2, 3.5f)), "(1,-2,3.5)");
    // Small values switch to exponent form, with at least two exponent digits.
    EXPECT_EQ(COMVector::TuString(Vector4(1e-5f, 0, 0, 1)), "(1E-05,0,0,1)");
    EXPECT_EQ(COMVector::TuString(orvik::Vector2Int(-3, 4)), "(-3,4)");
    EXPECT_EQ(COMColor::TuString(Color(1, 0.5f, 0.25f, 1)), "(1,0.5,0.25,1)");
    EXPECT_EQ(COMNumber::TuString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(COMNumber::TuString(std::int64_t{-9000000000}), "-9000000000");
    // Booleans are written with a capital letter, so the text differs from the C++ and JSON
    // spellings.
    EXPECT_EQ(COMNumber::TuString(true), "True");
    EXPECT_EQ(COMNumber::TuString(false), "False");
}

// A row of the format table. The value is kept as a double, and single asks for a cast to float
// before formatting, which selects the other overload.
struct FormatCase {
    double value;
    bool single;
    const char* format;
    const char* expected;
};

class FormattedNumbers : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormattedNumbers, MatchTheEnUsForms) {
    const FormatCase& c = GetParam();
    // The cast matters for the digits: 0.1 as a float is really 0.100000001490..., so F10 shows
    // 0.1000000015, while G still prints 0.1.
    const std::string got = c.single ? COMNumber::TuString(static_cast<float>(c.value), c.format)
                                     : COMNumber::TuString(c.value, c.format);
    EXPECT_EQ(got, c.expected) << c.value << " with " << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormattedNumbers,
    ::testing::Values(FormatCase{1234.5678, false, "F2", "1234.57"}, FormatCase{0.125, false, "F2", "0.13"},
                      FormatCase{2.675, false, "F2", "2.67"}, FormatCase{-1.5, false, "F0", "-2"},
                      FormatCase{0.5, false, "F0", "1"}, FormatCase{3.0, false, "F", "3.00"},
                      FormatCase{1234567.891, false, "N2", "1,234,567.89"}, FormatCase{999.999, false, "N2", "1,000.00"},
                      FormatCase{1234.5678, false, "E3", "1.235E+003"}, FormatCase{0.0, false, "E2", "0.00E+000"},
                      FormatCase{-0.000123, false, "e1", "-1.2e-004"}, FormatCase{0.1234, false, "P1", "12.3%"},
                      FormatCase{123.456, false, "G4", "123.5"}, FormatCase{0.00001234, false, "G3", "1.23E-05"},
                      FormatCase{123456.0, false, "G3", "1.23E+05"}, FormatCase{0.1, false, "R", "0.1"},
                      FormatCase{1.5, false, "0.00", "1.50"}, FormatCase{0.5, false, "#.##", ".5"},
                      FormatCase{1234.5, false, "#,##0.0", "1,234.5"}, FormatCase{-3.14159, false, "0.###", "-3.142"},
                      FormatCase{0.256, false, "0%", "26%"}, FormatCase{7.0, false, "'x='00", "x=07"},
                      FormatCase{-0.001, false, "0.00", "0.00"}, FormatCase{1.0 / 3.0, true, "F3", "0.333"},
                      FormatCase{0.1, true, "F10", "0.1000000015"}, FormatCase{0.1, true, "G", "0.1"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), false, "F2", "NaN"},
                      FormatCase{-std::numeric_limits<double>::infinity(), false, "N", "-Infinity"},
                      FormatCase{2.5, false, "", "2.5"}));

TEST(ComNumberText, IntegerFormats) {
    EXPECT_EQ(COMNumber::TuString(42, "D5"), "00042");
    // The precision counts digits and not the sign, so -42 is padded to five digits after the
    // minus.
    EXPECT_EQ(COMNumber::TuString(-42, "D5"), "-00042");
    EXPECT_EQ(COMNumber::TuString(255, "X"), "FF");
    EXPECT_EQ(COMNumber::TuString(255, "x4"), "00ff");
    // Hex prints the two's complement at the width of the type: eight digits for int and sixteen
    // for the 64-bit value below. Casting to a wider type before the call would change the text.
    EXPECT_EQ(COMNumber::TuString(-1, "X"), "FFFFFFFF");
    EXPECT_EQ(COMNumber::TuString(std::int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(COMNumber::TuString(1234567, "N0"), "1,234,567");
    EXPECT_EQ(COMNumber::TuString(5, "F1"), "5.0");
    EXPECT_EQ(COMNumber::TuString(12, "000"), "012");
}

TEST(ComNumberText, UnsupportedFormatsThrowNamingTheFormat) {
    // Both formats are valid for integers, so the refusal depends on the value's type and not on
    // the format alone.
    for (const char* format : {"D2", "X"}) EXPECT_THROW(COMNumber::TuString(1.5, format), std::invalid_argument) << format;
    // These are refused even for a double: an unknown letter, sections split by a semicolon, an
    // exponent or a minus inside a pattern, currency, and a precision after R.
    for (const char* format : {"Q", "0.00;(0.00)", "0.0E+0", "0-0", "C2", "R3"}) {
        try {
            COMNumber::TuString(1.5, format);
            ADD_FAILURE() << format << " must be refused";
        } catch (const std::invalid_argument& e) {
            // The message must contain the rejected format, so whoever reads the error can find
            // the faulty text.
            EXPECT_NE(std::string(e.what()).find(format), std::string::npos) << e.what();
        }
    }
}

TEST(ComNumberSingle, TuSingleConvertsTextsNumbersAndBooleans) {
    // Grouping commas are accepted here, in contrast to TuFloat, which refuses a comma.
    EXPECT_EQ(COMNumber::TuSingle("1,234.5"), 1234.5f);
    EXPECT_EQ(COMNumber::TuSingle(std::nullopt), 0.0f);
    EXPECT_EQ(COMNumber::TuSingle(7), 7.0f);
    EXPECT_EQ(COMNumber::TuSingle(true), 1.0f);
    // Malformed text throws, where TuFloat would report it and return 0.
    EXPECT_THROW(COMNumber::TuSingle("1,5x"), orvik::NumberFormatError);
}

// ---- Comparisons --------------------------------------------------------------------------------

TEST(ComNumberCompare, DoublesCompareExactly) {
    // In doubles 0.1 + 0.2 is slightly above 0.3, by about 5.6e-17. The tolerance is smaller than
    // that, so the sum counts as greater and not as equal.
    EXPECT_FALSE(COMNumber::Equals(0.1 + 0.2, 0.3));
    EXPECT_TRUE(COMNumber::Equals(0.25 + 0.5, 0.75));
    EXPECT_TRUE(COMNumber::Greater(0.1 + 0.2, 0.3));
    EXPECT_TRUE(COMNumber::Less(0.3, 0.1 + 0.2));
    EXPECT_TRUE(COMNumber::GreaterEquals(1.0, 1.0));
    EXPECT_TRUE(COMNumber::LessEquals(1.0, 1.0));
    EXPECT_FALSE(COMNumber::Greater(1.0, 1.0));
    // NaN equals nothing, itself included, so Equals can't be used to look for it.
    EXPECT_FALSE(COMNumber::Equals(std::nan(""), std::nan("")));
    // At a difference of exactly the tolerance both checks fail: Equals wants it smaller and
    // Greater wants it larger. Code that assumes one of the two must hold would go wrong at this
    // point.
    const double tiny = COMNumber::DoubleEpsilon;
    EXPECT_FALSE(COMNumber::Equals(0.0, tiny));
    EXPECT_FALSE(COMNumber::Greater(tiny, 0.0)) << "a difference equal to the tolerance is not greater";
}

struct AccurateCase {
    float a, b;
    // Number of decimal places kept before the comparison.
    int accurate;
    bool equals, greater, less;
};

class AccurateCompare : public ::testing::TestWithParam<AccurateCase> {};

TEST_P(AccurateCompare, ScalesRoundsHalvesToEvenAndCompares) {
    const AccurateCase& c = GetParam();
    EXPECT_EQ(COMNumber::Equals(c.a, c.b, c.accurate), c.equals);
    EXPECT_EQ(COMNumber::Greater(c.a, c.b, c.accurate), c.greater);
    EXPECT_EQ(COMNumber::Less(c.a, c.b, c.accurate), c.less);
    // The inclusive forms need no columns of their own, since they must agree with the strict
    // result or equality.
    EXPECT_EQ(COMNumber::GreaterEquals(c.a, c.b, c.accurate), c.greater || c.equals);
    EXPECT_EQ(COMNumber::LessEquals(c.a, c.b, c.accurate), c.less || c.equals);
}

// With two places, 1.004 scales to 100.4 and rounds to 100, equal to 1.0, while 1.006 rounds to
// 101 and is greater. With one place, -1.25 scales to -12.5 and goes to the even -12, which
// matches -1.2.
INSTANTIATE_TEST_SUITE_P(Table, AccurateCompare,
                         ::testing::Values(AccurateCase{1.004f, 1.0f, 2, true, false, false},
                                           AccurateCase{1.006f, 1.0f, 2, false, true, false},
                                           AccurateCase{0.5f, 1.5f, 0, false, false, true},  // 0 vs 2
                                           AccurateCase{2.5f, 2.0f, 0, true, false, false},  // 2 vs 2
                                           AccurateCase{-1.25f, -1.2f, 1, true, false, false}));

TEST(ComNumberCompare, AccurateComparisonsOverflowLoudly) {
    // 3e9 exceeds the largest int, 2147483647, even with no scaling. In the next check, ten places
    // would scale 1 to 10000000000, so equal inputs throw as well; NaN has no integer form.
    EXPECT_THROW(COMNumber::Equals(3e9f, 0.0f, 0), orvik::NumberOverflowError);
    EXPECT_THROW(COMNumber::Equals(1.0f, 1.0f, 10), orvik::NumberOverflowError);
    EXPECT_THROW(COMNumber::Equals(std::nanf(""), 1.0f, 2), orvik::NumberOverflowError);
}

TEST(ComNumberCompare, VectorsCompareComponentWise) {
    EXPECT_TRUE(COMNumber::Equals(Vector3(1, 2, 3), Vector3(1, 2, 3)));
    // The two z values differ by a couple of float steps near 3, and that is enough to make the
    // vectors unequal.
    EXPECT_FALSE(COMNumber::Equals(Vector3(1, 2, 3), Vector3(1, 2, 3.0000005f)));
    EXPECT_TRUE(COMNumber::Greater(Vector2(2, 3), Vector2(1, 2)));
    // Greater holds only if every component is greater. Here y ties, so the result is false, and a
    // false Greater doesn't imply less or equal.
    EXPECT_FALSE(COMNumber::Greater(Vector2(2, 2), Vector2(1, 2)));
    EXPECT_TRUE(COMNumber::Greater(Vector4(1, 1, 1, 1), Vector4(0, 0, 0, 0)));
    EXPECT_FALSE(COMNumber::Greater(Vector4(1, 1, 1, 0), Vector4(0, 0, 0, 0)));
    // Negative zero counts as zero, but 1e-30 below doesn't, so tiny leftovers of a calculation
    // aren't treated as zero.
    EXPECT_TRUE(COMNumber::EqualsToZero(Vector4(0, -0.0f, 0, 0)));
    EXPECT_FALSE(COMNumber::EqualsToZero(Vector2(0, 1e-30f)));
}

TEST(ComNumberLerp, BothForms) {
    EXPECT_EQ(COMNumber::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    // There is no clamping: 2 + (4 - 2) * 1.5 = 5, beyond the end value.
    EXPECT_EQ(COMNumber::Lerp(2.0f, 4.0f, 1.5f), 5.0f);
    // The output range comes first, then the input range, then the value: (15 - 10) / (20 - 10) =
    // 0.5, and half of 0 to 100 is 50.
    EXPECT_EQ(COMNumber::Lerp(0.0f, 100.0f, 10.0f, 20.0f, 15.0f), 50.0f);
    // An input range of zero length divides 0 by 0 and yields NaN. COMMath::ValueLerp returns the
    // start of the output range instead, so the two can't be swapped freely.
    EXPECT_TRUE(std::isnan(COMNumber::Lerp(0.0f, 100.0f, 10.0f, 10.0f, 10.0f)));
}

// ---- COMMath ------------------------------------------------------------------------------------

TEST(ComMath, ValueLerpAndSmoothStepTable) {
    // The value comes first, then the input range, then the output range. An input range of zero
    // length gives the output start, 7, whatever the value is.
    EXPECT_EQ(COMMath::ValueLerp(5.0f, 0.0f, 0.0f, 7.0f, 9.0f), 7.0f);
    EXPECT_EQ(COMMath::ValueLerp(5.0, 0.0, 10.0, 0.0, 1.0), 0.5);
    EXPECT_EQ(COMMath::ValueLerp(15.0f, 0.0f, 10.0f, 0.0f, 1.0f), 1.5f) << "no clamping";
    EXPECT_EQ(COMMath::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    // Swapping the first two arguments mirrors the curve. The plain step at 0.25 is 0.25 * 0.25 *
    // (3 - 0.5) = 0.15625, and 1 - 0.15625 = 0.84375.
    EXPECT_EQ(COMMath::SmoothStep(1.0f, 0.0f, 0.25f), 0.84375f);
    EXPECT_EQ(COMMath::SmoothStep(0.0f, 1.0f, -3.0f), 0.0f);
    EXPECT_EQ(COMMath::SmoothStep(0.0f, 1.0f, 3.0f), 1.0f);
    // Two segments: up to endA0 the A range, beyond it the B range.
    EXPECT_EQ(COMMath::ValueLerp(0.5f, 0.0f, 1.0f, 0.0f, 10.0f, 1.0f, 2.0f, 10.0f, 20.0f), 5.0f);
    EXPECT_EQ(COMMath::ValueLerp(1.0f, 0.0f, 1.0f, 0.0f, 10.0f, 1.0f, 2.0f, 10.0f, 20.0f), 10.0f);
    // Halfway through the second segment, 1 to 2, gives the middle of 10 to 20.
    EXPECT_EQ(COMMath::ValueLerp(1.5f, 0.0f, 1.0f, 0.0f, 10.0f, 1.0f, 2.0f, 10.0f, 20.0f), 15.0f);
}

TEST(ComMath, VectorValueLerpDividesComponentWise) {
    // Components are mapped independently: x is 1/2 of 0 to 10, or 5, and y is 5/10 of 0 to 100,
    // or 50. The ranges of z and w have zero length, and both fall back to the output start, even
    // though w's value of 9 lies away from its range.
    const Vector4 r = COMMath::ValueLerp(Vector4(1, 5, 3, 9), Vector4(0, 0, 3, 0), Vector4(2, 10, 3, 0),
                                         Vector4(0, 0, 7, 7), Vector4(10, 100, 8, 8));
    EXPECT_EQ(r.x, 5.0f);
    EXPECT_EQ(r.y, 50.0f);
    EXPECT_EQ(r.z, 7.0f) << "a zero range component gives t = 0";
    EXPECT_EQ(r.w, 7.0f);
    const Vector4 same = COMMath::ValueLerp(Vector4(5, 5, 5, 5), Vector4(1, 1, 1, 1), Vector4(1, 1, 1, 1),
                                            Vector4(3, 4, 5, 6), Vector4(9, 9, 9, 9));
    EXPECT_EQ(same.x, 3.0f);
    EXPECT_EQ(same.w, 6.0f);
}

TEST(ComMath, RoundingTable) {
    // Halves go to the even integer, so 1.5 and 2.5 both become 2, and -0.5 becomes 0.
    const std::vector<std::pair<float, int>> round = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}};
    for (const auto& [v, e] : round) EXPECT_EQ(COMMath::RoundToInt(v), e) << v;
    // Floor goes down and ceiling goes up for negatives too; neither cuts towards zero.
    EXPECT_EQ(COMMath::FloorToInt(-1.5f), -2);
    EXPECT_EQ(COMMath::CeilToInt(-1.5f), -1);
    EXPECT_EQ(COMMath::CeilToInt(1.0000001), 2);
    // Values outside int and NaN throw, so a caller never receives a wrapped number.
    EXPECT_THROW(COMMath::FloorToInt(3e9f), orvik::NumberOverflowError);
    EXPECT_THROW(COMMath::CeilToInt(std::nan("")), orvik::NumberOverflowError);
    // The argument order isn't that of ValueLerp: input and output ends are interleaved, with 4 as
    // the input end and 10 as the output end, so 1/4 of 10 is 2.5. ValueLerp given the same five
    // numbers would see an empty input range and return 4.
    EXPECT_EQ(COMMath::IntValueLerp(1.0f, 0.0f, 0.0f, 4.0f, 10.0f), 2);   // 2.5 -> 2
    EXPECT_EQ(COMMath::IntValueLerp(3.0f, 0.0f, 0.0f, 4.0f, 10.0f), 8);   // 7.5 -> 8
    // The interval includes its start and excludes its end, so adjacent intervals never both claim
    // a moment.
    EXPECT_TRUE(COMMath::IsMiddleTime(3, 3, 5));
    EXPECT_FALSE(COMMath::IsMiddleTime(5, 3, 5));
    EXPECT_TRUE(COMMath::IsMoreThanTime(6, 5));
    // The comparison is strict: reaching the limit isn't yet more than it.
    EXPECT_FALSE(COMMath::IsMoreThanTime(5, 5));
}

TEST(ComVector, DivisionGivesZeroForZeroDivisors) {
    // 2/0 and 4/0 give 0 rather than infinity, so the result stays finite for zero divisors, while
    // the other components divide as usual.
    const Vector4 d = COMVector::Division(Vector4(1, 2, 3, 4), Vector4(2, 0, 3, 0));
    EXPECT_EQ(d.x, 0.5f);
    EXPECT_EQ(d.y, 0.0f);
    EXPECT_EQ(d.z, 1.0f);
    EXPECT_EQ(d.w, 0.0f);
    const Vector4 m = COMVector::Multiplication(Vector4(1, 2, 3, 4), Vector4(2, 0, -1, 0.5f));
    EXPECT_EQ(m.x, 2.0f);
    EXPECT_EQ(m.y, 0.0f);
    EXPECT_EQ(m.z, -3.0f);
    EXPECT_EQ(m.w, 2.0f);
}

// An enumeration names its values through ToString.
enum class Mode { Fast, Precise };
// Must stay in the same namespace as Mode, so that argument-dependent lookup can find it from the
// COMNumber::TuString template.
std::string ToString(Mode m) { return m == Mode::Fast ? "Fast" : "Precise"; }

TEST(ComNumberText, EnumerationsUseTheirNames) { EXPECT_EQ(COMNumber::TuString(Mode::Precise), "Precise"); }

}  // namespace
}  // namespace value_helpers_test
