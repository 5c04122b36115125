/*
 * Renders in two draws: a child effect shifts the picture by its own colour values along an angle,
 * then the effect's own pass recolours the shifted picture with a short palette. The blit reads
 * its settings from the material, turns angle and intensity into a horizontal and a vertical
 * amount for the child, and later overwrites some of those same material values for its own draw.
 * Reads therefore have to come before the writes. The two registered variants share the schema and
 * the blit, and choose the child through a virtual key.
 */
#include "effects/library/cat3_colour/3_43_OminoDiffusion/ETOminoDiffusion.h"

#include <cmath>
#include <memory>
#include <utility>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETColourSlots.h"

namespace ET {

namespace omino_diffusion {

namespace {
using OminoItems = std::vector<std::pair<std::string, std::string>>;
// The "_Style" value "镜像" (mirrored tiling) and the "_Mode" value "正常" (R horizontal, G
// vertical) of the displacement children.
constexpr std::int32_t kMirroredTiling = 2;
constexpr std::int32_t kNormalMode = 3;
// Degrees to radians as the displacement direction is computed (single precision).
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

// With these defaults the four switches are off, so an untouched effect draws with "_Color1" and
// "_Color6" alone. The test's Schema() repeats the list by hand, order and ranges included, so a
// change here needs the same change there.
ETEffectParamList Parameters() {
    ETEffectParamList list;
    const OminoItems onOff{{"关", "0"}, {"开", "1"}};
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "angle", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_Strength", ETParamType::Double, "1", "strength", ETEffect::CreateSliderStyle(0.01, 1));
    ETEffect::AddParamDesc(list, "_StepSize", ETParamType::Double, "35", "steps", ETEffect::CreateSliderStyle(1, 200));
    ETEffect::AddParamDesc(list, "_Weight", ETParamType::Double, "0.75", "errorWeight", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Falloff", ETParamType::Double, "0", "errorFalloff", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_IntensityAlpha", ETParamType::Double, "1", "alpha",
                           ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_Color1", ETParamType::Color, "1,0,0,0", "color1");
    ETEffect::AddParamDesc(list, "_Enable2", ETParamType::Int, "0", "开启颜色2", ETEffect::CreateListStyle(onOff));
    ETEffect::AddParamDesc(list, "_Color2", ETParamType::Color, "1,0.333,0.333,1", "color2");
    ETEffect::AddParamDesc(list, "_Enable3", ETParamType::Int, "0", "开启颜色3", ETEffect::CreateListStyle(onOff));
    ETEffect::AddParamDesc(list, "_Color3", ETParamType::Color, "1,0.333,1,0.333", "color3");
    ETEffect::AddParamDesc(list, "_Enable4", ETParamType::Int, "0", "开启颜色4", ETEffect::CreateListStyle(onOff));
    ETEffect::AddParamDesc(list, "_Color4", ETParamType::Color, "1,0.333,1,1", "color4");
    ETEffect::AddParamDesc(list, "_Enable5", ETParamType::Int, "0", "开启颜色5", ETEffect::CreateListStyle(onOff));
    ETEffect::AddParamDesc(list, "_Color5", ETParamType::Color, "1,1,0.333,0.333", "color5");
    ETEffect::AddParamDesc(list, "_Color6", ETParamType::Color, "1,1,0.333,1", "color6");
    return list;
}

// The first and last colours have no switch, so the result holds at least two entries. Switches
// {0, 0, 1, 0} give colours 1, 4, 6.
std::vector<orvik::Color> BuildPalette(const orvik::Color (&colours)[6], const std::int32_t (&enables)[4]) {
    std::vector<orvik::Color> palette{colours[0]};
    // Switch i belongs to colours[i + 1], because colours[0] is the unconditional first colour.
    for (int i = 0; i < 4; ++i)
        if (enables[i] > 0) palette.push_back(colours[i + 1]);
    palette.push_back(colours[5]);
    return palette;
}

}  // namespace omino_diffusion

// passIndex goes to the child only; the own draw uses pass 0 whatever the caller passes.
ETRenderStatus ETOminoDiffusionEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Held in a local because "_InputTex" is rebound to the displaced picture further down.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const float angle = GetMatFloat(F::P_Angle);
    const float k = GetMatFloat(F::P_IntensityAlpha);
    const std::int32_t enables[4] = {GetMatInteger(F::P_Enable2), GetMatInteger(F::P_Enable3),
                                     GetMatInteger(F::P_Enable4), GetMatInteger(F::P_Enable5)};
    const std::int32_t w = output->width();
    const std::int32_t h = output->height();

    const RenderTexturePtr displaced = GetTemporary(w, h);
    // The child takes the values its SetupParams would set, in that order: the image displaces itself.
    const std::shared_ptr<ETEffect> displace = GetOrCreateCacheEffect(DisplaceKey());
    const float horizontal = std::cos(angle * omino_diffusion::kRadiansPerDegree) * k;
    // Widening w and h before dividing keeps the fraction: for a 16x32 output an integer division
    // would give 0 and cancel the vertical shift. At angle 30 and k 2 the result is 0.5 * 0.5 * 2
    // = 0.5.
    const double vertical = static_cast<double>(w) / static_cast<double>(h) *
                            static_cast<double>(std::sin(angle * omino_diffusion::kRadiansPerDegree)) *
                            static_cast<double>(k);
    displace->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    displace->SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, input, "");
    displace->SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, horizontal);
    displace->SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, vertical);
    displace->SetupIntegerValue(F::S_Style, F::P_Style, omino_diffusion::kMirroredTiling);
    displace->SetupIntegerValue(F::S_Mode, F::P_Mode, omino_diffusion::kNormalMode);
    displace->DoBlit(rfi, nrfi, displaced, passIndex, ext);

    // Rebinding has to follow the child's draw and precede the own one, which samples "_InputTex".
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, displaced, "置换图的结果");
    // Copies all six colours before the compacted write replaces them. With only "_Enable4" on,
    // colour 4 moves to slot 2 and colour 6 to slot 3.
    const orvik::Color colours[6] = {GetMatColor(F::P_Color1), GetMatColor(F::P_Color2), GetMatColor(F::P_Color3),
                                     GetMatColor(F::P_Color4), GetMatColor(F::P_Color5), GetMatColor(F::P_Color6)};
    const std::vector<orvik::Color> palette = omino_diffusion::BuildPalette(colours, enables);
    // Ranges from 12 for two colours to 16 for all six.
    SetupIntegerValue(F::S_Palette, F::P_Palette, static_cast<std::int32_t>(palette.size()) + 10);
    colour_slots::WriteCompactedColours(*this, palette);

    // The qualified call runs the base class's draw; an unqualified one would re-enter this
    // override.
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // The own pass reads this texture, so it goes back only after that draw.
    ReleaseTemporary(displaced);
    return status;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_43_0_OminoDiffusion, "<3_43_0>[像素扩展]", 20231209, omino_diffusion::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_43_1_OminoDiffusion, "<3_43_1>[像素扩展]", 20240417, omino_diffusion::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_43_1_OminoDiffusion, "ETEffect_3_43_0_OminoDiffusion");

}  // namespace ET
