#pragma once
// ETEffect_BridgeBase: a light effect that implements IETEffect_Bridge without the machinery of
// ETEffect: a table of parameter descriptions by key, one material made from the effect's shader,
// and render operations that blit through that material, optionally recorded into a command list.
//
// The shader name is the one given to the constructor or, for the parameterless constructor, the
// simple name of the most derived class (resolved on first use, since a constructor cannot see
// the derived type). The effect key is the first "\d+_\d+_\d+" of the shader name.
//
// Main thread only. Failures are exceptions naming what failed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"

namespace Modrel {

class ETEffect_BridgeBase : public ET::IETEffect_Bridge {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;
    using MaterialPtr = std::shared_ptr<orvik::gpu::Material>;

    static constexpr std::int32_t FPS = 30;
    static constexpr std::int32_t kVersion = 20230130;

    ETEffect_BridgeBase();
    explicit ETEffect_BridgeBase(std::string shaderName);
    ~ETEffect_BridgeBase() override;
    ETEffect_BridgeBase(const ETEffect_BridgeBase&) = delete;
    ETEffect_BridgeBase& operator=(const ETEffect_BridgeBase&) = delete;

    // ---- IETEffect_Bridge ----
    // Makes the material of the shader (throws the shader registry's error when it is missing),
    // adds "_Intensity" (Double "1") when the shader has a float "_Intensity", then applies every
    // parameter to the material. data is not used. Answers true.
    orvik::Task<bool> LoadEffectAsync(const std::string& data) override;
    // Applies the entity's text value to the material by its type (Double, Int, Color, Vector4).
    void UpdateEffectParameterAsync(const ET::ETEffectParamEntityPtr& value) override;
    // Not supported: throws std::logic_error.
    void UpdateEffectParameterAfterAsync(const ET::ETEffectParamEntityPtr& value) override;
    // Draws nothing and answers Rendered.
    orvik::Task<ET::ETRenderStatus> Render(const TexturePtr& input, const RenderTexturePtr& output) override;
    // Unsets "_InputTex", destroys the material.
    orvik::Task<void> Cleanup() override;

    // ---- setters ----
    virtual void SetupDoubleValue(const std::string& tag, double value);
    virtual void SetupColorValue(const std::string& tag, const orvik::Color& value);
    virtual void SetupIntegerValue(const std::string& tag, std::int32_t value);
    virtual void SetupVector4Value(const std::string& tag, const orvik::Vector4& value);
    virtual void SetupUrlInputValue(const std::string& tag, const TexturePtr& value);
    virtual void SetupUrlDataValue(const std::string& tag, const std::string& value);
    virtual void SetupMatrixValue(const std::string& tag, const orvik::Matrix4x4& value);
    virtual void SetupAutoCreateInputValue(const std::string& tag);
    virtual void SetupFloatArrayValue(const std::string& tag, const std::vector<float>& value);
    virtual std::string GetEffectDescription() const;
    virtual std::int32_t GetVersion() const { return kVersion; }

    // Blits input into output through the material and pass: recorded into cmd when given,
    // otherwise at once. Answers Rendered.
    virtual ET::ETRenderStatus Render(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                      const RenderTexturePtr& output, std::int32_t passIndex,
                                      std::int64_t currentFrameIndex, std::int64_t totalFrameCount);
    ET::ETRenderStatus RenderWithMat(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                     const RenderTexturePtr& output, const MaterialPtr& material, std::int32_t pass);
    ET::ETRenderStatus RenderWithDefault(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                         const RenderTexturePtr& output);

    // ---- material getters (throw std::logic_error before loading) ----
    std::int32_t GetMatInteger(const std::string& tag) const;
    float GetMatFloat(const std::string& tag) const;
    orvik::Vector4 GetMatVector(const std::string& tag) const;
    orvik::Color GetMatColor(const std::string& tag) const;
    TexturePtr GetMatTexture(const std::string& tag) const;
    const MaterialPtr& RenderMat() const { return _mMaterial; }

    // ---- parameter descriptions ----
    // Adds or replaces the parameter of key.
    void AddParamDesc(const std::string& key, ET::ETParamType type, const std::string& value = {},
                      const std::string& description = {}, std::shared_ptr<ET::ETEffectParamStyle> style = nullptr);
    static std::shared_ptr<ET::ETEffectParamStyle> CreateSliderStyle(double min, double max);
    static std::shared_ptr<ET::ETEffectParamStyle> CreateListStyle(
        const std::vector<std::pair<std::string, std::string>>& items);
    static std::shared_ptr<ET::ETEffectParamStyle> CreateListStyle(
        std::vector<ET::ETEffectParamStyle::ListItem> items);
    static std::shared_ptr<ET::ETEffectParamStyle> CreatePostionStyle(std::int32_t indexX, std::int32_t indexY);
    static std::string MatchEffectName(const std::string& text);

    // Keyframes of a parameter are not supported by this base: always throws std::logic_error.
    template <class T>
    std::vector<T> GetAllKeyFramesByParam(const std::string& key) const {
        throw std::logic_error("ETEffect_BridgeBase::GetAllKeyFramesByParam(" + key + "): not supported");
    }

    const std::string& ShaderName() const;
    const std::string& EffectName() const;
    bool IsLoaded() const { return _isLoaded; }
    const std::map<std::string, ET::ETEffectParamEntityPtr>& Parameters() const { return _parameters; }

protected:
    std::map<std::string, ET::ETEffectParamEntityPtr> _parameters;
    MaterialPtr _mMaterial;

private:
    void ResolveNames() const;
    const orvik::gpu::Material& RequireMaterial(const char* what) const;

    mutable std::string _mShaderName;
    mutable std::string _mEffectName;
    mutable bool _namesResolved = false;
    bool _isLoaded = false;
};

}  // namespace Modrel
