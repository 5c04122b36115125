/*
 * Renders circling stars with trails by chaining three passes of its own shader with two child
 * effects, a rotation streak and a tint. DoBlit first reads the parameters and writes the phase,
 * then draws on two square canvases that take turns as source and target, and finally cuts the
 * result down to the output's size. RunTint colours that cut, and every blend mode but 999 then
 * blends it with the layer. The passes share this effect's material, so "_InputTex" and "_Size"
 * are rewritten between draws and the order of the steps matters.
 */
#include "effects/library/cat6_generate/trail/6_27_starTrails/ETEffect_6_27_0.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t StarTrailsPropertyId(const std::string& key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

std::string ETEffect_6_27_0_MX星轨2::GetEffectDescription() { return "<6_27_0>[MX][星轨2]"; }
std::int32_t ETEffect_6_27_0_MX星轨2::GetVersion() { return 20240828; }

// Two parameters carry the label "长度": "_Length" is the integer one, while "_Intensity" goes to
// the rotation streaks, so tell them apart by key. The schema test compares keys, defaults, labels
// and slider ranges with this list.
ETEffectParamList ETEffect_6_27_0_MX星轨2::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color2", ETParamType::Color, "1,1,0,1", "颜色2");
    AddParamDesc(list, "_Color3", ETParamType::Color, "1,0,1,1", "颜色3");
    AddParamDesc(list, "_Length", ETParamType::Int, "30", "长度", CreateSliderStyle(0, 80));
    AddParamDesc(list, "_Amount", ETParamType::Double, "0.001", "数量", CreateSliderStyle(0, 0.1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.1", "长度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Step", ETParamType::Double, "0.6", "步", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "2", "缩放", CreateSliderStyle(0.1, 50));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,0.75,1,1", "拉伸");
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(1, 3));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 50));
    AddParamDesc(list, "_CamProgress", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 50));
    // The default and the Value999 item must match kTransparentMode. DoBlit compares with that
    // constant, and a transparent item of another value, such as -1, would go to the blend and
    // fail.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "999", "混合模式",
                 CreateGeneratorBlendModeStyle(GeneratorTransparentItem::Value999, GeneratorScreenItem::With));
    return list;
}

// The tint is created by key and given its values one by one, in the order of its own
// SetupParams: input, colour for black, colour for white, contrast -1, brightness 1, intensity 1.
void ETEffect_6_27_0_MX星轨2::RunTint(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                                      const RenderTexturePtr& target, const ExtProducer& ext,
                                      const orvik::Color& dark, const orvik::Color& light) {
    const std::shared_ptr<ETEffect> tint = GetOrCreateCacheEffect("3_14_0");
    tint->SetupUrlInputValue("_InputTex", StarTrailsPropertyId("_InputTex"), source, "");
    tint->SetupColorValue("_ColorBlack", StarTrailsPropertyId("_ColorBlack"), dark);
    tint->SetupColorValue("_ColorWhite", StarTrailsPropertyId("_ColorWhite"), light);
    tint->SetupDoubleValue("_Contrast", StarTrailsPropertyId("_Contrast"), -1.0);
    tint->SetupDoubleValue("_Brightness", StarTrailsPropertyId("_Brightness"), 1.0);
    tint->SetupDoubleValue("_Intensity", StarTrailsPropertyId("_Intensity"), 1.0);
    // Source and target must be different textures, since the tint reads one while drawing the
    // other; DoBlit passes c and output in one order or the other.
    tint->DoBlit(rfi, nrfi, target, 0, ext);
}

