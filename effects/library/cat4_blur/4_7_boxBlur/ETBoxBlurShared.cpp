/*
 * Shared steps of the box blur effects: the parameter list, the layer's corners in 0..1
 * coordinates, the number and strength of blur cycles, and the drawing of a frame. DrawFrame fills
 * the output, has the frame's cycles callback blur it against a second texture B, and then
 * finishes from B. RunCycles does such blurring by drawing back and forth between two textures,
 * with its count and radius factor taken from CyclesFor. Passes 0 and 1 blur along one axis each,
 * pass 2 turns the picture and pass 3 handles repeated edges.
 */
#include "effects/library/cat4_blur/4_7_boxBlur/ETBoxBlurShared.h"

#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::box_blur {

using F = ETShaderFactory;
using Items = std::vector<std::pair<std::string, std::string>>;

ETEffectParamList Parameters(bool withScale) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "方框模糊强度",
                           ETEffect::CreateSliderStyle(0, 200));
    if (withScale)
        ETEffect::AddParamDesc(list, "_Scale", ETParamType::Int, "1", "下采样比例", ETEffect::CreateSliderStyle(1, 8));
    // The list values are the numbers the drawing code compares with: RunCycles picks its axes
    // from 0, 1 or 2, and DrawFrame repeats edges only for 1.
    ETEffect::AddParamDesc(list, "_Style", ETParamType::Int, "0", "模糊方向",
                           ETEffect::CreateListStyle(Items{{"水平和垂直", "0"}, {"水平", "1"}, {"垂直", "2"}}));
    ETEffect::AddParamDesc(list, "_Repeat", ETParamType::Int, "0", "重复边缘像素",
                           ETEffect::CreateListStyle(Items{{"关", "0"}, {"开", "1"}}));
    return list;
}

// Corners are packed in pairs, bottom-left with top-left, then bottom-right with top-right. A
// vector layer takes precedence over expand, and only that branch sets the rotation. A non-zero
// MotionTileMode, or a null expand on a non-vector layer, returns the default Corners.
Corners CornersFor(const Modrel::MdPlanClipTransformEntity& sptr, bool vectorLayer, const ETSizeEntity& preview,
                   const Modrel::MdExpandSizeEntity* expand) {
    Corners c;
    if (sptr.MotionTileMode != 0) return c;
    if (vectorLayer) {
        const float pw = static_cast<float>(preview.width), ph = static_cast<float>(preview.height);
        // Points count from the preview's centre, so x = 50 in a preview 200 wide gives (100 + 50)
        // / 200 = 0.75. Width and height must not be zero.
        auto uv = [&](const ETVector2Entity& p) {
            return orvik::Vector2((pw / 2.0f + static_cast<float>(p.x)) / pw, (ph / 2.0f + static_cast<float>(p.y)) / ph);
        };
        const auto& r = sptr.rectangleUiPoint;
        const orvik::Vector2 bl = uv(r.bottom_left), tl = uv(r.top_left), br = uv(r.bottom_right), tr = uv(r.top_right);
        c.position1 = {bl.x, bl.y, tl.x, tl.y};
        c.position2 = {br.x, br.y, tr.x, tr.y};
        c.rotationDegrees = sptr.currentRotation.pkgValue_Vector4.z;
        return c;
    }
    if (expand) {
        auto map = [&](float x, float y) {
            return Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(orvik::Vector2(x, y), expand->expandedSize,
                                                                     expand->oriRenderSize);
        };
        const orvik::Vector2 bl = map(0, 0), tl = map(0, 1), br = map(1, 0), tr = map(1, 1);
        c.position1 = {bl.x, bl.y, tl.x, tl.y};
        c.position2 = {br.x, br.y, tr.x, tr.y};
    }
    return c;
}

// Scales the blur with the picture, 480 being the size where count = n and k = 1. Since k x count
// = sides x n, the rounding of count is made up for in k. For n = 10 and a shorter side of 960,
// sides = 2, count = 10 + 8 = 18 and k = 20 / 18 = 1.11. A count of zero gives k = 0 instead of a
// division by zero.
Cycles CyclesFor(std::int32_t n, std::int32_t shorterSide) {
    const float sides = static_cast<float>(shorterSide) / 480.0f;
    Cycles c;
    c.count = n + static_cast<std::int32_t>(std::trunc((sides - 1.0f) * static_cast<float>(n) * 0.8f));
    c.k = c.count != 0 ? sides * (static_cast<float>(n) / static_cast<float>(c.count)) : 0.0f;
    return c;
}

