/*
 * Turns a picture into a lit solid by running three shader passes with a blur effect between the
 * first two. The checks on the blur child and the picture come before any temporary is taken, so a
 * refusal draws nothing and holds nothing. The picture's size then fixes the square intermediates
 * and the shape values, and the passes hand their results on by rebinding the material's input
 * textures. The order of draws and bindings is therefore part of the algorithm.
 */
#include "effects/library/cat5_key/5_74_3DRasterExtrude/ETRasterExtrude3DEffects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"
#include "platform/gpu/Texture.h"

namespace ET {

using ExtrudeF = ETShaderFactory;

ETEffectParamList ETEffect_5_74_0_3DRasterExtrude::GetParameters() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    static const std::vector<ET3DShapeRow> rows = {
        {"_InputTex", T::RetainInput, "", ""},
        {"_Anchor", T::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Stretch", T::Vector4, "(1, 1, 1, 0)", "拉伸"},
        {"_Depth", T::Double, "1", "厚度", S::Slider, 0.01, 10},
        {"_Scale", T::Double, "1", "大小", S::Slider, 0.01, 10},
        {"_Rotation", T::Vector4, "(0, 0, 0, 0)", "旋转"},
        {"_Color", T::Color, "(1, 0, 0, 1)", "填充色"},
        {"_Opacity", T::Double, "1.0", "填充色", S::Slider, 0, 1},
        {"_ColorA", T::Color, "(0, 0, 1, 1)", "渐弱色"},
        {"_Opacity1", T::Double, "1.0", "渐弱色", S::Slider, 0, 1},
        {"_Type", T::Int, "2", "类型", S::List, 0, 0, Shape3D::LaterTypeItems(false)},
        {"_ColorB", T::Color, "(1, 1, 1, 1)", "光源颜色"},
        {"_ColorC", T::Color, "(0.3, 0.3, 0.3, 1)", "环境光颜色"},
        {"_Rotation2", T::Vector4, "(15, -15, 0, 0)", "光源角度"},
        {"_Length", T::Double, "5.0", "光源距离", S::Slider, 0.1, 10},
        {"_Strength", T::Double, "1.0", "光源强度", S::Slider, 0, 5},
        {"_Mode", T::Int, "0", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
        {"_Mirror", T::Double, "20.0", "镜面反光", S::Slider, 1, 20},
        {"_Intensity", T::Double, "0.1", "反光度", S::Slider, 0, 1},
        {"_Position", T::Vector4, "(0, 0, -8, 0)", "相机位置"},
        {"_BlurSize", T::Double, "25", "模糊", S::Slider, 1, 100},
        {"_Loop", T::Int, "150", "循环", S::Slider, 50, 200},
    };
    std::vector<std::string> order;
    // The order is read from the table itself, so moving a row moves the parameter and no second
    // key list has to be kept in step.
    for (const auto& r : rows) order.push_back(r.key);
    return Shape3D::BuildSchema(order, {}, rows);
}

std::string ETEffect_5_74_0_3DRasterExtrude::GetEffectDescription() { return "<5_74_0>[3D 栅格挤压]"; }
std::int32_t ETEffect_5_74_0_3DRasterExtrude::GetVersion() { return 20240618; }

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_5_74_0_3DRasterExtrude::BlurEffect() {
    // The cast yields null for a cached effect of another class, and the result shares ownership
    // with the cached pointer.
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

ETRenderStatus ETEffect_5_74_0_3DRasterExtrude::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    // The blur's target would otherwise be read uninitialised by pass 1: refuse before any draw.
    const auto blur = BlurEffect();
    if (!blur)
        throw std::runtime_error("3D 栅格挤压 Effect=" + EffectName() +
                                 ": the child 4_6_8 is not ETEffect_4_6_8_dualKawaseBlur");
    const float f = GetMatInteger(ExtrudeF::P_Mode) != 0 ? 1.25f : 1.0f;
    // Must be read before the rebinding below replaces "_InputTex". The check that follows
    // compares the texture object, not its pixels, so a supplied picture that happens to be black
    // is accepted.
    const TexturePtr input = GetMatTexture(ExtrudeF::P_InputTex);
    // A material that never received a picture holds only its declaration's shared black stand-in.
    if (!input || input == orvik::gpu::Texture2D::blackTexture())
        throw std::runtime_error("3D 栅格挤压 Effect=" + EffectName() + ": no texture in _InputTex");
    // The cast truncates: with "_Mode" on, 101 x 75 becomes 126 x 93, and the ratio below is taken
    // from these whole numbers.
    const auto w = static_cast<std::int32_t>(f * static_cast<float>(input->width()));
    const auto h = static_cast<std::int32_t>(f * static_cast<float>(input->height()));
    const float a = static_cast<float>(w) / static_cast<float>(std::max(h, 1));
    // The diagonal of the picture measured in picture heights: 1920 x 1080 gives a = 1.7778 and l
    // = 2.0397.
    const float l = std::sqrt(a * a + 1.0f);
    SetupVector4Value(ExtrudeF::S_Ratio, ExtrudeF::P_Ratio, orvik::Vector4(a, 1.0f, l, 1.0f));
    // The larger side, at least 1, so 1920 x 1080 with "_Mode" on works in 2400 x 2400 squares.
    const std::int32_t side = std::max(std::max(w, h), 1);

    const float s = GetMatFloat(ExtrudeF::P_Scale);
    const orvik::Vector4 v = GetMatVector(ExtrudeF::P_Stretch);
    const float d = GetMatFloat(ExtrudeF::P_Depth);
    // The stretch's z is not used; thickness comes from depth. Scale 0.5, stretch (2, 4, 9) and
    // depth 3 give (1, 2, 1.5, 0).
    SetupVector4Value(ExtrudeF::S_Size, ExtrudeF::P_Size, orvik::Vector4(s * v.x, s * v.y, s * d, 0.0f));

    const auto t1 = GetTemporary(side, side);
    // The qualified call runs the base class's single-pass draw; an unqualified DoBlit would call
    // this override again without end.
    ETEffect::DoBlit(rfi, nrfi, t1, 0, ext);
    const auto t2 = GetTemporary(side, side);
    // Set on each render because t1 is a new temporary and "_BlurSize" may have changed, and after
    // pass 0 because the blur reads what that pass drew.
    blur->SetupParams(t1, static_cast<double>(GetMatFloat(ExtrudeF::P_BlurSize)), 0);
    blur->DoBlit(rfi, nrfi, t2, 0, ext);
    SetupUrlInputValue(ExtrudeF::S_InputTex, ExtrudeF::P_InputTex, t1, "");
    SetupUrlInputValue(ExtrudeF::S_InputTex1, ExtrudeF::P_InputTex1, t2, "");
    // A third square is needed because pass 1 reads both t1 and t2 while it writes.
    const auto t3 = GetTemporary(side, side);
    ETEffect::DoBlit(rfi, nrfi, t3, 1, ext);
    // Pass 2 reads the relief through the same input that held the sharp square, so this must
    // follow pass 1.
    SetupUrlInputValue(ExtrudeF::S_InputTex, ExtrudeF::P_InputTex, t3, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    // Released after the last draw, since pass 2 still reads t3.
    ReleaseTemporary(t3);
    ReleaseTemporary(t1);
    ReleaseTemporary(t2);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_74_0_3DRasterExtrude);

}  // namespace ET
