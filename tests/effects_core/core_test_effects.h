#pragma once
// Two small effect classes for the framework tests, with their shader files under
// resources/shaders/Test/ (named after the classes).
//
//   ETEffect_9_901_0_coreTestScale: out = _InputTex * _Gain + _Bias
//   ETEffect_9_900_0_coreTestMix:   a child Scale renders the input into a temporary, then
//                                   out = mix(_InputTex, temporary, _Amount) * _Tint + _Offset * _Steps
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/Shader.h"

namespace core_test {

inline constexpr const char* kScaleKey = "9_901_0";
inline constexpr const char* kMixKey = "9_900_0";
inline constexpr const char* kThrowKey = "9_903_0";

class ETEffect_9_901_0_coreTestScale : public ET::ETEffect {
public:
    ETEffect_9_901_0_coreTestScale() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}

    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_InputTex", ET::ETParamType::RetainInput, "", "输入");
        AddParamDesc(list, "_Gain", ET::ETParamType::Double, "1", "增益");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }

    using ET::ETEffect::CurrentFrame;
    using ET::ETEffect::RFI;
};

class ETEffect_9_900_0_coreTestMix : public ET::ETEffect {
public:
    ETEffect_9_900_0_coreTestMix() : ET::ETEffect("Test/ETEffect_9_900_0_coreTestMix") {}

    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_InputTex", ET::ETParamType::RetainInput, "", "输入");
        AddParamDesc(list, "_Amount", ET::ETParamType::Double, "0.25", "混合", CreateSliderStyle(0, 1));
        AddParamDesc(list, "_Steps", ET::ETParamType::Int, "1", "步数");
        AddParamDesc(list, "_Tint", ET::ETParamType::Color, "(1, 1, 1, 1)", "颜色");
        AddParamDesc(list, "_Offset", ET::ETParamType::Vector4, "0, 0, 0, 0", "偏移", CreatePostionStyle(0, 1));
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }

    // Test controls.
    double childGain = 0.5;               // what the parent writes into the child's _Gain
    bool keepExtraTemporary = false;      // takes one temporary more and does not give it back
    bool failAfterTemporary = false;      // throws after taking a temporary
    bool throwingChild = false;           // draws through a child that fails (kThrowKey)
    std::shared_ptr<orvik::gpu::RenderTexture> lastTemporary;
    std::shared_ptr<ET::ETEffect> lastChild;

    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                              std::int32_t passIndex, const ExtProducer& ext) override {
        static const int inputId = orvik::gpu::Shader::PropertyToID("_InputTex");
        static const int secondId = orvik::gpu::Shader::PropertyToID("_SecondTex");
        static const int gainId = orvik::gpu::Shader::PropertyToID("_Gain");
        auto child = GetOrCreateCacheEffect("scale", kScaleKey);
        lastChild = child;
        auto temp = GetTemporary(output->width(), output->height());
        lastTemporary = temp;
        if (failAfterTemporary) throw std::runtime_error("test blit failure");
        if (throwingChild) GetOrCreateCacheEffect("thrower", kThrowKey)->DoBlit(rfi, nrfi, temp, 0);
        if (keepExtraTemporary) GetTemporary(8, 8);
        child->SetupUrlInputValue("_InputTex", inputId, GetMatTexture(inputId), "");
        child->SetupDoubleValue("_Gain", gainId, childGain);
        child->DoBlit(rfi, nrfi, temp, 0);
        SetupUrlInputValue("_SecondTex", secondId, temp, "");
        const auto status = ET::ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
        ReleaseTemporary(temp);
        return status;
    }

    using ET::ETEffect::CurrentFrame;
    using ET::ETEffect::FindParam;
    using ET::ETEffect::IsVectorLayer;
    using ET::ETEffect::RFI;
    using ET::ETEffect::tpf;
};

// A child that takes two temporaries of its own, binds an input and then fails.
class ETEffect_9_903_0_coreTestThrowingChild : public ET::ETEffect {
public:
    ETEffect_9_903_0_coreTestThrowingChild() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}

    static ET::ETEffectParamList GetParameters() { return ETEffect_9_901_0_coreTestScale::GetParameters(); }
    std::int32_t GetVersion() override { return 20240101; }

    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t,
                              const ExtProducer&) override {
        static const int inputId = orvik::gpu::Shader::PropertyToID("_InputTex");
        const auto a = GetTemporary(output->width(), output->height());
        GetTemporary(output->width() * 2, output->height() * 2);
        SetupUrlInputValue("_InputTex", inputId, a, "");
        throw std::runtime_error("test child failure");
    }
};

// A class without a schema of its own: loading it fails.
class ETEffect_9_902_0_coreTestNoSchema : public ET::ETEffect {
public:
    ETEffect_9_902_0_coreTestNoSchema() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
};

}  // namespace core_test
