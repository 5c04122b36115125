#pragma once
// What the box blurs 4_7_0 and 4_7_1 share: their schema, the layer corners they hand their
// rotation and edge-repeat passes, the cycle schedule of the box passes and the frame both draw
// (copy or turn into the layer's axes, the cycles, the optional edge repeat, the way back).
//
// The passes (box_blur.glsl): pass 0 a horizontal and pass 1 a vertical box, pass 2 the
// turn about the centre of the layer's corners, pass 3 the picture with the pixels outside the
// layer's rectangle taken from its nearest edge pixel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETBoxReads.h"

namespace ET::box_blur {

// The schema of 4_7_0 (with "_Scale") and 4_7_1 (without).
ETEffectParamList Parameters(bool withScale);

// The layer's corners in the texture's UV (y up): position1 = (bottom-left x, y, top-left x, y),
// position2 = (bottom-right x, y, top-right x, y); the layer's rotation in degrees.
struct Corners {
    orvik::Vector4 position1{0.0f, 0.0f, 0.0f, 1.0f};
    orvik::Vector4 position2{1.0f, 0.0f, 1.0f, 1.0f};
    double rotationDegrees = 0.0;
};

// The corners for a frame: the unit square, except with MotionTileMode 0 on a vector layer (the
// record's corners, offsets from the preview's centre, as ((PW / 2 + x) / PW, (PH / 2 + y) / PH)
// with the rotation of currentRotation.z) or on an expanded canvas (the unit square mapped into
// the expanded texture, no rotation).
Corners CornersFor(const Modrel::MdPlanClipTransformEntity& sptr, bool vectorLayer, const ETSizeEntity& preview,
                   const Modrel::MdExpandSizeEntity* expand);

// The number of cycles for n base cycles on an input whose shorter side is S, and the factor k of
// the per-pass radius: count = n + trunc((S / 480 - 1) n 0.8), k = S / 480 * (n / count), in
// single precision.
struct Cycles {
    std::int32_t count = 0;
    float k = 0.0f;
};
Cycles CyclesFor(std::int32_t n, std::int32_t shorterSide);

// The cycles between A and B with the material's _Iterations (n), _Intensity (s) and _Style:
// cycle i draws A into B with radius k s (i + 1) (pass 1 for style 2, else 0), then B into A with
// k s (i + 2) (pass 0 for style 1, else 1), each pass with its reads worked out here for the
// sizes of A and B, which are sampled with edge clamping and bilinear filtering meanwhile. The
// result is B after the last cycle's first draw. Returns the last draw's status; with no cycle B
// receives a copy of A and UnRender is returned. With lastIntoAKept false the caller takes nothing
// from A after the cycles: the last draw into A is still drawn with its _IntensityTransformation,
// but reads nothing and leaves A transparent.
ETRenderStatus RunCycles(ETEffect& effect, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& a,
                         std::int32_t shorterSide, const ETEffect::RenderTexturePtr& b,
                         const ETEffect::ExtProducer& ext, bool lastIntoAKept = true);

// The frame after the strength test, with B taken: turned (rotation not 0: the setter `turn`
// prepares pass 2 into the layer's axes, `turnBack` the way back) or copied into the output, the
// cycles with A = the output, then the result taken from B, through pass 3 when _Repeat is 1.
// Returns the status of the last draw.
struct Frame {
    const ETEffect::TexturePtr& input;
    const ETEffect::RenderTexturePtr& output;
    const ETEffect::RenderTexturePtr& b;
    std::int32_t shorterSide;
    double rotation;  // 0: no turn
    std::function<void()> turn;
    std::function<void()> turnBack;
    std::function<ETRenderStatus(const ETEffect::RenderTexturePtr& a, std::int32_t shorterSide,
                                 const ETEffect::RenderTexturePtr& b)>
        cycles;
};
ETRenderStatus DrawFrame(ETEffect& effect, std::int64_t rfi, std::int64_t nrfi, const Frame& frame,
                         const ETEffect::ExtProducer& ext);

}  // namespace ET::box_blur
