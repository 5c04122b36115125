/*
 * Draws coloured edges just inside the border of the layer's own picture, or that picture alone as
 * a placed texture. Each draw fetches the picture from the host, fits it into the output less a
 * margin and hands size and picture to the shader. Both views share these values, so they are set
 * before the branch. The edge view then takes two passes linked by a temporary target, while the
 * texture view takes one.
 */
#include "effects/library/cat5_key/5_41_matteEdge/ETEffect_5_41_0.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using MatteEdgeF = ETShaderFactory;
// Kept off the fitted picture's size on each axis.
constexpr float kMatteEdgeMargin = 1.5f;
constexpr std::int32_t kMatteEdgeTexturePass = 2;
}  // namespace

std::string ETEffect_5_41_0_MX哑光边缘::GetEffectDescription() { return "<5_41_0>[MX][哑光边缘]"; }
std::int32_t ETEffect_5_41_0_MX哑光边缘::GetVersion() { return 20240820; }

ETEffectParamList ETEffect_5_41_0_MX哑光边缘::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Thickness", ETParamType::Double, "5", "边缘大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.5", "羽毛", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,0.86,0.46,0.33", "颜色1");
    AddParamDesc(list, "_Threshold1", ETParamType::Double, "0", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,0.86,0.46,0.33", "颜色2");
    AddParamDesc(list, "_Threshold2", ETParamType::Double, "0", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color3", ETParamType::Color, "1,0.86,0.46,0.33", "颜色3");
    AddParamDesc(list, "_Threshold3", ETParamType::Double, "0", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color4", ETParamType::Color, "1,0.86,0.46,0.33", "颜色4");
    AddParamDesc(list, "_Threshold4", ETParamType::Double, "0", "阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ShowTexture", ETParamType::Int, "0", "显示纹理");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_ScaleAndOffset", ETParamType::Vector4, "1,1,1,1", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    // The default 0 matches no list entry; the texture view then draws as with 3, without repeats.
    AddParamDesc(list, "_MotionTileCount", ETParamType::Int, "0", "纹理拼贴",
                 CreateListStyle(Items{{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}));
    return list;
}

ETRenderStatus ETEffect_5_41_0_MX哑光边缘::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = MatteEdgeF;
    const std::int32_t showTexture = GetMatInteger(F::P_ShowTexture);
    const TexturePtr layerInput = GetLayerInputTexture();
    // Checked before the first use of the size below, and before any temporary is taken.
    if (!layerInput) throw std::runtime_error("置换图 GetLayerInputTexture 获取到 null");

    // Floats keep the aspect divisions below from truncating: as integers, 1080 / 1920 would be 0.
    const float W = static_cast<float>(output->width()), H = static_cast<float>(output->height());
    const float w = static_cast<float>(layerInput->width()), h = static_cast<float>(layerInput->height());
    const float U = W - kMatteEdgeMargin, V = H - kMatteEdgeMargin;
    float fittedW = V * w / h, fittedH = V;
    // A picture relatively wider than the area is limited by width, otherwise by height. For a 200
    // x 100 layer on a 100 x 100 output, U = V = 98.5 and 2 > 1, so it fits as 98.5 x 49.25 and is
    // sent as 97 x 47.75.
    if (w / h > U / V) {
        fittedW = U;
        fittedH = U * h / w;
    }
    SetupFloatArrayValue(F::S_Size, F::P_Size,
                         {U, V, W, H, fittedW - kMatteEdgeMargin, fittedH - kMatteEdgeMargin});
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, layerInput, "");

    // Only exactly 1 selects this view; values such as 2 or -1 draw the edge. Returning here comes
    // before the temporary is taken, so there is none to release.
    if (showTexture == 1) return ETEffect::DoBlit(rfi, nrfi, output, kMatteEdgeTexturePass, ext);

    const RenderTexturePtr edge = GetTemporary(output->width(), output->height(), 0,
                                               orvik::gpu::RenderTextureFormat::Default,
                                               RenderTextureReadWrite::Default, 1, false);
    statusNote_.Note(EffectName(), "edge pass", ETEffect::DoBlit(rfi, nrfi, edge, 0, ext));
    // Bound only after the edge pass has filled it, because the compose pass samples it.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, edge, "");
    statusNote_.Note(EffectName(), "compose pass", ETEffect::DoBlit(rfi, nrfi, output, 1, ext));
    // Released only once the compose pass has read it.
    ReleaseTemporary(edge);
    return ETRenderStatus::Rendered;
}

// The answer does not depend on the chosen view, since both read the picture through
// GetLayerInputTexture.
std::optional<orvik::Color> ETEffect_5_41_0_MX哑光边缘::WillOverWriteEngineLayerInput() {
    return orvik::Color(0, 0, 0, 0);
}

ET_REGISTER_EFFECT(ETEffect_5_41_0_MX哑光边缘);

}  // namespace ET
