/*
 * Builds the row of ghosts in a feedback loop: the shape is rendered once into a square texture,
 * then each turn reads the picture so far and writes it, with one more ghost, into a second
 * texture before the two swap. The inherited light base supplies the light position, the effect
 * zone and passes 0 to 2, run on this object's own material, while a separate cached child does
 * the final composite. Values are read into locals first, because later steps overwrite material
 * entries such as _InputTex.
 */
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_0_iris.h"

#include <numbers>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using TexFormat = orvik::gpu::RenderTextureFormat;
}  // namespace

std::string ETEffect_10_1_0_iris::GetEffectDescription() { return "<10_1_0>[虹膜光iris]"; }

std::int32_t ETEffect_10_1_0_iris::GetVersion() { return 20230816; }

ETEffectParamList ETEffect_10_1_0_iris::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_0_lightBase::GetParameters();
    iris::AppendGhostRows(list, {"5", "0.2", "6", "0.2", "0", "0", "0", "0", "0", "0", "0", "0"}, true);
    return list;
}

std::shared_ptr<ETEffect_10_0_0_lightBase> ETEffect_10_1_0_iris::LightBase() {
    return ETCachedChildAs<ETEffect_10_0_0_lightBase>(*this, "10_0_0");
}

ETRenderStatus ETEffect_10_1_0_iris::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    // The light axis and the effect zone.
    adaptVector = false;
    // Fills effectZone, so it has to run before the zone width is taken below.
    prepareEffectZoneInfo(nrfi);
    const float zoneWidth = effectZone.z - effectZone.x;
    const orvik::Vector4 C = GetMatVector(F::P_Anchor);
    const orvik::Vector4 P0 = calculateLightSource(C);
    const orvik::Vector4 offset = GetMatVector(F::P_Offset);
    // C keeps the anchor without the offset, and the row axis and the compositing child use that
    // one. The passes drawn from this material see the shifted anchor.
    SetupVector4Value(F::S_Anchor, F::P_Anchor,
                      orvik::Vector4(C.x + offset.x, C.y + offset.y, C.z + offset.z, C.w + offset.w));
    const orvik::Vector4 E = GetMatVector(F::P_Anchor2);
    const float length = GetMatFloat(F::P_Length);
    // Held here because the loop rebinds _InputTex to the accumulated ghosts, while the composite
    // still needs the layer.
    const TexturePtr I = GetMatTexture(F::P_InputTex);
    const float S = GetMatFloat(F::P_Scale);

    // The ghost shape.
    const std::int32_t g = iris::ShapeSideOnCanvas(zoneWidth, I->width(), I->height(), S);
    const RenderTexturePtr G = GetTemporary(g, g, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // The call names the base class on purpose: a plain DoBlit would dispatch to this override and
    // recurse.
    ETEffect_10_0_0_lightBase::DoBlit(rfi, nrfi, G, 1);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, G, "");

    const std::int32_t A = GetMatInteger(F::P_Amount);
    const orvik::Vector4 St = GetMatVector(F::P_Stretch);
    SetupVector4Value(F::S_Stretch, F::P_Stretch, St);
    const float Sp = GetMatFloat(F::P_Spread);
    const iris::RowAxis row = iris::RowAxisOf(C, E, length, GetMatInteger(F::P_Style) != 0);
    // _Rotation is held converted (radians) by the first light base.
    const float R = GetMatFloat(F::P_Rotation);
    const float Op = GetMatFloat(F::P_Opacity);
    const float B0 = GetMatFloat(F::P_Brightness0);
    const float rSp = GetMatFloat(F::P_RandomSpread);
    const float rB = GetMatFloat(F::P_RandomBightness);
    const float rS = GetMatFloat(F::P_RandomSize);
    const float rA = GetMatFloat(F::P_RandomAngle);
    const float rO = GetMatFloat(F::P_RandomOpacity);
    const float N = static_cast<float>(GetMatInteger(F::P_Number));

    // The two ghost textures; acc starts from pass 0 drawn at 2 x 2 and stretched over it.
    RenderTexturePtr acc = GetTemporary(I->width(), I->height(), 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr other = GetTemporary(I->width(), I->height(), 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    {
        const RenderTexturePtr start = GetTemporary(2, 2, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
        ETEffect_10_0_0_lightBase::DoBlit(rfi, nrfi, start, 0);
        // The first ghost reads acc, so it needs defined content before the loop. With an amount
        // of 0 this start picture goes straight to the composite.
        Blit(start, acc);
        ReleaseTemporary(start);
    }
    const std::int32_t seed = GetMatInteger(F::P_Seed);

    orvik::Vector4 p = P0;
    for (std::int32_t i = 0; i < A; ++i) {
        // Bound again on each turn, since the swap changes which texture acc is; a pass must not
        // read the texture it draws into.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, acc, "");
        const iris::GhostRandom r = iris::GhostRandomOf(GetrValue(i, seed));
        // With zone width 1, S 1, rS 0.5 and r.a 0.4 this gives 0.25 * 0.8 = 0.2. The opacity
        // below uses the same r.a, so with both random amounts positive a smaller ghost is also a
        // fainter one.
        SetupDoubleValue(F::S_Scale2, F::P_Scale2, zoneWidth * (S * 0.25f * (1.0f - rS * r.a)));
        SetupVector4Value(F::S_Anchor1, F::P_Anchor1, p);
        SetupDoubleValue(F::S_Rotation2, F::P_Rotation2,
                         R + rA * (r.c * std::numbers::pi_v<float> * 2.0f / N));
        SetupDoubleValue(F::S_Opacity2, F::P_Opacity2, Op * (1.0f - rO * r.a));
        // Maps the brightness from 0..1 to -1..1: 0.5 becomes 0 and 0.75 becomes 0.5. The random
        // part is then added on top.
        SetupDoubleValue(F::S_Brightness2, F::P_Brightness2, 2.0f * B0 - 1.0f + rB * (2.0f * r.c));
        ETEffect_10_0_0_lightBase::DoBlit(rfi, nrfi, other, 2);
        // The position moves on after the draw, so the first ghost sits at the light source
        // itself.
        p = iris::NextGhost(p, row.direction, iris::GhostStep(Sp, row.length, rSp, r.b));
        std::swap(acc, other);
    }

    ReleaseTemporary(G);
    // After the last swap acc holds the finished row and other the state one ghost earlier, so
    // other can go now. acc has to live until the child has drawn.
    ReleaseTemporary(other);
    const auto base = LightBase();
    const std::int32_t showPoint = GetMatInteger(F::P_ShowPoint) == 1 && ShowUIDots() ? 1 : 0;
    base->SetupParams(I, acc, GetMatColor(F::P_GlowColors), GetMatInteger(F::P_Mode), showPoint, C, E);
    // Hands the child the rotation state and zone worked out for this layer; it has to come before
    // the child's DoBlit.
    base->SetupRVParams(rotateCenter, rotateRevert, rotateApply, effectZone, isVectorLayer());
    base->DoBlit(rfi, nrfi, output, 0);
    ReleaseTemporary(acc);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_1_0_iris);

}  // namespace ET
