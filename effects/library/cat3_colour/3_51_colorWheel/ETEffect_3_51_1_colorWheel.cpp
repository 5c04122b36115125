/*
 * Computes a colour lookup on the CPU from the wheel values and applies it to the input through a
 * LUT child effect. InitEffect must run first, as it fills the identity table that each render
 * reads. AsyncDoBlit then reads the values, builds and packs the table on a worker when it can,
 * and returns to the main thread to upload it, draw it into a temporary and let the child apply
 * that. The setters mirror textures and the intensity into the child as they arrive, so the child
 * already holds its input by the time it draws.
 */
#include "effects/library/cat3_colour/3_51_colorWheel/ETEffect_3_51_1_colorWheel.h"

#include <exception>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_33_lut64/ETEffect_3_33_0_lut64.h"
#include "platform/gpu/Texture.h"
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/MainThread.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_51_1_colorWheel::GetEffectDescription() {
    return "<3_51_1>[一级校色轮][算法移植自一个计算着色器的算法]";
}

std::int32_t ETEffect_3_51_1_colorWheel::GetVersion() { return 20220719; }

ETEffectParamList ETEffect_3_51_1_colorWheel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // These defaults are not neutral, so an untouched wheel already changes the picture. For blue,
    // shadow -0.40 becomes s = -0.8 and p1 = 1 - 1/1.8 = 0.444, while highlight 0.71 gives p2 =
    // 1.408.
    AddParamDesc(list, "_Shadow_Y", ETParamType::Double, "-0.01", "暗部Y通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_R", ETParamType::Double, "-0.09", "暗部R通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_G", ETParamType::Double, "-0.06", "暗部G通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Shadow_B", ETParamType::Double, "-0.40", "暗部B通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_Y", ETParamType::Double, "0.0", "中灰Y通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_R", ETParamType::Double, "0.0", "中灰R通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_G", ETParamType::Double, "0.0", "中灰G通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Midtone_B", ETParamType::Double, "0.0", "中灰B通道", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Highlight_Y", ETParamType::Double, "0.96", "亮部Y通道", CreateSliderStyle(0.01, 16));
    AddParamDesc(list, "_Highlight_R", ETParamType::Double, "1.02", "亮部R通道", CreateSliderStyle(0.01, 16));
    AddParamDesc(list, "_Highlight_G", ETParamType::Double, "0.97", "亮部G通道", CreateSliderStyle(0.01, 16));
    AddParamDesc(list, "_Highlight_B", ETParamType::Double, "0.71", "亮部B通道", CreateSliderStyle(0.01, 16));
    AddParamDesc(list, "_Offset_R", ETParamType::Double, "25.0", "偏移R通道", CreateSliderStyle(-175, 225));
    AddParamDesc(list, "_Offset_G", ETParamType::Double, "25.0", "偏移G通道", CreateSliderStyle(-175, 225));
    AddParamDesc(list, "_Offset_B", ETParamType::Double, "25.0", "偏移B通道", CreateSliderStyle(-175, 225));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1.0", "程度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_51_1_colorWheel::InitEffect() {
    ETEffect::InitEffect();
    // The identity table depends on the level count alone, not on the wheel values, so it is built
    // once here and only read by renders. Left empty, it would make CheckSizes throw in
    // AsyncDoBlit.
    indentity_yrgb = color_wheel::MakeIdentityYrgb(output_lut_dims, num_cpu_threads);
}

std::shared_ptr<ETEffect_3_33_0_lut64> ETEffect_3_51_1_colorWheel::lutEft() {
    // The cast is unchecked, so the id "3_33_0" must keep naming an ETEffect_3_33_0_lut64.
    return std::static_pointer_cast<ETEffect_3_33_0_lut64>(GetOrCreateCacheEffect("3_33_0"));
}

void ETEffect_3_51_1_colorWheel::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                    const TexturePtr& value, const std::string& name) {
    // Textures go to both effects. This is how the child gets "_InputTex", which AsyncDoBlit never
    // hands to it itself.
    lutEft()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_3_51_1_colorWheel::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Only the intensity is forwarded, since the child does the final blend; the wheel values stay
    // on this effect, where ReadWheelValues finds them.
    if (key == F::S_Intensity) lutEft()->SetupDoubleValue(key, shaderID, value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

color_wheel::WheelValues ETEffect_3_51_1_colorWheel::ReadWheelValues() const {
    color_wheel::WheelValues v;
    // The order Y, R, G, B is what MakeConstants expects, with luma at index 0. Offsets have no
    // luma entry, so there index 0 is red.
    const std::int32_t shadow[4] = {F::P_Shadow_Y, F::P_Shadow_R, F::P_Shadow_G, F::P_Shadow_B};
    const std::int32_t midtone[4] = {F::P_Midtone_Y, F::P_Midtone_R, F::P_Midtone_G, F::P_Midtone_B};
    const std::int32_t highlight[4] = {F::P_Highlight_Y, F::P_Highlight_R, F::P_Highlight_G, F::P_Highlight_B};
    const std::int32_t offset[3] = {F::P_Offset_R, F::P_Offset_G, F::P_Offset_B};
    for (int c = 0; c < 4; ++c) {
        v.shadow[c] = GetMatFloat(shadow[c]);
        v.midtone[c] = GetMatFloat(midtone[c]);
        v.highlight[c] = GetMatFloat(highlight[c]);
    }
    for (int c = 0; c < 3; ++c) v.offset[c] = GetMatFloat(offset[c]);
    return v;
}

orvik::Task<ETRenderStatus> ETEffect_3_51_1_colorWheel::AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                                    const RenderTexturePtr& output,
                                                                    std::int32_t passIndex, const ExtProducer& ext) {
    // Copies: the caller's references need not outlive the first suspension, and the effect lives
    // until its render ends even if its host lets go of it meanwhile.
    const auto self = shared_from_this();
    const RenderTexturePtr out = output;
    const ExtProducer extension = ext;
    const int n = output_lut_dims;

    // On the main thread: the values and the constants, the table's storage.
    const color_wheel::WheelConstants constants = color_wheel::MakeConstants(ReadWheelValues());
    // BuildTableParallel does not resize its output, so the size must be exactly three bytes per
    // entry here.
    std::vector<std::uint8_t> output_lut(static_cast<std::size_t>(n) * n * n * 3);
    std::vector<std::uint8_t> packed;

    // On a worker: the table and its packing. Without a bound main thread there is no way back to
    // it, so the work then stays on the calling thread.
    const bool hop = orvik::MainThread::IsBound();
    // An exception is stored rather than handled in the catch block, because co_await is not
    // allowed inside a handler and the coroutine must first get back to the main thread.
    std::exception_ptr failure;
    if (hop) co_await orvik::SwitchToThreadPool();
    try {
        color_wheel::BuildTableParallel(indentity_yrgb, constants, output_lut, arena_);
        packed = color_wheel::PackTable(output_lut, n, arena_);
    } catch (...) {
        failure = std::current_exception();
    }
    if (hop) co_await orvik::SwitchToMainThread();
    // Rethrown before any texture or temporary is acquired, so a failed build leaves no GPU
    // resource to release.
    if (failure) std::rethrow_exception(failure);

    // Back on the main thread: every GPU step.
    const int side = color_wheel::PackedSide(n);
    auto uploaded = COMTextureHelper::LoadRawTextureData(packed, side, side, orvik::gpu::TextureFormat::RGBA32);
    // This goes through the override above, so the uploaded table lands on this effect and on the
    // child as well.
    SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, uploaded, "");
    const RenderTexturePtr lut = GetTemporary(side, side);
    // The qualified call runs the base class's own blit, which draws with this effect's material
    // into the temporary lookup.
    ETEffect::DoBlit(rfi, nrfi, lut, 0, extension);
    const auto child = lutEft();
    // Must come after the earlier setup call, which left the uploaded texture in the child's
    // lookup slot; this replaces it with the drawn one.
    child->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, lut, "");
    const ETRenderStatus status = child->DoBlit(rfi, nrfi, out, passIndex, extension);
    // Both textures are released only once the child's draw has been issued, and the status is
    // returned after that, so a failing status still frees them.
    ReleaseTemporary(lut);
    COMTextureHelper::ReleaseTexture2D(uploaded);
    co_return status;
}

ET_REGISTER_EFFECT(ETEffect_3_51_1_colorWheel);

}  // namespace ET
