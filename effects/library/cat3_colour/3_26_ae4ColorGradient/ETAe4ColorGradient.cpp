/*
 * Defines three four-point gradients that differ in how they reach the shader. 3_26_0 relies on
 * inherited drawing and 3_26_1 forwards to a cached 3_26_0. 3_26_2 draws by itself: it builds its
 * own parameter list with a strength per point, prepares aspect and points in DoBlit, and then
 * blends the result over its input.
 */
#include "effects/library/cat3_colour/3_26_ae4ColorGradient/ETAe4ColorGradient.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

// The list opens with the input, then holds position, colour and strength point by point, and ends
// with the settings for the whole picture.
ETEffectParamList StrengthGradientParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    struct Point {
        const char* position;
        const char* positionValue;
        const char* colour;
        const char* colourValue;
        const char* strength;
    };
    // The default points are the corners of the unit square, from (0, 1) round to (0, 0). A row
    // ties the number of a position to the letter of its colour and strength, so keep the columns
    // together when editing.
    const Point points[4] = {
        {"_Position1", "0.0,1.0,0.0,0.0", "_ColorA", "0.0,0.9529412,0.6156863,1.0", "_DistanceA"},
        {"_Position2", "1.0,1.0,0.0,0.0", "_ColorB", "1.0,0.0,0.0,1.0", "_DistanceB"},
        {"_Position3", "1.0,0.0,0.0,0.0", "_ColorC", "0.9686275,0.8588235,0.0,1.0", "_DistanceC"},
        {"_Position4", "0.0,0.0,0.0,0.0", "_ColorD", "0.0,0.0,1.0,1.0", "_DistanceD"},
    };
    for (int i = 0; i < 4; ++i) {
        // Used for the labels only; the parameter keys come from the table, as some end in a
        // letter and others in a digit.
        const std::string n = std::to_string(i + 1);
        ETEffect::AddParamDesc(list, points[i].position, ETParamType::Vector4, points[i].positionValue, "位置" + n);
        ETEffect::AddParamDesc(list, points[i].colour, ETParamType::Color, points[i].colourValue, "颜色" + n);
        ETEffect::AddParamDesc(list, points[i].strength, ETParamType::Double, "1", "强度" + n,
                               ETEffect::CreateSliderStyle(0, 2));
    }
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "混合", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "混合程度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                           ETBlendOverInputEffect::ModeListWithTransparent());
    return list;
}

}  // namespace

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_26_0_ae4ColorGradient, "<3_26_0>[AE][四色渐变]", 20220417,
                         four_colour::PointParameters(true, false));

std::string ETEffect_3_26_1_ae4ColorGradient::GetEffectDescription() { return "<3_26_1>[AE][四色渐变]"; }
std::int32_t ETEffect_3_26_1_ae4ColorGradient::GetVersion() { return 20220417; }
ETEffectParamList ETEffect_3_26_1_ae4ColorGradient::GetParameters() {
    return four_colour::GradientSliderParameters(false, 2);
}

std::shared_ptr<ETEffect> ETEffect_3_26_1_ae4ColorGradient::OwnEffect() { return GetOrCreateCacheEffect("3_26_0", "3_26_0"); }

// "_Intensity" is the one double handed to the child; the point sliders are refused here.
bool ETEffect_3_26_1_ae4ColorGradient::ChildTakesDouble(std::int32_t shaderID) const {
    return shaderID == ETShaderFactory::P_Intensity;
}

ET_REGISTER_EFFECT(ETEffect_3_26_1_ae4ColorGradient);

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_26_2_ae4ColorGradient, "<3_26_2>[AE][四色渐变]", 20240909,
                         StrengthGradientParameters());

// The pass index is ignored, so each pass would run the same steps.
ETRenderStatus ETEffect_3_26_2_ae4ColorGradient::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                        const ExtProducer& ext) {
    // The aspect is taken from the output of this very draw. It and the mapped points must be in
    // place before DrawOverInput, which would otherwise draw with stale or unmapped values.
    four_colour::SetAspect(*this, output);
    four_colour::MapPointsIntoCanvas(*this);
    return DrawOverInput(rfi, nrfi, output, ext);
}

}  // namespace ET
