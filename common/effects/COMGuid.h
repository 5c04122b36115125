#pragma once
// COMGuid: a 128-bit globally unique identifier, stored in the order of its text form
// (the 16 bytes are the 32 hexadecimal digits read left to right).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct COMGuid {
    std::array<std::uint8_t, 16> bytes{};

    // A new random identifier (version 4, variant 1) from a per-thread generator seeded by the
    // system's random device.
    static COMGuid NewGuid();

    // The text in one of the formats
    //   "N"  32 digits                                  00000000000000000000000000000000
    //   "D"  32 digits in groups 8-4-4-4-12 with "-"   00000000-0000-0000-0000-000000000000
    //   "B"  "D" in braces, "P" "D" in parentheses
    //   "X"  {0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}
    // in lower case; the empty format is "D". Any other format throws std::invalid_argument.
    std::string ToString(std::string_view format = "D") const;

    friend bool operator==(const COMGuid&, const COMGuid&) = default;
};
