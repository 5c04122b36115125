/*
 * Supplies the two brightness curve textures that a shader asks for by property ID. They are built
 * on first request from fixed control points, kept in the members for later requests, and freed in
 * DoRelease.
 */
#include "effects/library/cat3_colour/3_2002_brightness/ETBrightnessCurves.h"

#include <array>
#include <utility>

#include "curves/colour/COMCurveTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using CurvePoints = std::array<std::pair<int, int>, 5>;
// Pairs of input and output level, 0 .. 255, in rising input order. Input 127 goes down to 37 here
// and up to 217 in the brightening set.
constexpr CurvePoints kDarkenPoints{{{0, 0}, {70, 8}, {127, 37}, {201, 123}, {255, 255}}};
constexpr CurvePoints kBrightenPoints{{{0, 0}, {43, 112}, {127, 217}, {188, 247}, {255, 255}}};

bool CurveAlive(const ETEffect::RenderTexturePtr& t) { return t && t->IsCreated(); }

// Both resets come first because one helper serves both curves in turn; points left from the
// darkening curve would otherwise mix into the brightening one.
void LoadAlphaCurve(COMCurveTextureHelper& helper, const CurvePoints& points) {
    helper.Reset();
    helper.curveMaker.Reset();
    for (const auto& [x, y] : points) helper.curveMaker.Append(x, y);
    helper.curveMaker.MakeCurve();
    helper.SetChannelCurve(3);
}

}  // namespace

void ETBrightnessCurveBase::SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) {
    using F = ETShaderFactory;
    // A request for either curve falls through and binds both; other inputs go to the base class.
    if (shaderID != F::P_InputTexCurveMin && shaderID != F::P_InputTexCurveMax) {
        ETEffect::SetupAutoCreateInputValue(key, shaderID);
        return;
    }
    if (!CurveAlive(_texMin) || !CurveAlive(_texMax)) {
        COMCurveTextureHelper helper;
        // Each texture is tested on its own, so losing one does not rebuild the other.
        if (!CurveAlive(_texMin)) {
            LoadAlphaCurve(helper, kDarkenPoints);
            _texMin = NewRenderTexture(minKey, helper.GetTextureWidth(), helper.GetTextureHeight(), 0,
                                       orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1);
            helper.CommitCurve(_texMin);
        }
        if (!CurveAlive(_texMax)) {
            LoadAlphaCurve(helper, kBrightenPoints);
            _texMax = NewRenderTexture(maxKey, helper.GetTextureWidth(), helper.GetTextureHeight(), 0,
                                       orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1);
            helper.CommitCurve(_texMax);
        }
        helper.Release();
    }
    SetupUrlInputValue(F::S_InputTexCurveMin, F::P_InputTexCurveMin, _texMin, "");
    SetupUrlInputValue(F::S_InputTexCurveMax, F::P_InputTexCurveMax, _texMax, "");
}

void ETBrightnessCurveBase::DoRelease() {
    // Textures are freed by key, and the handles are dropped afterwards so that a later setup
    // builds them again.
    if (CurveAlive(_texMin)) FreeRenderTexture(minKey);
    if (CurveAlive(_texMax)) FreeRenderTexture(maxKey);
    _texMin.reset();
    _texMax.reset();
    ETEffect::DoRelease();
}

}  // namespace ET
