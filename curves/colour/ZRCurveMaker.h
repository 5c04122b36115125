#pragma once
// Channel curves given as point lists or as a small XML text, turned into a 256 x 1 curve lookup
// texture: ZRCurve (the curve builder), ZRCurveTexture (the four-channel table and its texture)
// and ZRCurveMaker (the front).
//
// XML form (SetCurveParams): a sequence of channel elements, each holding "x=y" pairs separated
// by commas, for example <R>0=0,128=150,255=255</R><ALL>0=10,255=245</ALL>. R, G, B and A build
// channels 0..3, ALL builds all four from one list, other elements are ignored; later elements
// replace earlier curves of the same channel. Levels are clamped to 0..255.
//
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "curves/colour/ETCurve.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Algorithm {

// The tone-curve builder, identical to ETCurve in fields, modes and arithmetic.
class ZRCurve : public ETCurve {
public:
    using ETCurve::ETCurve;
};

class ZRCurveTexture {
public:
    ZRCurveTexture();
    ZRCurveTexture(const ZRCurveTexture&) = delete;
    ZRCurveTexture& operator=(const ZRCurveTexture&) = delete;

    // Identity in all four channels.
    void Reset();
    // Copies curveMaker.Table into channel channelID; std::out_of_range outside 0..3.
    void SetChannelCurve(int channelID);
    // Writes FData / 256 into CurveTexture (256 x 1 RGBA32, bilinear, clamped; created on first
    // use) and returns it.
    std::shared_ptr<orvik::gpu::Texture2D> CommitCurve();
    // Drops CurveTexture.
    void Release() { CurveTexture.reset(); }

    std::array<std::uint16_t, 1024> FData{};
    std::shared_ptr<orvik::gpu::Texture2D> CurveTexture;
    ZRCurve curveMaker;
};

class ZRCurveMaker {
public:
    using PointList = std::vector<orvik::Vector2Int>;

    ZRCurveMaker();

    // Builds channel channelID from the pairs (in order); an empty list changes nothing.
    void MakeCurveChannel(const PointList& list, int channelID);
    // The same list for channels 0, 1 and 2, then a commit.
    std::shared_ptr<orvik::gpu::Texture2D> RGBChannel(const PointList& list);
    std::shared_ptr<orvik::gpu::Texture2D> RChannel(const PointList& list);
    std::shared_ptr<orvik::gpu::Texture2D> GChannel(const PointList& list);
    std::shared_ptr<orvik::gpu::Texture2D> BChannel(const PointList& list);

    // Resets every channel to identity, then builds the channels of the XML text. Throws
    // std::invalid_argument naming the parser's reason for text that is not well-formed XML,
    // and orvik::NumberFormatError / orvik::NumberOverflowError for a bad level; channels built
    // before the error keep their new curves.
    void SetCurveParams(const std::string& xml_params);
    // Commits and returns the texture.
    std::shared_ptr<orvik::gpu::Texture2D> RunWithXmlparams();

    // "x=y" pairs separated by commas; parts that do not split into exactly two pieces at "="
    // are skipped. Levels are strict decimal integers (white space around them allowed).
    static PointList GetChannelValues(std::string_view xml);

    std::unique_ptr<ZRCurveTexture> pCurveMaker;
    bool bUseNewCurve = false;
};

}  // namespace ZRCoreRender::Algorithm
