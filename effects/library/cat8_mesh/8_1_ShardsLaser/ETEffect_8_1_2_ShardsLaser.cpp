/*
 * Renders a picture as a lit, relief-textured card in up to three steps that pass their results on
 * through two temporaries. DoBlit has the cell pattern child write the relief into A, binds A to
 * the material, and works out either a model matrix or an ambient-sample transform from the clip.
 * The card is then drawn into B, and a glow child or a last shader pass turns B into the output.
 * The steps communicate through material values, so each value has to be set before the draw that
 * reads it. Meshes are kept in cacheKeyValue between calls, until DoClear empties it.
 */
#include "effects/library/cat8_mesh/8_1_ShardsLaser/ETEffect_8_1_2_ShardsLaser.h"

#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Texture.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_8_1_2_ShardsLaser::GetEffectDescription() { return "<8_1_2>[shadergraph2shader]"; }
std::int32_t ETEffect_8_1_2_ShardsLaser::GetVersion() { return 20240220; }

ETEffectParamList ETEffect_8_1_2_ShardsLaser::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机");
    AddParamDesc(list, "_InputTexG", ETParamType::UrlInput, "ET_Noise_S4d.png", "渐变杂色");
    // DoBlit compares this with 1 exactly; any other value takes the branch that transforms the
    // quad.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "3D开关", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0, 0, 0, 0", "位置");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "角度");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 1, 1", "拉伸");
    AddParamDesc(list, "_Rotation1", ETParamType::Vector4, "0, -30, 0, 0", "光源方向");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.3", "漫反射影响", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "1.0", "反光强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.3", "材质粗糙程度", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_Depth", ETParamType::Double, "0.2", "法线深度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Scale2", ETParamType::Double, "0.03", "法线缩放", CreateSliderStyle(0.001, 10));
    AddParamDesc(list, "_Stretch2", ETParamType::Vector4, "1, 1, 1, 1", "法线拉伸");
    AddParamDesc(list, "_Diffusion", ETParamType::Double, "3", "分散", CreateSliderStyle(0, 3));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "颜色偏移", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Warp", ETParamType::Double, "0", "颜色扭曲", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Angle", ETParamType::Double, "45", "颜色旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Size", ETParamType::Double, "2", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_TileSize", ETParamType::Double, "2", "扭曲缩放", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Type", ETParamType::Int, "1", "后处理开关", CreateSliderStyle(0, 1));
    // DoBlit passes this to the glow child, so it has no part in that step when "_Type" is 0.
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "15", "发光程度", CreateSliderStyle(0, 100));
    return list;
}

std::shared_ptr<ETEffect_6_7_2_cellPattern> ETEffect_8_1_2_ShardsLaser::effect_6_7_2() {
    return ETCachedChildAs<ETEffect_6_7_2_cellPattern>(*this, "6_7_2");
}

std::shared_ptr<ETEffect_3_99_0_HDRPostGlow> ETEffect_8_1_2_ShardsLaser::effect_3_99_0() {
    return ETCachedChildAs<ETEffect_3_99_0_HDRPostGlow>(*this, "3_99_0");
}

void ETEffect_8_1_2_ShardsLaser::CalculateAmbientSample(float w, const orvik::Vector4& posM,
                                                        const orvik::Vector4& scalM, const orvik::Vector4& rotM,
                                                        orvik::Vector4& posA, orvik::Vector4& scalA, float& rotA) {
    constexpr float kPi = 3.1415927f;
    posA.x = posM.x * 0.01f;
    posA.y = posM.y * 0.01f;
    // Angles are in degrees. With w = 1000, scalM.x = 1, posM.z = 500 and rotM.y = 60 this gives 1
    // x 1.5 x 0.5 x 5 = 3.75. w must not be 0, since the depth is divided by it.
    scalA.x = scalM.x * (posM.z / w + 1.0f) * std::cos(rotM.y / 180.0f * kPi) * 5.0f;
    scalA.y = scalM.y * std::cos(rotM.x / 180.0f * kPi) * 5.0f;
    rotA = -rotM.z;
}

