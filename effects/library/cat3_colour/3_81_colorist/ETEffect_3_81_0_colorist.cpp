/*
 * Turns the bound adjustment values into a list of active stages and runs them one after another,
 * each result becoming the next stage's source. A static table gives every child stage its value
 * property, cache key and extra textures, and a stage's place in it decides when it runs.
 * SetupParams stores the values under the property ids that DoBlit later reads back, so they must
 * be set before drawing.
 */
#include "effects/library/cat3_colour/3_81_colorist/ETEffect_3_81_0_colorist.h"

#include <array>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

namespace {

// One child stage: its value, the child's key and the auto-created textures it prepares before
// each draw, in order.
struct ColoristChildStage {
    // Held by reference, so the property id has to outlive the static table; copying a stage
    // copies the reference, not the id.
    const ETShaderPropertyId& value;
    const char* key;
    // Pairs of texture name and property id; an empty list simply makes the preparation loop do
    // nothing.
    std::vector<std::pair<std::string, std::int32_t>> prepare;
};

// The position in this table is the stage number less one: _Vividness at index 5 is stage 6.
// Moving an entry changes which result each child reads.
const std::vector<ColoristChildStage>& ColoristChildStages() {
    static const std::vector<ColoristChildStage> stages = {
        {F::P_Brightness, "3_2002_0",
         {{F::S_InputTexCurveMin, F::P_InputTexCurveMin}, {F::S_InputTexCurveMax, F::P_InputTexCurveMax}}},
        {F::P_Highlight, "3_2004_0", {{F::S_InputTexLut, F::P_InputTexLut}}},
        {F::P_Shadow, "3_2005_0", {{F::S_InputTexLut, F::P_InputTexLut}}},
        {F::P_Tonal, "3_2006_0", {{F::S_InputTexLut, F::P_InputTexLut}}},
        {F::P_ColorTemperature, "3_2007_0", {{F::S_InputTexLut, F::P_InputTexLut}}},
        {F::P_Vividness, "3_2009_0", {}},
        {F::P_Sharpen, "3_2011_0", {}},
        {F::P_DarkCorner, "3_2012_0", {}},
        {F::P_CenterLight, "3_2013_0", {}},
    };
    return stages;
}

}  // namespace

std::string ETEffect_3_81_0_colorist::GetEffectDescription() { return "<3_81_0>[调色]"; }
std::int32_t ETEffect_3_81_0_colorist::GetVersion() { return 20211021; }

// Every adjustment defaults to "0", the value DoBlit treats as inactive.
ETEffectParamList ETEffect_3_81_0_colorist::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Exposure", ETParamType::Double, "0", "[曝光] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "[亮度] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "[对比度] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Highlight", ETParamType::Double, "0", "[高光] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0", "[阴影] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Tonal", ETParamType::Double, "0", "[色调] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_ColorTemperature", ETParamType::Double, "0", "[色温] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Saturation", ETParamType::Double, "0", "[饱和度] -1 ~ 1", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Vividness", ETParamType::Double, "0", "[鲜艳度] -1 ~ 1", CreateSliderStyle(-1, 1));
    // Declared without a slider style, which the schema test expects too, so a change here needs
    // one there.
    AddParamDesc(list, "_Sharpen", ETParamType::Double, "0", "[清晰度] 0 ~ 1");
    AddParamDesc(list, "_DarkCorner", ETParamType::Double, "0", "[暗角] 0 ~ 1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_CenterLight", ETParamType::Double, "0", "[中心亮度] 0 ~ 1", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_81_0_colorist::SetupParams(const TexturePtr& _InputTex, double _Exposure, double _Brightness,
                                           double _Contrast, double _Highlight, double _Shadow, double _Tonal,
                                           double _ColorTemperature, double _Saturation, double _Vividness,
                                           double _Sharpen, double _DarkCorner, double _CenterLight) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_Exposure, F::P_Exposure, _Exposure);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Highlight, F::P_Highlight, _Highlight);
    SetupDoubleValue(F::S_Shadow, F::P_Shadow, _Shadow);
    SetupDoubleValue(F::S_Tonal, F::P_Tonal, _Tonal);
    SetupDoubleValue(F::S_ColorTemperature, F::P_ColorTemperature, _ColorTemperature);
    SetupDoubleValue(F::S_Saturation, F::P_Saturation, _Saturation);
    SetupDoubleValue(F::S_Vividness, F::P_Vividness, _Vividness);
    SetupDoubleValue(F::S_Sharpen, F::P_Sharpen, _Sharpen);
    SetupDoubleValue(F::S_DarkCorner, F::P_DarkCorner, _DarkCorner);
    SetupDoubleValue(F::S_CenterLight, F::P_CenterLight, _CenterLight);
}

