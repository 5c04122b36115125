/*
 * Checks the path from cube text to lookup texture, PNG file and native callback. ParseCube turns
 * text into a size, an order flag and entries; MapToLut sends the identity colours through that
 * lattice; ConvertCube64 goes from a file path to a texture and answers bad input with null where
 * MapToLut throws. Most expectations compare with the identity image, because an identity lattice
 * has to reproduce it. Colours are stored bottom row first while the PNG is top row first, so
 * pixel checks go through LutAt. The callback test depends on no host being installed when it
 * starts, which the fixture's TearDown ensures.
 */
#include "curves/colour/CubeFileHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/ScratchFolder.h"

namespace cube_file_test {
namespace {

using orvik::Color;
using ZRCoreRender::Curve::CubeFileHelper;
namespace fs = std::filesystem;

// The pixel coordinates written out below rely on this being 512: 8 by 8 tiles of 64 by 64 pixels,
// one tile for each blue level.
constexpr int kLut = CubeFileHelper::kLutSize;

// Pixel (x, yFromTop) of the lookup image as its PNG shows it.
const Color& LutAt(const std::vector<Color>& lut, int x, int yFromTop) {
    // The top row is stored last: yFromTop 0 is row 511 and starts at index 511 * 512 = 261632.
    // The result refers into `lut`, so do not pass a temporary vector.
    return lut[static_cast<size_t>(kLut - 1 - yFromTop) * kLut + static_cast<size_t>(x)];
}

// An identity lattice of size n in cube order (red fastest), written with `scale` (1 or 1023).
std::string IdentityCube(int n, const std::string& header, double scale = 1.0, bool meshOrder = false) {
    // n must be at least 2, because the values are divided by n - 1. The header is written as it
    // stands and has to bring its own final newline.
    std::ostringstream out;
    out << header;
    for (int c = 0; c < n; ++c)
        for (int b = 0; b < n; ++b)
            for (int a = 0; a < n; ++a) {
                // `a` runs fastest. In cube order it is red; in mesh order it is blue and red runs
                // slowest.
                const int r = meshOrder ? c : a, bl = meshOrder ? a : c;
                // The stream writes six significant digits, so 1 / 31 becomes 0.0322581. The
                // larger lattices are therefore compared with tolerance 1e-5, not 1e-6.
                out << (r * scale / (n - 1)) << " " << (b * scale / (n - 1)) << " " << (bl * scale / (n - 1)) << "\n";
            }
    return out.str();
}

class CubeFiles : public ::testing::Test {
protected:
    // Removes the host that the callback test installs, so that no other test runs with it.
    void TearDown() override { orvik::host::HostEnvironment::Reset(); }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    orvik::testing_support::ScratchFolder scratch_{"cube"};
    const fs::path& dir_ = scratch_.path();
};

void ExpectIdentity(const std::vector<Color>& lut, float tolerance) {
    const auto& id = CubeFileHelper::IdentityColors();
    ASSERT_EQ(lut.size(), id.size());
    for (size_t i = 0; i < lut.size(); ++i) {
        // ASSERT stops at the first wrong texel; a broken mapping would otherwise report up to
        // 262144 of them.
        ASSERT_NEAR(lut[i].r, id[i].r, tolerance) << "texel " << i;
        ASSERT_NEAR(lut[i].g, id[i].g, tolerance) << "texel " << i;
        ASSERT_NEAR(lut[i].b, id[i].b, tolerance) << "texel " << i;
        ASSERT_EQ(lut[i].a, 1.0f);
    }
}

TEST_F(CubeFiles, IdentityImageLayout) {
    const auto& id = CubeFileHelper::IdentityColors();
    ASSERT_EQ(id.size(), static_cast<size_t>(kLut * kLut));
    struct Case {
        int x, yFromTop;
        float r, g, b;
    };
    // Red and green run over 0 to 63 inside a tile, and blue is the tile number, row * 8 + column.
    // Pixel (64 * 3 + 10, 64 * 2 + 20) lies in tile 2 * 8 + 3 = 19, giving (10, 20, 19) / 63.
    const Case cases[] = {
        {0, 0, 0, 0, 0},            {63, 0, 1, 0, 0},           {0, 63, 0, 1, 0},
        {64, 0, 0, 0, 1.0f / 63},   {511, 511, 1, 1, 1},        {64 * 3 + 10, 64 * 2 + 20, 10.0f / 63, 20.0f / 63, 19.0f / 63},
        {511, 0, 1, 0, 7.0f / 63},  {0, 448, 0, 0, 56.0f / 63},
    };
    for (const Case& c : cases) {
        const Color& p = LutAt(id, c.x, c.yFromTop);
        EXPECT_NEAR(p.r, c.r, 1e-6) << c.x << "," << c.yFromTop;
        EXPECT_NEAR(p.g, c.g, 1e-6) << c.x << "," << c.yFromTop;
        EXPECT_NEAR(p.b, c.b, 1e-6) << c.x << "," << c.yFromTop;
        EXPECT_EQ(p.a, 1.0f);
    }
}

TEST_F(CubeFiles, IdentityTwoByTwoByTwoReproducesTheIdentity) {
    const std::string text = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    const auto cube = CubeFileHelper::ParseCube(text);
    EXPECT_EQ(cube.size, 2);
    EXPECT_FALSE(cube.meshOrder);
    ASSERT_EQ(cube.entries.size(), 8u);
    ExpectIdentity(CubeFileHelper::MapToLut(cube), 1e-6f);

    auto tex = CubeFileHelper::ConvertCube64(Write("id2.cube", text));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "CubeToLut64");
    EXPECT_EQ(tex->width(), kLut);
    EXPECT_EQ(tex->height(), kLut);
    EXPECT_EQ(tex->filterMode(), orvik::gpu::FilterMode::Bilinear);
    // The expected bytes go through SetPixels as well, so both sides are rounded to 8 bits in the
    // same way and can be compared exactly.
    auto reference = orvik::gpu::Texture2D::Create(kLut, kLut);
    reference->SetPixels(CubeFileHelper::IdentityColors());
    EXPECT_EQ(tex->GetRawTextureData(), reference->GetRawTextureData());
}

TEST_F(CubeFiles, EntriesAreIndexedRedFastestAndOnlyCellCornersCount) {
    // Entry k holds red k / 7, so the entry a lattice point reads is visible in the output.
    std::string text = "LUT_3D_SIZE 2\n";
    // to_string writes six decimals, an error of at most 5e-7, which stays inside the 1e-6
    // tolerance used below.
    for (int k = 0; k < 8; ++k) text += std::to_string(k / 7.0) + " 0.5 0.25\n";
    const auto lut = CubeFileHelper::MapToLut(CubeFileHelper::ParseCube(text));
    struct Case {
        int x, yFromTop;
        float red;
    };
    // Identity (1, 0, 0) -> entry 1, (0, 1, 0) -> entry 2, (0, 0, 1) -> entry 4, (1, 1, 1) -> 7.
    for (const Case& c : {Case{63, 0, 1.0f / 7}, {0, 63, 2.0f / 7}, {448, 448, 4.0f / 7}, {511, 511, 1.0f}})
        EXPECT_NEAR(LutAt(lut, c.x, c.yFromTop).r, c.red, 1e-6) << c.x << "," << c.yFromTop;
    // Inside a cell only the two opposite corners (entries 0 and 7) are used: red follows the
    // identity red exactly, whatever entries 1 to 6 hold (trilinear would differ).
    const Color& inner = LutAt(lut, 64 * 5 + 40, 64 * 6 + 17);
    // The pixel lies in tile 6 * 8 + 5 = 53, so its identity is (40, 17, 53) / 63. Two corners
    // give red 40 / 63 = 0.635; trilinear weights would give (40 + 2 * 17 + 4 * 53) / 63 / 7 =
    // 0.649.
    const float s = 40.0f / 63.0f;
    EXPECT_NEAR(inner.r, s, 1e-6);
    EXPECT_NEAR(inner.g, 0.5f, 1e-6);
}

TEST_F(CubeFiles, MissingSizeLineMeans32) {
    const std::string full = IdentityCube(32, "TITLE \"no size\"\n");
    const auto cube = CubeFileHelper::ParseCube(full);
    EXPECT_EQ(cube.size, 32);
    EXPECT_EQ(cube.entries.size(), 32768u);
    ExpectIdentity(CubeFileHelper::MapToLut(cube), 1e-5f);
    // One entry short: the top corner is missing.
    const std::string shorter = full.substr(0, full.rfind('\n', full.size() - 2) + 1);
    // The search for the cut starts before the final newline, so exactly one data line is dropped
    // and 32767 entries remain. White needs entry 32767, hence no texture.
    EXPECT_EQ(CubeFileHelper::ConvertCube64(Write("short.cube", shorter)), nullptr);
    EXPECT_TRUE(CubeFileHelper::ConvertCube64(Write("full.cube", full)));
}

TEST_F(CubeFiles, HeaderLinesAreIgnoredAndBlankDataLinesSkipped) {
    // Four traps in one text: a DOMAIN line that ends in three numbers, a carriage return before
    // the newline, an empty line and a line of spaces between entries. None of them may add or
    // lose an entry.
    const std::string text =
        "TITLE \"Warm look\"\n# a comment line\nDOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 1 1\nLUT_3D_SIZE 2\n\n"
        "0 0 0\n1 0 0\n\n0 1 0\r\n1 1 0\n0 0 1\n   \n1 0 1\n0 1 1\n1 1 1\n";
    const auto cube = CubeFileHelper::ParseCube(text);
    EXPECT_EQ(cube.size, 2);
    ASSERT_EQ(cube.entries.size(), 8u);
    ExpectIdentity(CubeFileHelper::MapToLut(cube), 1e-6f);
}

TEST_F(CubeFiles, OnlySingleSpacedTriplesAreEntries) {
    struct Case {
        const char* line;
        bool entry;
    };
    // Signs, exponents and values outside 0 to 1 are accepted; any spacing other than one space
    // between numbers is not.
    const Case cases[] = {{"0.5 0.25 1", true}, {"0.5  0.25 1", false}, {"0.5 0.25 1 ", false},
                          {"0.5\t0.25 1", false}, {"0,5 0.25 1", false}, {"1e-1 +0.5 -2", true},
                          {"0.5 0.25", false},   {"a b c", false},      {"0.5 0.25 1 0", false}};
    for (const Case& c : cases) {
        const auto cube = CubeFileHelper::ParseCube(std::string("LUT_3D_SIZE 2\n") + c.line + "\n");
        // A rejected line is dropped without an error, where ConvertCube64_org would throw.
        EXPECT_EQ(cube.entries.size(), c.entry ? 1u : 0u) << c.line;
    }
    // A doubled space in the data drops that entry and the lattice comes up short.
    const std::string text = "LUT_3D_SIZE 2\n0 0 0\n1  0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
    // Dropping the second entry moves all later ones down by one, so the result would be wrong
    // even where it could be read. The count of 7 against 8 is what stops the conversion.
    EXPECT_EQ(CubeFileHelper::ParseCube(text).entries.size(), 7u);
    EXPECT_EQ(CubeFileHelper::ConvertCube64(Write("gap.cube", text)), nullptr);
}

TEST_F(CubeFiles, MeshFilesAreReadBlueFastestAndScaled) {
    // The 4 stands for 2^4 + 1 = 17 points a side, and the data runs to 1023 = 2^10 - 1. The
    // second header line lists 17 numbers, so it is no triple and adds no entry.
    const std::string header = "Mesh 4 10\n0 64 128 192 256 320 384 448 512 576 640 704 768 832 896 960 1023\n";
    const std::string text = IdentityCube(17, header, 1023.0, true);
    const auto cube = CubeFileHelper::ParseCube(text);
    EXPECT_EQ(cube.size, 17);
    EXPECT_TRUE(cube.meshOrder);
    ASSERT_EQ(cube.entries.size(), 17u * 17u * 17u);
    // The second data line is "0 0 63.9375", and 63.9375 / 1023 = 1 / 16: ParseCube has already
    // scaled the entries to 0 to 1.
    EXPECT_NEAR(cube.entries[1].b, 1.0f / 16, 1e-6);  // blue changes fastest
    EXPECT_NEAR(cube.entries[1].r, 0.0f, 1e-6);
    ExpectIdentity(CubeFileHelper::MapToLut(cube), 1e-5f);
}

TEST_F(CubeFiles, LaterHeaderLinesOverrideEarlierOnes) {
    const auto a = CubeFileHelper::ParseCube("LUT_3D_SIZE 8\nLUT_3D_SIZE 2\n0 0 0\n");
    EXPECT_EQ(a.size, 2);
    const auto b = CubeFileHelper::ParseCube("Mesh 2 10\nLUT_3D_SIZE 3\n0 0 1023\n");
    EXPECT_EQ(b.size, 3);
    // The size line replaces only the size; the mesh order and the division by 1023 stay in force.
    EXPECT_TRUE(b.meshOrder);
    ASSERT_EQ(b.entries.size(), 1u);
    EXPECT_NEAR(b.entries[0].b, 1.0f, 1e-6);
    // An unreadable size becomes 0, which cannot be converted, and not the 32 used when the line
    // is absent.
    const auto c = CubeFileHelper::ParseCube("LUT_3D_SIZE two\n");
    EXPECT_EQ(c.size, 0);
    // Size lines inside the data are not recognised.
    const auto d = CubeFileHelper::ParseCube("LUT_3D_SIZE 2\n0 0 0\nLUT_3D_SIZE 5\n1 1 1\n");
    EXPECT_EQ(d.size, 2);
    EXPECT_EQ(d.entries.size(), 2u);
}

TEST_F(CubeFiles, WrongSizesFailWithoutATexture) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Size 33 needs 35937 entries and gets 32768. 2147483647 is the largest int, so its cube
    // overflows unless the size is checked first, and 2^99999 fits no integer type.
    const Case cases[] = {
        {"size33.cube", IdentityCube(32, "LUT_3D_SIZE 33\n")},
        {"size0.cube", "LUT_3D_SIZE 0\n0 0 0\n"},
        {"negative.cube", "LUT_3D_SIZE -4\n0 0 0\n"},
        {"huge.cube", "LUT_3D_SIZE 2147483647\n0 0 0\n1 1 1\n"},
        {"hugemesh.cube", "Mesh 99999 10\n0 0 0\n"},
        {"empty.cube", ""},
        {"nodata.cube", "LUT_3D_SIZE 2\nTITLE x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CubeFileHelper::ConvertCube64(Write(c.name, c.text)), nullptr) << c.name;
    // Parsing a size of 0 succeeds; it is the mapping that throws, and ConvertCube64 turns such a
    // failure into null.
    EXPECT_THROW(CubeFileHelper::MapToLut(CubeFileHelper::ParseCube("LUT_3D_SIZE 0\n")), std::runtime_error);
}

TEST_F(CubeFiles, MissingFilesGiveNothing) {
    EXPECT_EQ(CubeFileHelper::ConvertCube64((dir_ / "none.cube").string()), nullptr);
    EXPECT_EQ(CubeFileHelper::ConvertCube64(dir_.string()), nullptr);  // a folder
    EXPECT_EQ(CubeFileHelper::ConvertCube64(""), nullptr);
    EXPECT_FALSE(CubeFileHelper::ConvertCubeToLocalLut64((dir_ / "none.cube").string(), (dir_ / "o.png").string()));
    // A failed conversion must not leave an output file behind.
    EXPECT_FALSE(fs::exists(dir_ / "o.png"));
}

TEST_F(CubeFiles, ConversionWritesThePngTopRowFirst) {
    const std::string cube = Write("id.cube", "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n");
    // The folder "sub" does not exist yet, so a successful conversion has to create it.
    const fs::path png = dir_ / "sub" / "lut.png";
    // A plain file, used at the end of the test as if it were a folder, which makes that save path
    // impossible to write.
    Write("placeholder", "");
    ASSERT_TRUE(CubeFileHelper::ConvertCubeToLocalLut64(cube, png.string()));
    const orvik::Image image = orvik::DecodeImageFile(png);
    ASSERT_EQ(image.width, kLut);
    ASSERT_EQ(image.height, kLut);
    ASSERT_EQ(image.channels, 4);
    const uint8_t* topLeft = image.at(0, 0);
    EXPECT_EQ(topLeft[0], 0);
    EXPECT_EQ(topLeft[1], 0);
    EXPECT_EQ(topLeft[2], 0);
    EXPECT_EQ(topLeft[3], 255);
    EXPECT_EQ(image.at(63, 0)[0], 255);   // red grows to the right
    EXPECT_EQ(image.at(0, 63)[1], 255);   // green grows downward
    // 255 / 63 = 4.05, stored as 4.
    EXPECT_EQ(image.at(64, 0)[2], 4);     // next tile: blue 1/63
    EXPECT_EQ(image.at(511, 511)[2], 255);
    // Converting again replaces the file.
    ASSERT_TRUE(CubeFileHelper::ConvertCubeToLocalLut64(cube, png.string()));
    // A save path that cannot be written reports false.
    EXPECT_FALSE(CubeFileHelper::ConvertCubeToLocalLut64(cube, (dir_ / "placeholder" / "x.png").string()));
}

TEST_F(CubeFiles, InitializeRegistersTheNativeCallback) {
    // Has to come before InstallAll, since registering without a host is the case being checked.
    EXPECT_THROW(CubeFileHelper::Initialize(), orvik::host::HostError);
    auto host = std::make_shared<orvik::host::RecordingHost>();
    orvik::host::HostEnvironment::InstallAll(host);
    CubeFileHelper::Initialize();
    const auto callback = host->NativeHelpers().convertCubeToLocalLut64;
    ASSERT_NE(callback, nullptr);
    const std::string cube = Write("id.cube", "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n");
    const std::string png = (dir_ / "native.png").string();
    // The callback takes C strings and reports 1 or 0. A failed conversion and a null argument
    // both have to come back as 0, not as an exception.
    EXPECT_EQ(callback(cube.c_str(), png.c_str()), 1);
    EXPECT_TRUE(fs::exists(png));
    EXPECT_EQ(callback((dir_ / "none.cube").string().c_str(), png.c_str()), 0);
    EXPECT_EQ(callback(nullptr, png.c_str()), 0);
    EXPECT_EQ(callback(cube.c_str(), nullptr), 0);
}

TEST_F(CubeFiles, TruncatedAndCorruptFilesNeverCrash) {
    const std::string good = IdentityCube(5, "TITLE \"t\"\nLUT_3D_SIZE 5\n");
    // The fixed seed makes all 120 rounds repeatable; each of the four kinds of damage gets 30 of
    // them.
    std::mt19937 rng(1234);
    const std::string path = (dir_ / "fuzz.cube").string();
    int converted = 0;
    for (int round = 0; round < 120; ++round) {
        std::string text = good;
        switch (round % 4) {
            // The new length is below the old one, so at least one character is always lost.
            case 0: text.resize(rng() % text.size()); break;  // truncated
            case 1:                                             // random bytes flipped
                // Eight draws change at most eight bytes, as a position may be drawn twice.
                for (int k = 0; k < 8; ++k) text[rng() % text.size()] = static_cast<char>(rng() % 256);
                break;
            case 2:  // random header values
                // Sizes from -2 to 9. The cast comes before the subtraction, because unsigned
                // arithmetic would wrap round below zero.
                text = "LUT_3D_SIZE " + std::to_string(static_cast<int>(rng() % 12) - 2) + "\n" + good.substr(25);
                break;
            default: {  // pure noise
                const std::string alphabet = "0123456789. -\n\rMeshLUT_3D_SIZE\t#e+";
                // Between 200 and 599 characters, picked from those that headers and numbers are
                // made of, so that fragments of both turn up.
                text.assign(200 + rng() % 400, '\0');
                for (char& ch : text) ch = alphabet[rng() % alphabet.size()];
            }
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        // A damaged file may give null or a full-sized texture; an exception would end the test as
        // a failure.
        auto tex = CubeFileHelper::ConvertCube64(path);
        if (tex) {
            ++converted;
            EXPECT_EQ(tex->width(), kLut);
            EXPECT_EQ(tex->height(), kLut);
        }
    }
    EXPECT_GT(converted, 0);  // some mutations (corrupt numbers in place) still convert
    // Some rounds must be refused too, or the damage would not be reaching the checks.
    EXPECT_LT(converted, 120);
}

}  // namespace
}  // namespace cube_file_test
