/*
 * Creates random identifiers and prints them as text. NewGuid fills the 16 bytes and then
 * overwrites the few bits that mark the kind of identifier. ToString walks the same bytes from
 * first to last, so every format shows the same digits and differs only in punctuation.
 */
#include "common/effects/COMGuid.h"

#include <random>
#include <stdexcept>

namespace {
constexpr char kHex[] = "0123456789abcdef";

// Writes the high half of each byte first and keeps leading zeros, so 0x0B becomes "0b" and the
// output is exactly twice count characters.
void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
}
}  // namespace

COMGuid COMGuid::NewGuid() {
    // Seeded once, on a thread's first call; later calls on that thread continue the sequence
    // without needing a lock.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    COMGuid guid;
    for (std::size_t i = 0; i < 16; i += 8) {
        const std::uint64_t word = generator();
        // Shifting takes the lowest byte first, so the result does not depend on the machine's
        // byte order.
        for (std::size_t b = 0; b < 8; ++b) guid.bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    // Only the high half changes: 0xAB becomes 0x4B, so the third group of the "D" form starts
    // with 4. The line below keeps six bits, making the fourth group start with 8, 9, a or b.
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // variant 1
    return guid;
}

std::string COMGuid::ToString(std::string_view format) const {
    // A format longer than one character becomes the null character, which no case matches, so
    // "DD" ends in the throw.
    const char f = format.empty() ? 'D' : (format.size() == 1 ? format[0] : '\0');
    std::string out;
    const auto dashed = [&] {
        AppendHex(out, bytes.data(), 4);
        out.push_back('-');
        AppendHex(out, bytes.data() + 4, 2);
        out.push_back('-');
        AppendHex(out, bytes.data() + 6, 2);
        out.push_back('-');
        AppendHex(out, bytes.data() + 8, 2);
        out.push_back('-');
        AppendHex(out, bytes.data() + 10, 6);
    };
    switch (f) {
        case 'N':
        case 'n':
            AppendHex(out, bytes.data(), 16);
            return out;
        case 'D':
        case 'd':
            dashed();
            return out;
        case 'B':
        case 'b':
            out.push_back('{');
            dashed();
            out.push_back('}');
            return out;
        case 'P':
        case 'p':
            out.push_back('(');
            dashed();
            out.push_back(')');
            return out;
        case 'X':
        case 'x':
            out = "{0x";
            AppendHex(out, bytes.data(), 4);
            out += ",0x";
            AppendHex(out, bytes.data() + 4, 2);
            out += ",0x";
            AppendHex(out, bytes.data() + 6, 2);
            out += ",{";
            // The last eight bytes are written singly, with a comma before each one except the
            // first.
            for (std::size_t i = 8; i < 16; ++i) {
                if (i > 8) out.push_back(',');
                out += "0x";
                AppendHex(out, bytes.data() + i, 1);
            }
            out += "}}";
            return out;
        default:
            throw std::invalid_argument("COMGuid::ToString: unknown format \"" + std::string(format) +
                                        "\" (expected N, D, B, P or X)");
    }
}
