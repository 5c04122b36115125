/*
 * Pins the exact text that FormatNumber returns for a value and a format made of a letter and an
 * optional precision.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/numerics/NumberFormat.h"

namespace number_format_test {
namespace {

using LinearAlgebra::FormatNumber;

TEST(NumberFormat, StandardFormats) {
    struct Case { double value; const char* format; const char* text; };
    // Without a precision, F and N use 2 decimals and E uses 6. The case of the letter carries
    // over to the exponent mark, and E writes three exponent digits where G writes two. Rounding
    // -999.5 carries into a new group, hence -1,000.
    const std::vector<Case> cases = {
        {0.8, "F6", "0.800000"},
        {-1.0 / 3.0, "F6", "-0.333333"},
        {2.5, "F0", "2"},            // correctly rounded: 2.5 is exact, ties to even
        {0.125, "F2", "0.12"},
        {1234.5, "F", "1234.50"},
        {1234567.891, "N2", "1,234,567.89"},
        {-999.5, "N0", "-1,000"},
        {12.0, "N", "12.00"},
        {1234.5, "E2", "1.23E+003"},
        {-0.000123, "e3", "-1.230e-004"},
        {1e300, "E", "1.000000E+300"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "G", "0.3333333333333333"},
        {1.0 / 3.0, "G4", "0.3333"},
        {1e20, "g3", "1e+20"},
        {0.30000000000000004, "R", "0.30000000000000004"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NumberFormat, NonFiniteAndErrors) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "F6"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "E2"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "N"), "-Infinity");
    // Rejected are unknown letters, a three-digit precision, a precision that is not a number, and
    // printf syntax.
    for (const char* bad : {"X", "D2", "F123", "Fx", "%f"}) EXPECT_THROW(FormatNumber(1.0, bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace number_format_test
