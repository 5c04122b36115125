/*
 * Builds the parameter list of the channel blurs and runs the frame of the versions that blur
 * through a child effect. DoBlit reads the input, radii and direction, then hands them four times
 * to RenderChannel, which either copies the input or runs the child on it. The four results are
 * bound to this effect's own material and its pass 0 merges them. One index order, R, G, B, A,
 * links radii, temporaries and texture inputs throughout, so a change to one must be made to all.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

// Both label sets map to the same values 0, 1 and 2 with 2 as the default, so balancedLabels
// changes only what the user reads.
ETEffectParamList channel_blur::Parameters(bool intRadii, bool balancedLabels) {
    ETEffectParamList list;
    // An input row carries no value, whether its default text is empty or absent.
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The type has to agree with IntegerRadii(): DoBlit reads an Int radius with GetMatInteger and
    // a Double one with GetMatFloat.
    const ETParamType radius = intRadii ? ETParamType::Int : ETParamType::Double;
    ETEffect::AddParamDesc(list, "_RadiusR", radius, "50", "R通道模糊半径", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_RadiusG", radius, "50", "G通道模糊半径", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_RadiusB", radius, "50", "B通道模糊半径", ETEffect::CreateSliderStyle(0, 200));
    ETEffect::AddParamDesc(list, "_RadiusA", radius, "50", "A通道模糊半径", ETEffect::CreateSliderStyle(0, 200));
    if (balancedLabels) {
        ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "2", "模糊方向 0-水平 1-垂直 2-平衡",
                               ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"水平", "0"}, {"垂直", "1"}, {"平衡", "2"}}));
    } else {
        ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "2", "模糊方向 0-横 1-竖 2-横竖",
                               ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}));
    }
    return list;
}

void ETChannelBlurByChild::RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                                         const RenderTexturePtr& tmpTex, float iradius, std::int32_t dir,
                                         const ExtProducer& tag) {
    const std::shared_ptr<ETEffect> child = BlurChild();
    // The negated test also sends a NaN radius to the plain copy, which a test for <= 0 would let
    // through to the child.
    if (!(iradius > 0.0f)) {
        Blit(texture, tmpTex);
        return;
    }
    const bool dump = ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit);
    if (dump) {
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [] { return std::string("_channel_0_in.png"); }, tag),
                             texture, true, false);
    }
    // The same cached child serves all four channels, so its texture, direction and radius are set
    // again before each draw.
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    child->SetupIntegerValue(F::S_Mode, F::P_Mode, dir);
    child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(iradius));
    child->DoBlit(rfi, nrfi, tmpTex, 0, {});
    if (dump) {
        ETIOPlus::SaveToTemp("/ETBlit" + GetFrameTag({}, [] { return std::string("_channel_0_out.png"); }, tag),
                             tmpTex, true, false);
    }
}

ETRenderStatus ETChannelBlurByChild::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("通道模糊: the output texture is null");
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::array<std::int32_t, 4> ids{F::P_RadiusR, F::P_RadiusG, F::P_RadiusB, F::P_RadiusA};
    std::array<float, 4> radii{};
    for (size_t c = 0; c < 4; ++c) {
        radii[c] = IntegerRadii() ? static_cast<float>(GetMatInteger(ids[c])) : GetMatFloat(ids[c]);
    }
    const std::int32_t dir = GetMatInteger(F::P_Mode);

    std::array<RenderTexturePtr, 4> tmp;
    for (auto& t : tmp) {
        t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                         RenderTextureReadWrite::Default, 1, false);
    }
    // Has to come before the blurs: radii 0, 0.4, 30 and 1 become 1, 1, 30 and 1, so none takes
    // the copy branch of RenderChannel.
    if (RaiseRadiiToOne()) {
        for (float& r : radii) r = std::max(r, 1.0f);
    }
    for (size_t c = 0; c < 4; ++c) RenderChannel(rfi, nrfi, input, tmp[c], radii[c], dir, ext);

    SetupUrlInputValue(F::S_InputTexR, F::P_InputTexR, tmp[0], "");
    SetupUrlInputValue(F::S_InputTexG, F::P_InputTexG, tmp[1], "");
    SetupUrlInputValue(F::S_InputTexB, F::P_InputTexB, tmp[2], "");
    SetupUrlInputValue(F::S_InputTexA, F::P_InputTexA, tmp[3], "");
    // The qualified call draws with this effect's own shader; an unqualified DoBlit would re-enter
    // this override.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // Released only after the merge, which still samples all four.
    for (const auto& t : tmp) ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
