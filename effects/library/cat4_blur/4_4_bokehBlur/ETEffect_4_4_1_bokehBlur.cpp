/*
 * Forwards its parameters, setters, drawing and release to ETBokehFileBlur, passing itself as the
 * effect to work on, so this class adds no blur logic of its own. The parameter list and the draw
 * routine are the ones named for versions 1 and 3, so a change there can reach beyond this effect.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_1_bokehBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehFileBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

namespace ET {

std::string ETEffect_4_4_1_bokehBlur::GetEffectDescription() { return "<4_4_1>[散景模糊]"; }

std::int32_t ETEffect_4_4_1_bokehBlur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_4_1_bokehBlur::GetParameters() { return ETBokehFileBlur::ParametersOfVersions1And3(); }

void ETEffect_4_4_1_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETBokehFileBlur::SetupDouble(*this, key, shaderID, value);
}

void ETEffect_4_4_1_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    ETBokehFileBlur::SetupUrlData(*this, key, value);
}

// Neither passIndex nor ext is handed on; the shared routine sees only the frame arguments and the
// output.
ETRenderStatus ETEffect_4_4_1_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    return ETBokehFileBlur::DoBlitVersions1And3(*this, rfi, nrfi, output);
}

// This override does not call the base release itself: the whole teardown is whatever the shared
// Release does with this effect.
void ETEffect_4_4_1_bokehBlur::DoRelease() { ETBokehFileBlur::Release(*this); }

void ETEffect_4_4_1_bokehBlur::CreateSVD() { ETBokehFileBlur::CreateSVD(*this); }

void ETEffect_4_4_1_bokehBlur::clearSVD() { ETBokehFileBlur::ClearSVD(*this); }

std::vector<std::uint8_t> ETEffect_4_4_1_bokehBlur::SubByte(const std::vector<std::uint8_t>& srcBytes,
                                                              std::int32_t startIndex, std::int32_t length) {
    return ETBokehKernel::SubByte(srcBytes, startIndex, length);
}

float ETEffect_4_4_1_bokehBlur::calDownsampleRatio() const { return ETBokehFileBlur::CalDownsampleRatio(*this); }

ET_REGISTER_EFFECT(ETEffect_4_4_1_bokehBlur);

}  // namespace ET
