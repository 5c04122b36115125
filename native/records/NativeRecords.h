#pragma once
// The fixed-layout records of the host's frame-analysis library, and what the engine does with them.
//
// The records themselves are the C structures of platform/host/orvik_host_c_api.h (the host fills
// them); their sizes and field offsets are checked below, so a layout change fails the build. The
// operations here read them, copy a native array of records into an engine array, and free the
// blocks that the engine owns (with the C heap's free: the host allocates them with malloc).
//
// Who frees what: the engine frees the block of a corner result right after copying it, and both
// arrays of a complete hair result; it never frees a body-posture block, an entity array, the face
// landmarks or any native texture (textures are copied into bridge textures of its own).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/HostInterfaces.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender {

using orvik::host::HDCameraSessionResult;
using orvik::host::NativeFace3DInfo;
using orvik::host::NativeFace3DInfos;
using orvik::host::NativeFaceDataItem;
using orvik::host::NativeFacesData;
using orvik::host::NativePoint2;
using orvik::host::NativeSegmentHairData;
using orvik::host::ZRArrayDataDescription;
using orvik::host::ZRBoundsDescription;
using orvik::host::ZRBridgeTextureArrayDescription;
using orvik::host::ZRBridgeTextureDescription;

// Layout checks: the host and the engine exchange these by value.
static_assert(sizeof(NativeFaceDataItem) == 16 && offsetof(NativeFaceDataItem, faceID) == 12);
static_assert(sizeof(NativeFacesData) == 120 && offsetof(NativeFacesData, face6) == 80 &&
              offsetof(NativeFacesData, points) == 96 && offsetof(NativeFacesData, faceCount) == 104 &&
              offsetof(NativeFacesData, temperature) == 108 && offsetof(NativeFacesData, selectedFace) == 112);
static_assert(sizeof(ZRArrayDataDescription) == 16 && offsetof(ZRArrayDataDescription, dataCount) == 8);
static_assert(sizeof(ZRBridgeTextureDescription) == 16 && offsetof(ZRBridgeTextureDescription, width) == 8 &&
              offsetof(ZRBridgeTextureDescription, height) == 12);
static_assert(sizeof(ZRBridgeTextureArrayDescription) == 16 &&
              offsetof(ZRBridgeTextureArrayDescription, textureCount) == 8);
static_assert(sizeof(ZRBoundsDescription) == 16 && offsetof(ZRBoundsDescription, normalizedSizeY) == 12);
static_assert(sizeof(NativeSegmentHairData) == 24 && offsetof(NativeSegmentHairData, hairBoundsPtr) == 8 &&
              offsetof(NativeSegmentHairData, hairCount) == 16);
static_assert(sizeof(NativeFace3DInfos) == 72 && offsetof(NativeFace3DInfos, vertices1) == 8 &&
              offsetof(NativeFace3DInfos, vertices6) == 48 && offsetof(NativeFace3DInfos, triangles) == 56 &&
              offsetof(NativeFace3DInfos, faceCount) == 64);
static_assert(sizeof(NativeFace3DInfo) == 24 && offsetof(NativeFace3DInfo, vertices) == 8 &&
              offsetof(NativeFace3DInfo, triangles) == 16);
static_assert(sizeof(NativePoint2) == 8);
static_assert(sizeof(HDCameraSessionResult) == 72 && offsetof(HDCameraSessionResult, TextureHeight) == 24 &&
              offsetof(HDCameraSessionResult, InputTextureID) == 32 &&
              offsetof(HDCameraSessionResult, OutPutTextureID) == 40 && offsetof(HDCameraSessionResult, OffsetY) == 48 &&
              offsetof(HDCameraSessionResult, Length) == 60 && offsetof(HDCameraSessionResult, LightDynamic) == 64);

// Floats per landmark set of one face in NativeFacesData::points (106 (x, y) pairs).
inline constexpr int kFloatsPerFace = 212;

struct IntPtrExtension {
    // `length` records of T read from consecutive addresses starting at ptr; no array (not an empty
    // one) when length < 1 or ptr is null.
    template <class T>
    static std::optional<std::vector<T>> ToArray(const void* ptr, int length) {
        if (length < 1 || ptr == nullptr) return std::nullopt;
        std::vector<T> out(static_cast<std::size_t>(length));
        std::memcpy(out.data(), ptr, sizeof(T) * out.size());
        return out;
    }
};

// ZRBridgeTextureDescription: a non-zero handle and a positive size.
bool isValid(const ZRBridgeTextureDescription& d);
// "ZRBridgeTextureDescription ptr:000000AB,width:4,height:2" (handle in upper-case hex, at least 8 digits).
std::string ToString(const ZRBridgeTextureDescription& d);

// ZRBridgeTextureArrayDescription::textures: the textureCount records at texturesPtr.
std::optional<std::vector<ZRBridgeTextureDescription>> textures(const ZRBridgeTextureArrayDescription& d);

// ZRBoundsDescription: origin, size, and the centre (right of the origin in x, below it in y).
orvik::Vector2 normalizedOrigin(const ZRBoundsDescription& b);
orvik::Vector2 normalizedSize(const ZRBoundsDescription& b);
orvik::Vector2 normalizedCenter(const ZRBoundsDescription& b);

// NativeSegmentHairData: the hairCount records at each pointer (none when that pointer is null).
std::optional<std::vector<ZRBridgeTextureDescription>> hairTextures(const NativeSegmentHairData& d);
std::optional<std::vector<ZRBoundsDescription>> hairBounds(const NativeSegmentHairData& d);

// Frees one block that the host allocated with malloc and handed over to the engine (null: nothing).
// Every free of host memory by the engine goes through here, so that the frees can be counted.
void FreeHostBlock(void* block);
// How many non-null blocks FreeHostBlock has freed in this process.
std::size_t HostBlocksFreed();

// Cleanup: frees the engine-owned block(s) when non-null (through FreeHostBlock) and zeroes the
// count; the pointers keep their values.
void Cleanup(ZRArrayDataDescription& d);
void Cleanup(ZRBridgeTextureArrayDescription& d);
void Cleanup(NativeSegmentHairData& d);

// The engine's own copy of a NativeFacesData: the same fields, with the landmarks copied into an
// array of faceCount x 212 floats.
struct NativeFacesDataCopy {
    NativeFaceDataItem face1{}, face2{}, face3{}, face4{}, face5{}, face6{};
    std::vector<float> points;
    int32_t faceCount = 0;
    float temperature = 0.0f;
    int32_t selectedFace = 0;

    // Item slot i (0..5) of face1..face6.
    const NativeFaceDataItem& item(int i) const;
};

// Copies the record and the landmark floats of its first min(faceCount, 6) faces (212 each); the
// face count is kept. Throws std::invalid_argument, before copying anything, for a negative face
// count or a null `points` with faces.
NativeFacesDataCopy CopyFacesData(const NativeFacesData& record);

}  // namespace ZRCoreRender