ETRenderStatus RunCycles(ETEffect& effect, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& a,
                         std::int32_t shorterSide, const ETEffect::RenderTexturePtr& b,
                         const ETEffect::ExtProducer& ext, bool lastIntoAKept) {
    const std::int32_t n = effect.GetMatInteger(F::P_Iterations);
    const float s = effect.GetMatFloat(F::P_Intensity);
    const std::int32_t style = effect.GetMatInteger(F::P_Style);
    const Cycles cycles = CyclesFor(n, shorterSide);
    if (cycles.count < 1) {
        // Nothing to blur: B, where the caller takes the result from, holds the picture as it is.
        ETEffect::Blit(a, b);
        return ETRenderStatus::UnRender;
    }
    const LinearClampedReads readA(a), readB(b);
    // The reads of a pass from `from` into `into` along the pass's axis (0 horizontal, 1 vertical).
    auto reads = [](float radius, int pass, const ETEffect::RenderTexturePtr& from,
                    const ETEffect::RenderTexturePtr& into) {
        return pass == 0 ? ReadsFor(SourceRadius(radius, from->width(), into->width()))
                         : ReadsFor(SourceRadius(radius, from->height(), into->height()));
    };
    // Style 0 blurs horizontally then vertically; 1 runs both passes horizontally and 2 both
    // vertically, so a cycle is two draws in every style.
    const int first = style == 2 ? 1 : 0;
    const int second = style == 1 ? 0 : 1;
    ETRenderStatus status = ETRenderStatus::Rendered;
    for (std::int32_t i = 0; i < cycles.count; ++i) {
        const float r1 = cycles.k * s * static_cast<float>(i + 1);
        effect.SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, r1);
        SetupReads(effect, reads(r1, first, a, b));
        effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
        status = effect.ETEffect::DoBlit(rfi, nrfi, b, first, ext);
        effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, "");
        // The second radius is the next cycle's first: with k x s = 2 the cycles use 2 and 4, then
        // 4 and 6, then 6 and 8.
        const float r2 = cycles.k * s * static_cast<float>(i + 2);
        effect.SetupDoubleValue(F::S_IntensityTransformation, F::P_IntensityTransformation, r2);
        Reads nothing;
        nothing.centreWeight = 0.0f;
        // After the last cycle the result is read from B, which this draw doesn't touch. Unless
        // lastIntoAKept is set, that final draw into A gets a zero centre weight, so A must not be
        // used afterwards.
        SetupReads(effect, lastIntoAKept || i + 1 < cycles.count ? reads(r2, second, b, a) : nothing);
        status = effect.ETEffect::DoBlit(rfi, nrfi, a, second, ext);
    }
    return status;
}

// Every path ends with the picture in frame.output, which also serves as texture A of the cycles.
// The turned path and the repeat path return the status of their last draw, the plain path that of
// the cycles.
ETRenderStatus DrawFrame(ETEffect& effect, std::int64_t rfi, std::int64_t nrfi, const Frame& frame,
                         const ETEffect::ExtProducer& ext) {
    const bool repeat = effect.GetMatInteger(F::P_Repeat) == 1;
    ETRenderStatus status = ETRenderStatus::Rendered;
    if (frame.rotation != 0.0) {
        frame.turn();
        effect.ETEffect::DoBlit(rfi, nrfi, frame.output, 2, ext);
        status = frame.cycles(frame.output, frame.shorterSide, frame.b);
        if (repeat) {
            effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, frame.b, "");
            effect.ETEffect::DoBlit(rfi, nrfi, frame.output, 3, ext);
            // The turn back reads B and writes the output, so the edge pass result has to be
            // copied to B first; a draw can't safely sample its own target.
            ETEffect::Blit(frame.output, frame.b);
        }
        effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, frame.b, "");
        frame.turnBack();
        return effect.ETEffect::DoBlit(rfi, nrfi, frame.output, 2, ext);
    }
    ETEffect::Blit(frame.input, frame.output);
    status = frame.cycles(frame.output, frame.shorterSide, frame.b);
    if (!repeat) {
        ETEffect::Blit(frame.b, frame.output);
        return status;
    }
    // Bound again here because cycles may end without binding B, as RunCycles does when it has
    // nothing to blur.
    effect.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, frame.b, "");
    return effect.ETEffect::DoBlit(rfi, nrfi, frame.output, 3, ext);
}

}  // namespace ET::box_blur
