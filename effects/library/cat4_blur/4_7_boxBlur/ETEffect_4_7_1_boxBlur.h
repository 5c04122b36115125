#pragma once
// ETEffect_4_7_1_boxBlur: the box blur of 4_7_0 with fewer cycles and a fixed down-sampling of
// 1.5; what 4_7_0 works out per fragment is worked out here in the code and the vertex stage (the
// read table of a box pass, the turned read point, the layer's rectangle), and the turn onto the
// layer's axes arrives as the matrix _Rotation.
//
// Cycles as in 4_7_0 (box_blur::CyclesFor, box_blur::RunCycles) with n from this class's mapping.
// Radius of one box pass (pass 0 horizontal, pass 1 vertical): with t = _IntensityTransformation
// the pass averages a window of 2 r + 1 texels of its source along its axis, centred on the
// fragment, r = t * src / max(src, dst) source texels (src and dst the source's and the target's
// sizes along that axis), that is t pixels of the full-size picture, exact up to r = 24 (as 4_7_0).
// A draws into the 1 / 1.5 size B therefore cover t output pixels, B into A t output pixels too.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_4_7_1_boxBlur final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The strength v as cycles n, size s and the down-sampling 1.5: n = 3 for v <= 50 and 6 for
    // v <= 100 with the s of 4_7_0; above, t = (v - 100) / 200, n = 2 t + 11 rounded half to even,
    // c = (n - 5) / n, s = c + (v - (t + 1) 100) / 100 (1 - c).
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
        double scale = 1.5;
    };
    static IterAndIntensity GetIterAndIntensity(double v);

    // "_Intensity" (by its property id) stores s as _Intensity, n as _Iterations and 1.5 as the
    // real _Scale; every other value goes to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // _InputTex, _Intensity, _Style, _Repeat, in this order.
    void SetupParams(const TexturePtr& input, double intensity, std::int32_t style, std::int32_t repeat);

    // Writes _Position1 and _Position2 (box_blur::CornersFor) and returns the layer's rotation in
    // degrees (0 off vector layers).
    double calculatePositionAndSPTR(const Modrel::MdPlanClipTransformEntity& sptr);

    // The box cycles between A and B (box_blur::RunCycles).
    ETRenderStatus DoBlitBoxBlur(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& a,
                                 std::int32_t shorterSide, const RenderTexturePtr& b, const std::string& tag);

    // As 4_7_0, with B of trunc(output / _Scale) (real _Scale, not above 0 fails; at least 1 x 1)
    // and the turn as the matrix _Rotation of r * 0.017453292 radians about z with _RotationZ = 1,
    // the way back with _RotationZ = -1.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // As 4_7_0: reads _Repeat through FindParam, returns the unexpanded size times 1.5 rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

}  // namespace ET