// The header's using-declaration keeps the base one-texture version callable on this class; this
// overload would otherwise hide it by name.
void ETEffect_3_81_0_colorist::ReleaseTemporary(const RenderTexturePtr& a, const RenderTexturePtr& b) {
    ETEffect::ReleaseTemporary(a);
    ETEffect::ReleaseTemporary(b);
}

ETRenderStatus ETEffect_3_81_0_colorist::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto& children = ColoristChildStages();
    // Stage 0 is the own pass; stage k (1..9) is child k - 1.
    const bool ownPass = GetMatFloat(F::P_Exposure) != 0.0f || GetMatFloat(F::P_Contrast) != 0.0f ||
                         GetMatFloat(F::P_Saturation) != 0.0f;
    // Ends up in ascending order, because 0 goes in first and the table is walked from its start.
    // Exposure 0.4 with centre light 0.6 gives {0, 9}.
    std::vector<size_t> active;
    if (ownPass) active.push_back(0);
    for (size_t k = 0; k < children.size(); ++k)
        if (GetMatFloat(children[k].value) != 0.0f) active.push_back(k + 1);

    // Two are enough for a chain of any length, since a stage reads only the result just before
    // it. They are taken before the empty check, so both return paths must release them.
    const RenderTexturePtr temp0 = GetTemporary(output->width(), output->height());
    const RenderTexturePtr temp1 = GetTemporary(output->width(), output->height());
    const std::array<RenderTexturePtr, 2> temps{temp0, temp1};

    if (active.empty()) {
        DoBlitByShaderID(F::P_InputTex, output, ext);
        ReleaseTemporary(temp0, temp1);
        return ETRenderStatus::Rendered;
    }

    TexturePtr previous = GetMatTexture(F::P_InputTex);
    size_t next = 0;  // the temporary the next intermediate stage draws into
    for (size_t i = 0; i < active.size(); ++i) {
        const bool last = i + 1 == active.size();
        // With three active stages the targets are temp0, temp1 and then the output.
        const RenderTexturePtr target = last ? output : temps[next];
        const size_t stage = active[i];
        if (stage == 0) {
            // The own pass can only be first in the list, so the input already bound on this
            // effect is the right source and previous needs no binding. The base class must be
            // named, or the call would re-enter this override.
            ETEffect::DoBlit(rfi, nrfi, target, 0, ext);
        } else {
            const ColoristChildStage& s = children[stage - 1];
            const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect(s.key);
            for (const auto& [key, id] : s.prepare) child->SetupAutoCreateInputValue(key, id);
            child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, previous, "");
            // Each child takes its strength as intensity, whichever of this effect's values it
            // came from.
            child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(GetMatFloat(s.value)));
            child->DoBlit(rfi, nrfi, target, 0);
        }
        // Flipping the index keeps the next target different from the texture that stage reads.
        if (!last) {
            previous = target;
            next = 1 - next;
        }
    }

    // Must wait until the loop ends, because the last draw may still read either temporary.
    ReleaseTemporary(temp0, temp1);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_81_0_colorist);

}  // namespace ET
