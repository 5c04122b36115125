#pragma once
// COMCurveTextureHelper: up to four tone curves (one per colour channel) packed into a 256 x 1
// lookup texture for a shader.
//
// FData holds 256 texels x 4 interleaved channels (entry 4i + c is channel c of texel i); every
// channel starts as the identity and keeps its curve between commits until Reset. A commit writes
// level / 256 (not / 255, so level 255 becomes 0.99609375) into an RGBA32 texture with point
// filtering, and optionally copies it into an output texture.
//
// Typical use: Reset, curveMaker.Reset, a few curveMaker.Append, curveMaker.MakeCurve,
// SetChannelCurve(channel), CommitCurve(output), Release.
//
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "curves/colour/ETCurve.h"
#include "platform/gpu/Texture.h"

class COMCurveTextureHelper {
public:
    COMCurveTextureHelper();
    ~COMCurveTextureHelper() = default;
    COMCurveTextureHelper(const COMCurveTextureHelper&) = delete;
    COMCurveTextureHelper& operator=(const COMCurveTextureHelper&) = delete;

    // Every channel of every texel i set to i.
    void Reset();
    // Copies curveMaker.Table into channel channelID (0 red .. 3 alpha). Throws
    // std::out_of_range for any other channel.
    void SetChannelCurve(int channelID);
    // Writes FData into CurveTexture (created on first use) and, when output is given, copies the
    // texture into it. Returns CurveTexture.
    std::shared_ptr<orvik::gpu::Texture2D> CommitCurve(const std::shared_ptr<orvik::gpu::Texture>& output = nullptr);
    // Drops CurveTexture; a later commit makes a new one.
    void Release();

    int GetTextureWidth() const { return 256; }
    int GetTextureHeight() const { return 1; }

    ETCurve curveMaker;
    std::array<std::uint16_t, 1024> FData{};
    std::shared_ptr<orvik::gpu::Texture2D> CurveTexture;
};