float ETEffect_8_1_2_ShardsLaser::AwayFromZero(float s) {
    // Tiny values are raised and the sign kept, so a negative stretch still mirrors: 0.000002
    // becomes 0.00001, and -3 stays -3. A NaN comes out as -0.00001, because fmax picks the number
    // and the comparison below is false.
    const float m = std::fmax(std::fabs(s), 0.00001f);
    return s >= 0.0f ? m : -m;
}

ETRenderStatus ETEffect_8_1_2_ShardsLaser::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Has to come before the output's size is read below.
    ETDebug::Assert(output != nullptr, [] { return std::string("<8_1_2> 没有输出纹理"); });
    prepareEffectZoneInfo(nrfi);
    const std::int32_t w = output->width(), h = output->height();

    // The cell pattern of the picture: the relief the shader lights.
    const RenderTexturePtr A = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    // Stays empty until the card is about to be drawn, which lets the catch block tell whether
    // there is a B to release.
    RenderTexturePtr B;
    try {
        // The child takes its speed as a shared helper. This effect declares no speed parameter,
        // so the helper is set to a plain 0.
        auto speed = std::make_shared<ETEffectParamSumHelper>();
        speed->SetupValue(0);
        auto cell = effect_6_7_2();
        cell->SetupParams(GetMatTexture(F::P_InputTex), GetMatTexture(F::P_InputTexNoise), 2, 1,
                          GetMatFloat(F::P_Diffusion), GetMatFloat(F::P_Scale2), GetMatVector(F::P_Stretch2),
                          orvik::Vector4(0, 0, 0, 0), 0, 0, speed);
        // The child gets an empty ext; the caller's ext goes to the step that writes the output.
        cell->DoBlit(rfi, nrfi, A, 0, {});
        // From here the material refers to A, so A must stay held until the card has been drawn.
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, A, "");

        const orvik::Vector4 stretch = GetMatVector(F::P_Stretch), pos = GetMatVector(F::P_Position),
                             rot = GetMatVector(F::P_Rotation), rot1 = GetMatVector(F::P_Rotation1);
        const float scale = GetMatFloat(F::P_Scale);
        // A "_Scale" or "_Stretch" component of 0 would flatten an axis of the model matrix;
        // AwayFromZero leaves 0.00001 instead.
        const float sx = AwayFromZero(stretch.x * scale), sy = AwayFromZero(stretch.y * scale),
                    sz = AwayFromZero(stretch.z * scale);

        const ETClipType type = LayerType();
        // Resource and group layers both get the mesh enlarged by fangda, but CardSizes below is
        // told only about resource layers. The two tests differ, so one can't replace the other.
        const bool enlarged = type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer;
        const ray_card::Sizes s =
            ray_card::CardSizes(*this, type == ETClipType::ResourceLayer, *output, "<8_1_2>");
        // The entry is a reference to what the cache returned, so the cache must not be cleared
        // before DrawCard has used its mesh.
        const ETRayMeshCache::MeshKeyValue& entry = cacheKeyValue.GetMesh(
            s.orgSize, s.expandSize, 2, 2, ETRayMeshCache::Layout::Card, enlarged ? fangda : 1.0f);
        const orvik::Matrix4x4 view = ray_card::View(s.expandSize), projection = ray_card::Projection(s.orgSize);

        // Neither "_Direction" nor "_Color" is declared in GetParameters, so their fixed values
        // are set here ahead of the draw.
        SetupVector4Value(F::S_Direction, F::P_Direction, orvik::Vector4(0, 0, 1, 0));
        SetupColorValue(F::S_Color, F::P_Color, orvik::Color(1, 1, 1, 1));

        orvik::Vector4 posM, scalM, rotM;
        orvik::Matrix4x4 model = orvik::Matrix4x4::identity;
        if (GetMatInteger(F::P_Mode) == 1) {
            const auto& sptr = GetSPTR(nrfi);
            const auto v4 = [](const ETVector4Entity& e) {
                return orvik::Vector4(static_cast<float>(e.x), static_cast<float>(e.y), static_cast<float>(e.z),
                                      static_cast<float>(e.w));
            };
            const orvik::Vector4 P = v4(sptr.currentPosition.pkgValue_Vector4),
                                 R = v4(sptr.currentRotation.pkgValue_Vector4),
                                 S = v4(sptr.currentScale.pkgValue_Vector4);
            posM = orvik::Vector4(pos.x + P.x, pos.y + P.y, pos.z + P.z, pos.w + P.w);
            // z and w can be 0 because CalculateAmbientSample reads only x and y of the scale.
            scalM = orvik::Vector4(sx * S.x, sy * S.y, 0, 0);
            rotM = orvik::Vector4(rot.x + R.x, rot.y + R.y, rot.z + R.z, rot.w + R.w);
            // With the default light at y = -30, a "_Rotation" y of 10 and a clip rotation y of
            // 20, rotM.y is 30 and the light is set to -60.
            SetupVector4Value(F::S_Rotation1, F::P_Rotation1,
                              orvik::Vector4(rot1.x - rotM.x, rot1.y - rotM.y, rot1.z - rotM.z, rot1.w - rotM.w));
        } else {
            posM = pos;
            scalM = orvik::Vector4(sx, sy, 0, 0);
            // The sign matters only for z, as the cosine is the same for x or y and their
            // negatives. CalculateAmbientSample negates z again, so a "_Rotation" z of 30 gives
            // rotA = 30 here, whereas in mode 1 an unrotated clip gives -30.
            rotM = orvik::Vector4(-rot.x, -rot.y, -rot.z, -rot.w);
            SetupVector4Value(F::S_Rotation1, F::P_Rotation1, rot1);
            // The quad turns by the same negated angles as rotM. This is the one place where the z
            // stretch is used.
            model = CameraMatrixCOPY::TRS(orvik::Vector3(pos.x, pos.y, pos.z), orvik::Vector3(-rot.x, -rot.y, -rot.z),
                                          orvik::Vector3(sx, sy, sz));
        }
        // The call below leaves z and w alone, so these starting values reach the shader: 0 for
        // the position, 1 for the scale. With "_Mode" 0 and default parameters, the results are
        // posA = (0, 0, 0, 0), scalA = (5, 5, 1, 1) and rotA = 0.
        orvik::Vector4 posA(0, 0, 0, 0), scalA(1, 1, 1, 1);
        float rotA = 0;
        CalculateAmbientSample(static_cast<float>(s.orgSize.x), posM, scalM, rotM, posA, scalA, rotA);
        SetupVector4Value(F::S_Position3, F::P_Position3, posA);
        SetupVector4Value(F::S_Scale3, F::P_Scale3, scalA);
        SetupDoubleValue(F::S_Rotation3, F::P_Rotation3, rotA);

        // A float target can hold light values above 1, which the glow can then still work with.
        B = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::ARGBFloat, RenderTextureReadWrite::Default, 1,
                         false);
        ray_card::DrawCard(*this, B, entry.mesh, model, view, projection, true);

        if (GetMatInteger(F::P_Type) != 0) {
            auto glow = effect_3_99_0();
            glow->SetupParams(B, GetMatFloat(F::P_BlurSize));
            glow->DoBlit(rfi, nrfi, output, 0, ext);
        } else {
            // Pass 2 takes its source from "_InputTex", so B replaces the layer's picture under
            // that name. This must stay after the cell pattern's setup, which reads the picture
            // from the same slot.
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, B, "");
            ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
        }
    } catch (...) {
        // A was taken before the try, so it is held whenever this block runs.
        ReleaseTemporary(A);
        if (B) ReleaseTemporary(B);
        throw;
    }
    ReleaseTemporary(A);
    // Both the glow and pass 2 read B, so it goes back only after the output is drawn.
    ReleaseTemporary(B);
    return ETRenderStatus::Rendered;
}

void ETEffect_8_1_2_ShardsLaser::DoClear() {
    // DoBlit asks the cache for its mesh on every call and keeps no reference afterwards, so
    // clearing between draws leaves nothing dangling there.
    cacheKeyValue.Clear();
    ETRayMeshEffect::DoClear();
}

ET_REGISTER_EFFECT(ETEffect_8_1_2_ShardsLaser);

}  // namespace ET
