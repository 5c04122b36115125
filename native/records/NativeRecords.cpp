/*
 * Turns the host's pointer-and-count records into engine values and frees the host blocks that the
 * engine owns. The array readers and CopyFacesData copy the memory, so their results stay usable
 * after the host block is gone. That fixes the order: read the arrays first, then call Cleanup.
 * Each Cleanup overload frees through FreeHostBlock, which keeps one count for the whole process.
 */
#include "native/records/NativeRecords.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace ZRCoreRender {

bool isValid(const ZRBridgeTextureDescription& d) { return d.texture != 0 && d.width > 0 && d.height > 0; }

std::string ToString(const ZRBridgeTextureDescription& d) {
    char hex[32];
    // The 08 is a minimum width: a handle above 32 bits prints up to 16 digits, which still fits
    // the 32-character buffer.
    std::snprintf(hex, sizeof hex, "%08llX", static_cast<unsigned long long>(d.texture));
    return "ZRBridgeTextureDescription ptr:" + std::string(hex) + ",width:" + std::to_string(d.width) +
           ",height:" + std::to_string(d.height);
}

std::optional<std::vector<ZRBridgeTextureDescription>> textures(const ZRBridgeTextureArrayDescription& d) {
    return IntPtrExtension::ToArray<ZRBridgeTextureDescription>(d.texturesPtr, d.textureCount);
}

orvik::Vector2 normalizedOrigin(const ZRBoundsDescription& b) { return {b.normalizedOriginX, b.normalizedOriginY}; }
orvik::Vector2 normalizedSize(const ZRBoundsDescription& b) { return {b.normalizedSizeX, b.normalizedSizeY}; }
// The origin is the top-left corner with y growing upwards, hence the minus. Origin (0.2, 0.9)
// with size (0.4, 0.6) gives the centre (0.4, 0.6).
orvik::Vector2 normalizedCenter(const ZRBoundsDescription& b) {
    return {b.normalizedOriginX + b.normalizedSizeX * 0.5f, b.normalizedOriginY - b.normalizedSizeY * 0.5f};
}

std::optional<std::vector<ZRBridgeTextureDescription>> hairTextures(const NativeSegmentHairData& d) {
    return IntPtrExtension::ToArray<ZRBridgeTextureDescription>(d.hairTexturesPtr, d.hairCount);
}
std::optional<std::vector<ZRBoundsDescription>> hairBounds(const NativeSegmentHairData& d) {
    return IntPtrExtension::ToArray<ZRBoundsDescription>(d.hairBoundsPtr, d.hairCount);
}

namespace {
std::atomic<std::size_t> g_hostBlocksFreed{0};
}  // namespace

void FreeHostBlock(void* block) {
    if (block == nullptr) return;
    std::free(block);
    // Relaxed order is enough because the number stands alone: no other data is published through
    // it.
    g_hostBlocksFreed.fetch_add(1, std::memory_order_relaxed);
}

std::size_t HostBlocksFreed() { return g_hostBlocksFreed.load(std::memory_order_relaxed); }

// Call this once per block: dataPtr still holds the freed address afterwards, and a second call
// would pass it to free again.
void Cleanup(ZRArrayDataDescription& d) {
    FreeHostBlock(d.dataPtr);
    d.dataCount = 0;
}
void Cleanup(ZRBridgeTextureArrayDescription& d) {
    FreeHostBlock(d.texturesPtr);
    d.textureCount = 0;
}
// Both arrays share hairCount, so zeroing it makes hairTextures and hairBounds answer "no array"
// before they look at the stale pointers.
void Cleanup(NativeSegmentHairData& d) {
    FreeHostBlock(d.hairTexturesPtr);
    FreeHostBlock(d.hairBoundsPtr);
    d.hairCount = 0;
}

const NativeFaceDataItem& NativeFacesDataCopy::item(int i) const {
    switch (i) {
        case 0: return face1;
        case 1: return face2;
        case 2: return face3;
        case 3: return face4;
        case 4: return face5;
        case 5: return face6;
        default: throw std::out_of_range("NativeFacesData has face items 0..5, asked for " + std::to_string(i));
    }
}

NativeFacesDataCopy CopyFacesData(const NativeFacesData& record) {
    if (record.faceCount < 0)
        throw std::invalid_argument("NativeFacesData: faceCount " + std::to_string(record.faceCount) +
                                    " is negative");
    if (record.faceCount > 0 && record.points == nullptr)
        throw std::invalid_argument("NativeFacesData: points is null for " + std::to_string(record.faceCount) +
                                    " faces");
    NativeFacesDataCopy copy;
    copy.face1 = record.face1;
    copy.face2 = record.face2;
    copy.face3 = record.face3;
    copy.face4 = record.face4;
    copy.face5 = record.face5;
    copy.face6 = record.face6;
    copy.faceCount = record.faceCount;
    copy.temperature = record.temperature;
    copy.selectedFace = record.selectedFace;
    // The record has six face slots; landmarks of faces beyond the sixth are not read.
    const int faces = record.faceCount < 6 ? record.faceCount : 6;
    // For faceCount 8 this copies 6 x 212 = 1272 floats while copy.faceCount stays 8, so bound
    // landmark reads by points.size(). With no faces, points may be null and is not touched.
    if (faces > 0) copy.points.assign(record.points, record.points + static_cast<std::size_t>(faces) * kFloatsPerFace);
    return copy;
}

}  // namespace ZRCoreRender
