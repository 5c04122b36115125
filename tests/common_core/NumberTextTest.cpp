/*
 * Pins down how texts become numbers and numbers become texts: which inputs parse, which throw
 * NumberFormatError or NumberOverflowError, which exact characters each formatter writes, and how
 * ties round. The table-driven tests walk a list of rows under a SCOPED_TRACE, so a failure names
 * the row that caused it. Two of the formatting tests also feed the written text back through the
 * parser and demand the same value. The last test repeats a sample of both directions under a
 * German process locale, which its fixture installs and restores.
 */
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

namespace number_text_test {

namespace nt = orvik::NumberText;
using orvik::NumberFormatError;
using orvik::NumberOverflowError;

namespace {

struct DoubleCase {
    const char* text;
    double expected;
};

TEST(NumberTextParse, DoubleAcceptedForms) {
    const DoubleCase cases[] = {
        {"2.5", 2.5},        {" 2.5 ", 2.5},      {"\t-2.5\n", -2.5}, {"+7", 7.0},
        {".5", 0.5},         {"5.", 5.0},         {"1e3", 1000.0},    {"1E+3", 1000.0},
        {"2.5e-3", 0.0025},  {"1,234.5", 1234.5}, {"1,2", 12.0},      {"1,", 1.0},
        {"-0", -0.0},        {"0.1", 0.1},        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},      {"1e-400", 0.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double v = nt::ParseDouble(c.text);
        EXPECT_EQ(v, c.expected);
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is compared on its own; only
        // this line makes the "-0" row demand a negative zero.
        EXPECT_EQ(std::signbit(v), std::signbit(c.expected));
    }
    // NaN is unequal even to itself, so these texts cannot be rows of the table above.
    EXPECT_TRUE(std::isnan(nt::ParseDouble("NaN")));
    EXPECT_TRUE(std::isnan(nt::ParseDouble(" nan ")));
}

TEST(NumberTextParse, DoubleRejectedForms) {
    // Several rows sit right next to accepted forms: "5." and ".5" parse but "." has no digit at
    // all, "1," parses but ",5" has a separator before the first digit, and "1e" and "1e+" lack
    // the exponent digits that "1E+3" has.
    const char* bad[] = {"", "   ", "abc", ".", "-", "1.2.3", "1e", "1e+", "(1)", ",5", "1 2", "0x10", "2.5f", "--1", "+-1"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nt::ParseDouble(text), NumberFormatError);
        // The Try form must refuse exactly the same texts, but with an empty optional instead of
        // an exception.
        EXPECT_FALSE(nt::TryParseDouble(text).has_value());
    }
    // "," is a group separator only when thousands are allowed: "1,5" is fifteen, never 1.5.
    EXPECT_EQ(nt::ParseDouble("1,5"), 15.0);
    EXPECT_THROW(nt::ParseDouble("1,5", false), NumberFormatError);
}

TEST(NumberTextParse, FormatErrorQuotesTheText) {
    try {
        nt::ParseDouble("abc");
        // Reached only when the parse returned normally; without it the test would pass with
        // nothing checked.
        FAIL() << "expected a format failure";
    } catch (const NumberFormatError& e) {
        // The search includes the quotation marks, so the message must quote the offending text
        // and not merely contain it.
        EXPECT_NE(std::string(e.what()).find("\"abc\""), std::string::npos) << e.what();
    }
}

TEST(NumberTextParse, SingleIsRoundedOnceFromTheText) {
    // 16777217 lies half-way between two singles; direct rounding goes to the even 16777216,
    // and 0.1 must be the single nearest to one tenth.
    EXPECT_EQ(nt::ParseSingle("16777217"), 16777216.0f);
    EXPECT_EQ(nt::ParseSingle("0.1"), 0.1f);
    // 1e39 is above the largest finite single, about 3.4e38. Floating-point parsing answers this
    // with infinity, whereas the integer parsers throw NumberOverflowError.
    EXPECT_EQ(nt::ParseSingle("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_THROW(nt::ParseSingle("1,5", false), NumberFormatError);
}

struct IntCase {
    const char* text;
    std::int64_t expected;
};

TEST(NumberTextParse, Int32) {
    const IntCase ok[] = {{"0", 0}, {" 42 ", 42}, {"+17", 17}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"007", 7}};
    for (const auto& c : ok) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nt::ParseInt32(c.text), c.expected);
    }
    // "1,000", "1e3" and "3.5" are good input for ParseDouble but not here: an integer text is an
    // optional sign and digits, with white space allowed only around it.
    for (const char* text : {"", "3.5", "1e3", "1,000", "abc", "-", "+-1", "1 2", "0x1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nt::ParseInt32(text), NumberFormatError);
    }
    // These are well-formed integers whose value does not fit, hence the other exception type. The
    // first two miss the range by one on either side; the twenty-digit text does not even fit in
    // 64 bits, so a parser that goes through a wider integer has to catch that overflow too.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nt::ParseInt32(text), NumberOverflowError);
    }
}