// Runs the whole chain on each call, which is why the pass index is ignored.
ETRenderStatus ETEffect_6_27_0_MX星轨2::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const float camProgress = GetMatFloat(StarTrailsPropertyId("_CamProgress"));
    const std::int32_t blendMode = GetMatInteger(StarTrailsPropertyId("_BlendMode"));
    // Keep the layer here before drawing: "_InputTex" is pointed at the canvases below, yet pass 2
    // needs the layer as its mask and the blend needs it as its base.
    const TexturePtr input = GetMatTexture(StarTrailsPropertyId("_InputTex"));
    const orvik::Vector4 position = GetMatVector(StarTrailsPropertyId("_Position"));
    const double streaks = GetMatFloat(StarTrailsPropertyId("_Intensity"));
    const orvik::Color dark = GetMatColor(StarTrailsPropertyId("_Color2"));
    const orvik::Color light = GetMatColor(StarTrailsPropertyId("_Color3"));
    const double v = IntegratedSpeed(nrfi);

    // Has to precede the passes, which all see the same "_Progress". With speed 1 + 0.5 k at 30
    // frames a second, frame 7 gives v = 17.5 / 30, about 0.583; an offset of 0.25 makes it about
    // 0.833.
    WritePhaseValue("_Progress", v, camProgress);

    // A 54 x 96 output gets 96 x 96 canvases, so the square covers the frame in both directions.
    const std::int32_t side = std::max(output->width(), output->height());
    const RenderTexturePtr a = GetTemporary(side, side, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr b = GetTemporary(side, side, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr c = OutputSizedTemporary(output);
    // Runs on both the normal and the failing way out, so a throwing child or blend leaves none of
    // the three temporaries held.
    const auto releaseAll = [&] {
        ReleaseTemporary(a);
        ReleaseTemporary(b);
        ReleaseTemporary(c);
    };
    try {
        const std::int32_t sizeId = StarTrailsPropertyId("_Size");
        const float s = static_cast<float>(side);
        SetupVector4Value("_Size", sizeId, orvik::Vector4(s, s, 0, 0));
        // The qualified call draws one pass through the base class; an unqualified DoBlit would
        // enter this override again and never end.
        ETEffect::DoBlit(rfi, nrfi, a, 1, ext);

        SetupUrlInputValue("_InputTex", StarTrailsPropertyId("_InputTex"), a, "");
        ETEffect::DoBlit(rfi, nrfi, b, 0, ext);

        // The rotation streaks, created by key and given their values one by one in the order of
        // their own SetupParams; the centre is the canvas point the stars circle.
        const std::shared_ptr<ETEffect> rotate = GetOrCreateCacheEffect("4_12_2");
        // x is subtracted and y is added: a position of (0.1, -0.2) puts the centre at (0.4, 0.3),
        // and (0, 0) at the middle.
        const orvik::Vector4 anchor(0.5f - position.x, position.y + 0.5f, 0, 0);
        rotate->SetupUrlInputValue("_InputTex", StarTrailsPropertyId("_InputTex"), b, "");
        rotate->SetupVector4Value("_Anchor", StarTrailsPropertyId("_Anchor"), anchor);
        // The streaks change their own "_Intensity" while drawing, so it must be set again before
        // each run of the cached child.
        rotate->SetupDoubleValue("_Intensity", StarTrailsPropertyId("_Intensity"), streaks);
        rotate->SetupIntegerValue("_ModeR", StarTrailsPropertyId("_ModeR"), 1);
        rotate->SetupIntegerValue("_ModeG", StarTrailsPropertyId("_ModeG"), 1);
        rotate->SetupIntegerValue("_ModeB", StarTrailsPropertyId("_ModeB"), 1);
        rotate->SetupIntegerValue("_ModeA", StarTrailsPropertyId("_ModeA"), 1);
        rotate->SetupDoubleValue("_Balance", StarTrailsPropertyId("_Balance"), 0.0);
        rotate->SetupDoubleValue("_Opacity", StarTrailsPropertyId("_Opacity"), 1.0);
        rotate->SetupIntegerValue("_Iterations", StarTrailsPropertyId("_Iterations"), 6);
        // Overwrites the stars in a, which are no longer needed once b holds their trails.
        rotate->DoBlit(rfi, nrfi, a, 0, ext);

        SetupUrlInputValue("_InputTex", StarTrailsPropertyId("_InputTex"), a, "");
        SetupUrlInputValue("_InputTexMask", StarTrailsPropertyId("_InputTexMask"), input, "");
        // Pass 2 works in the output's size, so the square size set for the earlier passes has to
        // be replaced first.
        SetupVector4Value("_Size", sizeId,
                          orvik::Vector4(static_cast<float>(output->width()), static_cast<float>(output->height()), 0, 0));
        if (blendMode == kTransparentMode) {
            ETEffect::DoBlit(rfi, nrfi, c, 2, ext);
            RunTint(rfi, nrfi, c, output, ext, dark, light);
        } else {
            // Here the output serves as scratch space: it takes the untinted trails, the tint
            // moves them to c, and the blend then writes the final picture over it.
            ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
            RunTint(rfi, nrfi, output, c, ext, dark, light);
            BlendInto(rfi, nrfi, output, ext, blendMode, c, input);
        }
    } catch (...) {
        // A mode with no blend effect, such as 7777, ends up here; the error still reaches the
        // caller after the release.
        releaseAll();
        throw;
    }
    releaseAll();
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_6_27_0_MX星轨2);

}  // namespace ET
