/*
 * Draws a checkerboard and puts it on the output in one of three ways. SetupParams stores the
 * values on the material, and DoBlit reads the mode and the layer back from there, so the values
 * must be set before a draw. The squares go first into a temporary, which is then copied, used as
 * a second input of pass 1, or handed to the cached blend child as its top layer.
 */
#include "effects/library/cat5_key/5_19_Chessboard/ETEffect_5_19_0_Chessboard.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {
using ChessF = ETShaderFactory;
}  // namespace

std::string ETEffect_5_19_0_Chessboard::GetEffectDescription() { return "<5_19_0>[棋盘]"; }

std::int32_t ETEffect_5_19_0_Chessboard::GetVersion() { return 20231102; }

ETEffectParamList ETEffect_5_19_0_Chessboard::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0,0,0,0", "锚点");
    // The default is about 1/11, so unstretched squares fit some eleven times into the height.
    AddParamDesc(list, "_Size", ETParamType::Double, "0.09090909", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Feather", ETParamType::Vector4, "0,0,0,0", "羽化");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    // The item values must agree with the branches of DoBlit and BlendModeOf: "0" and "4" are
    // handled in DoBlit itself, the others go to the blend child.
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"无", "0"}, {"正常", "1"}, {"叠加", "2"}, {"柔光", "3"}, {"变暗", "4"}}));
    return list;
}

std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_19_0_Chessboard::blendEffect() {
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}

void ETEffect_5_19_0_Chessboard::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color,
                                             const orvik::Vector4& _Anchor, double _Size,
                                             const orvik::Vector4& _Stretch, const orvik::Vector4& _Feather,
                                             double _Opacity, std::int32_t _Mode) {
    using F = ChessF;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupVector4Value(F::S_Stretch, F::P_Stretch, _Stretch);
    SetupVector4Value(F::S_Feather, F::P_Feather, _Feather);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
}

std::int32_t ETEffect_5_19_0_Chessboard::BlendModeOf(std::int32_t mode) {
    // DoBlit takes 0 and 4 out beforehand, so the default serves 1 and values outside the list,
    // such as 7.
    switch (mode) {
        case 2: return 30;
        case 3: return 31;
        default: return 0;
    }
}

ETRenderStatus ETEffect_5_19_0_Chessboard::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ChessF;
    const RenderTexturePtr rt = GetTemporary(output->width(), output->height(), 0,
                                             orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, false);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    // The qualified call runs the base draw; an unqualified one would enter this override again
    // and recurse.
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, rt, 0, ext);
    if (mode == 0) {
        Blit(rt, output);
        ReleaseTemporary(rt);
        return status;
    }
    if (mode == 4) {
        // Pass 1 samples the squares, so they must be bound after pass 0 has filled rt and before
        // the next draw.
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, rt, "");
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
        ReleaseTemporary(rt);
        return ETRenderStatus::Rendered;
    }
    const auto blend = blendEffect();
    // Mode 3, for instance, arrives as 31 with the squares over the layer. The opacity here is a
    // fixed 1.0; "_Opacity" is not passed on to the child.
    blend->SetupParams(BlendModeOf(mode), 1, rt, GetMatTexture(F::P_InputTex), 1.0);
    const ETRenderStatus blended = blend->DoBlit(rfi, nrfi, output, 0, ext);
    // Released only now, because the blend reads rt while drawing.
    ReleaseTemporary(rt);
    return blended;
}

ET_REGISTER_EFFECT(ETEffect_5_19_0_Chessboard);

}  // namespace ET
