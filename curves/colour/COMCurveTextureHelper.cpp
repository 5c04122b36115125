/*
 * Keeps four 256-entry curves interleaved in a CPU array and uploads them together as one texture.
 * Curves reach the array one channel at a time from the shared curveMaker, and nothing shows in
 * the texture until CommitCurve runs.
 */
#include "curves/colour/COMCurveTextureHelper.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "platform/math/Color.h"

COMCurveTextureHelper::COMCurveTextureHelper() { Reset(); }

void COMCurveTextureHelper::Reset() {
    for (size_t i = 0; i < 256; ++i)
        for (size_t c = 0; c < 4; ++c) FData[4 * i + c] = static_cast<std::uint16_t>(i);
}

void COMCurveTextureHelper::SetChannelCurve(int channelID) {
    if (channelID < 0 || channelID > 3)
        throw std::out_of_range("SetChannelCurve: channel " + std::to_string(channelID) + " is outside 0..3");
    // Takes a snapshot of the table, so curveMaker can be refilled for the next channel
    // afterwards. The other three channels stay as they are.
    for (size_t i = 0; i < 256; ++i)
        FData[4 * i + static_cast<size_t>(channelID)] = static_cast<std::uint16_t>(curveMaker.Table[i]);
}

std::shared_ptr<orvik::gpu::Texture2D> COMCurveTextureHelper::CommitCurve(
    const std::shared_ptr<orvik::gpu::Texture>& output) {
    // The texture is reused between commits, so a pointer returned earlier shows the newer curves
    // too.
    if (!CurveTexture) {
        CurveTexture = COMTextureHelper::CreateTexture2D(256, 1, orvik::gpu::TextureFormat::RGBA32, false);
        CurveTexture->setFilterMode(orvik::gpu::FilterMode::Point);
    }
    std::vector<orvik::Color> pixels(256);
    for (size_t i = 0; i < 256; ++i) {
        // Level 128 becomes 0.5 and level 0 stays 0.
        pixels[i] = orvik::Color(FData[4 * i] / 256.0f, FData[4 * i + 1] / 256.0f, FData[4 * i + 2] / 256.0f,
                                 FData[4 * i + 3] / 256.0f);
    }
    CurveTexture->SetPixels(pixels);
    CurveTexture->Apply();
    if (output) COMTextureHelper::Blit(CurveTexture, output, nullptr, -1);
    return CurveTexture;
}

void COMCurveTextureHelper::Release() { COMTextureHelper::ReleaseTexture2D(CurveTexture); }
