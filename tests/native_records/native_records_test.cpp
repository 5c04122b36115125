/*
 * Checks the plain records that cross the native boundary and the helpers that read, copy and free
 * them. The accessors turn a pointer and a count into an optional vector, Cleanup releases the
 * blocks a record points to and zeroes its count, and CopyFacesData makes a copy that owns its
 * landmarks. Small builders supply the input: Desc for texture records, HostBlock for memory that
 * Cleanup will free, and Landmarks for floats that can be told apart by index.
 */
#include "native/records/NativeRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace native_records_test {
namespace {

using namespace ZRCoreRender;

// Value initialisation zeroes whatever is not set here, so a test depends on nothing but the three
// values it passes.
ZRBridgeTextureDescription Desc(uint64_t texture, int32_t width, int32_t height) {
    ZRBridgeTextureDescription d{};
    d.texture = texture;
    d.width = width;
    d.height = height;
    return d;
}

TEST(ZRBridgeTextureDescription, ToStringWritesTheHandleInUpperCaseHexWithAtLeastEightDigits) {
    EXPECT_EQ(ToString(Desc(0xAB, 4, 2)), "ZRBridgeTextureDescription ptr:000000AB,width:4,height:2");
    // Eight digits is a minimum, not a limit: this handle needs ten and keeps them all, while 0xAB
    // above is padded to 000000AB.
    EXPECT_EQ(ToString(Desc(0x1234ABCDEFull, 1920, 1080)),
              "ZRBridgeTextureDescription ptr:1234ABCDEF,width:1920,height:1080");
    // Formatting does not depend on validity: a zero handle and a negative width are written as
    // they are.
    EXPECT_EQ(ToString(Desc(0, -1, 0)), "ZRBridgeTextureDescription ptr:00000000,width:-1,height:0");
}

TEST(ZRBridgeTextureDescription, IsValidNeedsAHandleAndAPositiveSize) {
    struct Case {
        uint64_t texture;
        int32_t width, height;
        bool valid;
    } cases[] = {
        {0xAB, 4, 2, true},  {1, 1, 1, true},     {0, 4, 2, false},   {0xAB, 0, 2, false},
        {0xAB, 4, 0, false}, {0xAB, -1, 2, false}, {0xAB, 4, -3, false}, {0, 0, 0, false},
    };
    // The failing rows spoil one field of the valid 0xAB, 4 x 2 record at a time, apart from the
    // last, which is all zero; 1, 1 x 1 is the smallest valid record.
    for (const auto& c : cases)
        EXPECT_EQ(isValid(Desc(c.texture, c.width, c.height)), c.valid)
            << "texture " << c.texture << " size " << c.width << "x" << c.height;
}

TEST(IntPtrExtension, ToArrayReadsConsecutiveRecords) {
    const ZRBoundsDescription src[3] = {{0.1f, 0.2f, 0.3f, 0.4f}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    // Asks for two of the three records, so the result's size must come from the count; the values
    // checked in element 1 show that the step is one whole record.
    const auto two = IntPtrExtension::ToArray<ZRBoundsDescription>(src, 2);
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2u);
    EXPECT_FLOAT_EQ((*two)[0].normalizedSizeY, 0.4f);
    EXPECT_FLOAT_EQ((*two)[1].normalizedOriginX, 1.0f);
    EXPECT_FLOAT_EQ((*two)[1].normalizedSizeY, 4.0f);
}

// The result is an empty optional rather than an empty vector, so callers must test it before use.
// A zero pointer gives none even with a count of 1.
TEST(IntPtrExtension, NoArrayForACountBelowOneOrAZeroPointer) {
    const ZRBridgeTextureDescription src[1] = {Desc(7, 1, 1)};
    struct Case {
        const void* ptr;
        int length;
    } cases[] = {{src, 0}, {src, -1}, {nullptr, 1}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_FALSE(IntPtrExtension::ToArray<ZRBridgeTextureDescription>(c.ptr, c.length).has_value())
            << "ptr " << c.ptr << " length " << c.length;

    ZRBridgeTextureArrayDescription array{};
    // The field takes a non-const pointer, but src is a const array, so nothing may be written
    // through it.
    array.texturesPtr = const_cast<ZRBridgeTextureDescription*>(src);
    array.textureCount = 0;
    EXPECT_FALSE(textures(array).has_value());
    array.textureCount = 1;
    const auto one = textures(array);
    ASSERT_TRUE(one.has_value());
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ((*one)[0].texture, 7u);
}

// Both arrays share hairCount, yet a missing pointer empties just its own accessor. A caller may
// therefore get bounds without textures, or the reverse, and has to test both results.
TEST(NativeSegmentHairData, EachAccessorNeedsItsOwnPointer) {
    ZRBridgeTextureDescription tex[1] = {Desc(9, 8, 6)};
    ZRBoundsDescription bounds[1] = {{0.2f, 0.9f, 0.4f, 0.2f}};

    NativeSegmentHairData onlyBounds{};
    onlyBounds.hairBoundsPtr = bounds;
    onlyBounds.hairCount = 1;
    EXPECT_FALSE(hairTextures(onlyBounds).has_value());
    ASSERT_TRUE(hairBounds(onlyBounds).has_value());
    EXPECT_FLOAT_EQ(hairBounds(onlyBounds)->at(0).normalizedOriginY, 0.9f);

    NativeSegmentHairData onlyTextures{};
    onlyTextures.hairTexturesPtr = tex;
    onlyTextures.hairCount = 1;
    EXPECT_FALSE(hairBounds(onlyTextures).has_value());
    ASSERT_TRUE(hairTextures(onlyTextures).has_value());
    EXPECT_EQ(hairTextures(onlyTextures)->at(0).texture, 9u);

    NativeSegmentHairData noCount{};
    noCount.hairTexturesPtr = tex;
    noCount.hairBoundsPtr = bounds;
    // With both pointers set, a count of zero is enough to leave both accessors empty.
    EXPECT_FALSE(hairTextures(noCount).has_value());
    EXPECT_FALSE(hairBounds(noCount).has_value());
}

TEST(ZRBoundsDescription, CentreLiesRightOfAndBelowTheOrigin) {
    const ZRBoundsDescription b{0.2f, 0.9f, 0.4f, 0.2f};
    // The origin is the top left corner with y growing upwards: x is 0.2 + 0.4 / 2 = 0.4 and y is
    // 0.9 - 0.2 / 2 = 0.8.
    EXPECT_NEAR(normalizedCenter(b).x, 0.4f, 1e-6f);
    EXPECT_NEAR(normalizedCenter(b).y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(normalizedOrigin(b).x, 0.2f);
    EXPECT_FLOAT_EQ(normalizedOrigin(b).y, 0.9f);
    EXPECT_FLOAT_EQ(normalizedSize(b).x, 0.4f);
    EXPECT_FLOAT_EQ(normalizedSize(b).y, 0.2f);
}

// Ownership passes to the record and then to Cleanup. The content is never set or read here; the
// records need just an address that can be freed.
void* HostBlock() { return std::malloc(16); }

TEST(Cleanup, FreesEachNonNullBlockOnceAndZeroesTheCount) {
    // Zero pointers: nothing freed, the count still zeroed.
    {
        // HostBlocksFreed is a running total, so the checks compare it with its value at the start
        // of the block.
        const std::size_t before = HostBlocksFreed();
        ZRArrayDataDescription a{nullptr, 5};
        ZRBridgeTextureArrayDescription t{nullptr, 3};
        NativeSegmentHairData h{nullptr, nullptr, 2};
        Cleanup(a);
        Cleanup(t);
        Cleanup(h);
        EXPECT_EQ(a.dataCount, 0);
        EXPECT_EQ(t.textureCount, 0);
        EXPECT_EQ(h.hairCount, 0);
        EXPECT_EQ(HostBlocksFreed(), before);
    }
    // Host blocks: each freed once (ASan reports a double free or a leak); pointers keep their value.
    {
        const std::size_t before = HostBlocksFreed();
        void* block = HostBlock();
        ZRArrayDataDescription a{static_cast<float*>(block), 4};
        Cleanup(a);
        EXPECT_EQ(a.dataCount, 0);
        // The pointer still holds the address of freed memory, so the zero count is what tells a
        // reader that no items are left.
        EXPECT_EQ(static_cast<void*>(a.dataPtr), block);
        EXPECT_EQ(HostBlocksFreed(), before + 1);

        ZRBridgeTextureArrayDescription t{static_cast<ZRBridgeTextureDescription*>(HostBlock()), 1};
        Cleanup(t);
        EXPECT_EQ(t.textureCount, 0);
        EXPECT_EQ(HostBlocksFreed(), before + 2);

        NativeSegmentHairData h{static_cast<ZRBridgeTextureDescription*>(HostBlock()),
                                static_cast<ZRBoundsDescription*>(HostBlock()), 1};
        Cleanup(h);
        EXPECT_EQ(h.hairCount, 0);
        // The hair record owns two blocks, textures and bounds, so one call takes the total from 2
        // to 4.
        EXPECT_EQ(HostBlocksFreed(), before + 4);

        // With one pointer zero, the other block is still freed, and the total rises by one.
        NativeSegmentHairData half{nullptr, static_cast<ZRBoundsDescription*>(HostBlock()), 1};
        Cleanup(half);
        EXPECT_EQ(HostBlocksFreed(), before + 5);
    }
}

// Landmark floats of `faces` faces whose value tells face, landmark and axis apart.
std::vector<float> Landmarks(int faces) {
    std::vector<float> p(static_cast<std::size_t>(faces) * kFloatsPerFace);
    // Float i holds i / 4 + 1, which a float stores exactly at these sizes. No value is zero, so
    // an element left unfilled would show.
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<float>(i) * 0.25f + 1.0f;
    return p;
}

TEST(CopyFacesData, CopiesTheItemsAndTheLandmarksOfEachFace) {
    const std::vector<float> points = Landmarks(2);
    NativeFacesData r{};
    // The items are filled in the order yaw, an angle not checked here, roll, face ID; item(0)
    // reads face1 and item(1) reads face2.
    r.face1 = {0.1f, 0.2f, 0.3f, 11};
    r.face2 = {-1.0f, -2.0f, -3.0f, 22};
    r.points = points.data();
    r.faceCount = 2;
    r.temperature = 36.5f;
    r.selectedFace = 1;

    const NativeFacesDataCopy c = CopyFacesData(r);
    EXPECT_EQ(c.faceCount, 2);
    EXPECT_FLOAT_EQ(c.temperature, 36.5f);
    EXPECT_EQ(c.selectedFace, 1);
    EXPECT_EQ(c.item(0).faceID, 11);
    EXPECT_FLOAT_EQ(c.item(0).roll, 0.3f);
    EXPECT_EQ(c.item(1).faceID, 22);
    EXPECT_FLOAT_EQ(c.item(1).yaw, -1.0f);
    // The record has six slots, so 5 is the last index and 6 throws instead of reading past them.
    EXPECT_THROW(c.item(6), std::out_of_range);
    ASSERT_EQ(c.points.size(), 424u);
    // Landmark k of face f at f x 212 + 2k (x) and + 1 (y): face 1, landmark 105 is the last pair.
    EXPECT_FLOAT_EQ(c.points[212 + 2 * 105], (212 + 210) * 0.25f + 1.0f);
    // Float 212 + 211 = 423 holds 423 / 4 + 1 = 106.75, the last value of the second face.
    EXPECT_FLOAT_EQ(c.points[212 + 2 * 105 + 1], (212 + 211) * 0.25f + 1.0f);
    EXPECT_EQ(c.points, points);
}

// A null points pointer is accepted when faceCount is 0, and the other values are still copied.
TEST(CopyFacesData, NoFacesNeedNoPoints) {
    NativeFacesData r{};
    r.temperature = 2.0f;
    const NativeFacesDataCopy c = CopyFacesData(r);
    EXPECT_EQ(c.faceCount, 0);
    EXPECT_TRUE(c.points.empty());
    EXPECT_FLOAT_EQ(c.temperature, 2.0f);
}

TEST(CopyFacesData, SevenFacesCopyTheLandmarksOfTheSixSlots) {
    const std::vector<float> points = Landmarks(7);
    NativeFacesData r{};
    r.face6 = {0, 0, 0, 66};
    r.points = points.data();
    r.faceCount = 7;
    const NativeFacesDataCopy c = CopyFacesData(r);
    // The copy stops at 6 x 212 = 1272 floats although the source has 1484. faceCount stays 7, so
    // code that walks the copied points must limit itself to six faces.
    ASSERT_EQ(c.points.size(), 6u * 212u);
    EXPECT_EQ(c.points, std::vector<float>(points.begin(), points.begin() + 6 * 212));
    EXPECT_EQ(c.faceCount, 7);
    EXPECT_EQ(c.item(5).faceID, 66);
}

// The row with -1 also has null points, yet the message must name faceCount, so the count is
// reported ahead of the pointer.
TEST(CopyFacesData, FacesWithoutPointsOrANegativeCountFailNamingTheField) {
    struct Case {
        int32_t faceCount;
        const char* names;
    } cases[] = {{1, "points"}, {6, "points"}, {-1, "faceCount"}};
    for (const auto& c : cases) {
        NativeFacesData r{};
        r.faceCount = c.faceCount;
        r.points = nullptr;
        try {
            (void)CopyFacesData(r);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "faceCount " << c.faceCount << " with null points was copied";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace native_records_test