TEST(NumberTextParse, Int64) {
    EXPECT_EQ(nt::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(nt::ParseInt64(" 9223372036854775807 "), INT64_MAX);
    // This is 2 to the power 32, which would turn into 0 if the value passed through 32 bits on
    // the way.
    EXPECT_EQ(nt::ParseInt64("4294967296"), 4294967296LL);
    EXPECT_THROW(nt::ParseInt64("9223372036854775808"), NumberOverflowError);
    // A decimal point is a format error even when the value is whole.
    EXPECT_THROW(nt::ParseInt64("2.0"), NumberFormatError);
}

struct FormatCase {
    double value;
    const char* expected;
};

TEST(NumberTextFormat, DoubleWithPoint) {
    // The rows mark the edges of the plain form: 0.0001 is plain but 1e-5 is not, and the 15-digit
    // 123456789012345 is plain but 1e15 is not. A whole value gets ".0" in plain form, while the
    // exponent form adds none, as in "1E+15".
    const FormatCase cases[] = {
        {2.0, "2.0"},      {0.0, "0.0"},       {-3.0, "-3.0"},       {0.5, "0.5"},
        {0.1, "0.1"},      {1.0 / 3.0, "0.3333333333333333"},       {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},   {1e-5, "1E-05"},    {0.0001, "0.0001"},   {-2.5e-7, "-2.5E-07"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nt::FormatDoubleWithPoint(c.value), c.expected);
        // Every finite text reads back to the same double.
        EXPECT_EQ(nt::ParseDouble(nt::FormatDoubleWithPoint(c.value)), c.value);
    }
    EXPECT_EQ(nt::FormatDoubleWithPoint(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(nt::FormatDoubleWithPoint(-std::numeric_limits<double>::infinity()), "-Infinity");
}

struct SingleCase {
    float value;
    const char* expected;
};

TEST(NumberTextFormat, SinglePlain) {
    // This form never switches to an exponent, as 1e-7 and 1e10 show. One third needs eight digits
    // here to read back as the same single; the general form tested below stops at seven.
    const SingleCase cases[] = {
        {2.0f, "2"},          {0.0f, "0"},           {-1.5f, "-1.5"},    {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"}, {1e-7f, "0.0000001"}, {16777216.0f, "16777216"}, {1e10f, "10000000000"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nt::FormatSinglePlain(c.value), c.expected);
        EXPECT_EQ(nt::ParseSingle(nt::FormatSinglePlain(c.value)), c.value);
    }
}

TEST(NumberTextFormat, ShortestSingleUsesExponentFromSevenDigits) {
    // Seven digits before the point are still written out; 1e7 has eight and takes the exponent.
    EXPECT_EQ(nt::FormatShortest(1234567.0f), "1234567");
    EXPECT_EQ(nt::FormatShortest(1e7f), "1E+07");
    EXPECT_EQ(nt::FormatShortest(0.1f), "0.1");
    EXPECT_EQ(nt::FormatShortest(1e-6f), "1E-06");
}

TEST(NumberTextFormat, GeneralForms) {
    const FormatCase singles[] = {
        {1.0f / 3.0f, "0.3333333"}, {0.1f, "0.1"},     {2.0f, "2"},         {1e-5f, "1E-05"},
        {1234567.0f, "1234567"},    {12345678.0f, "1.234568E+07"}, {9999999.5f, "1E+07"},
        {-0.25f, "-0.25"},          {100.0f, "100"},
    };
    for (const auto& c : singles) {
        SCOPED_TRACE(c.expected);
        // The cast matters for 9999999.5: singles of that size are 1 apart, so it is a tie between
        // 9999999 and the even 10000000, becomes 10000000, and is written "1E+07".
        EXPECT_EQ(nt::FormatSingleGeneral(static_cast<float>(c.value)), c.expected);
    }
    // Doubles get 15 significant digits here: 0.1 + 0.2 is really 0.30000000000000004 and comes
    // out as "0.3". Digits can be lost, so there is no read-back check as there is for
    // FormatDoubleWithPoint.
    const FormatCase doubles[] = {
        {0.1 + 0.2, "0.3"}, {1.0 / 3.0, "0.333333333333333"}, {1e-5, "1E-05"}, {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"}, {2.0, "2"},
    };
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nt::FormatDoubleGeneral(c.value), c.expected);
    }
    // The second argument counts significant digits, not decimals: two digits of 2.345 are "2.3".
    EXPECT_EQ(nt::FormatGeneral(2.345, 2), "2.3");
    // The smallest 64-bit value is built by subtraction because 9223372036854775808 does not fit
    // in a long long before the minus is applied.
    EXPECT_EQ(nt::FormatInteger(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(NumberTextRound, TiesGoToEven) {
    // The rows at 2.4999999999999996 and 2.5000000000000004 are the doubles next to 2.5, so only
    // an exact tie may use the even rule. 4503599627370497 is 2^52 + 1, where doubles are 1 apart;
    // adding 0.5 and taking the floor would give 4503599627370498 instead of leaving it alone.
    struct {
        double value;
        double expected;
    } cases[] = {
        {2.5, 2.0},   {3.5, 4.0},   {-2.5, -2.0}, {-3.5, -4.0}, {0.5, 0.0}, {1.5, 2.0},
        {2.4999999999999996, 2.0},  {2.5000000000000004, 3.0},  {-0.4, -0.0}, {7.0, 7.0},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nt::RoundHalfToEven(c.value), c.expected);
    }
    EXPECT_TRUE(std::isnan(nt::RoundHalfToEven(std::nan(""))));
    EXPECT_EQ(nt::RoundToInt32(-2.5), -2);
    EXPECT_EQ(nt::RoundToInt32(127.5), 128);
    EXPECT_EQ(nt::RoundToInt32(2147483647.4), INT32_MAX);
    // The range applies to the rounded value: 2147483647.4 rounds down to INT32_MAX and fits,
    // while 2147483647.5 is a tie that goes to the even 2147483648 and does not.
    EXPECT_THROW(nt::RoundToInt32(2147483647.5), NumberOverflowError);
    EXPECT_THROW(nt::RoundToInt32(std::nan("")), NumberOverflowError);
}

TEST(NumberTextRound, ToDecimals) {
    // 0.125 and 0.375 are exact in binary, so both are true ties at two decimals: 12.5 goes to 12
    // and 37.5 to 38.
    EXPECT_EQ(nt::RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(nt::RoundHalfToEven(0.375, 2), 0.38);
    EXPECT_EQ(nt::RoundHalfToEven(1.23456, 3), 1.235);
    EXPECT_EQ(nt::RoundHalfToEven(2.5, 0), 2.0);
    // Doubles of this size have no fractional part, so rounding to decimals must return the value
    // unchanged.
    EXPECT_EQ(nt::RoundHalfToEven(1e17 + 0.0, 2), 1e17);
    EXPECT_THROW(nt::RoundHalfToEven(1.0, 16), std::out_of_range);
    EXPECT_THROW(nt::RoundHalfToEven(1.0, -1), std::out_of_range);
}

// A process whose C and C++ locales use a decimal comma must read and write the same texts.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null name only queries the locale. The text is copied because later setlocale calls
        // may overwrite the returned buffer.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        // Systems spell this locale differently; a name that is not installed returns null and
        // changes nothing, so the first accepted name wins.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = name;
                break;
            }
        }
        // Skipping here leaves SetUp and keeps the test body from running, but TearDown still
        // runs, with active_ empty.
        if (active_.empty()) GTEST_SKIP() << "no German locale installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
        savedCpp_ = std::locale::global(std::locale(active_));
    }
    void TearDown() override {
        if (!active_.empty()) std::locale::global(savedCpp_);
        // The C locale is restored last because std::locale::global also sets it when given a
        // named locale, so the saved text must have the final word.
        std::setlocale(LC_ALL, savedC_.c_str());
    }
    std::string savedC_;
    std::string active_;
    std::locale savedCpp_;
};

TEST_F(GermanLocale, ParsingAndWritingIgnoreTheProcessLocale) {
    // Sanity: the locale really uses a decimal comma, so a locale-aware routine would differ.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(nt::ParseDouble("2.5"), 2.5);
    EXPECT_EQ(nt::ParseSingle("-0.125"), -0.125f);
    EXPECT_EQ(nt::ParseDouble("1,234.5"), 1234.5);
    // A routine that followed the locale would read this as 2.5; it must stay a format error.
    EXPECT_THROW(nt::ParseDouble("2,5", false), NumberFormatError);
    EXPECT_EQ(nt::FormatDoubleWithPoint(2.5), "2.5");
    EXPECT_EQ(nt::FormatDoubleWithPoint(1234567.0), "1234567.0");
    EXPECT_EQ(nt::FormatSinglePlain(0.75f), "0.75");
    EXPECT_EQ(nt::FormatSingleGeneral(1.0f / 3.0f), "0.3333333");
    EXPECT_EQ(nt::FormatInteger(1234567), "1234567");
}

}  // namespace
}  // namespace number_text_test
