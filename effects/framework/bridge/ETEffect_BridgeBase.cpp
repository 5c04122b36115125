/*
 * Keeps two views of an effect's parameters in step: the text table in _parameters and the live
 * values on one shared_ptr material. LoadEffectAsync fetches the material and pushes the table
 * into it; after that the Setup methods write the material first and, for the scalar, colour and
 * vector kinds, the table's text as well. Code that needs the material goes through
 * RequireMaterial, so calls made before loading or after Cleanup throw instead of dereferencing
 * null. The drawing overload hands that material to RenderWithMat, which picks between recording
 * into a command buffer and drawing at once.
 */
#include "effects/framework/bridge/ETEffect_BridgeBase.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "common/ZRLogger.h"
#include "common/effects/COMNumber.h"
#include "common/effects/COMString.h"
#include "common/effects/COMVector.h"
#include "effects/framework/core/ETParamNumber.h"
#include "effects/framework/shaders/ETMaterialFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderSource.h"

namespace Modrel {

namespace bridge_detail {

// Clamps to 0..1, scales to 0..255 and rounds halves away from zero: 0.5 gives 127.5 and so 128,
// while -0.2 gives 0 and 1.7 gives 255. The clamp comes before the cast because a value outside
// 0..255 would wrap in a uint8_t.
std::uint8_t ColorByte(float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

// "RRGGBBAA", upper-case hexadecimal.
std::string ColorToHex(const orvik::Color& c) {
    // Four bytes of two digits each plus the terminating zero make 9. ColorByte keeps every
    // channel within 0..255, so "%02X" never prints a third digit: (1, 0.5, 0, 1) becomes
    // "FF8000FF".
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    return buf;
}

// Answers null when the entity holds something other than text, for instance a texture. The
// pointer refers into the entity, so it is valid only until paramValue changes.
const std::string* TextOf(const ET::ETEffectParamEntity& p) {
    return std::get_if<std::string>(&p.paramValue);
}

}  // namespace bridge_detail

ETEffect_BridgeBase::ETEffect_BridgeBase() = default;

// With an explicit name both names are settled here, and ResolveNames never replaces them by the
// class name.
ETEffect_BridgeBase::ETEffect_BridgeBase(std::string shaderName) : _mShaderName(std::move(shaderName)) {
    _mEffectName = MatchEffectName(_mShaderName);
    _namesResolved = true;
}

// Cleanup resets the pointer after removing the material, so an effect that was cleaned up first
// does not remove it a second time here.
ETEffect_BridgeBase::~ETEffect_BridgeBase() {
    if (_mMaterial) ET::ETMaterialFactory::RemoveMaterial(_mMaterial);
}

// Runs its work once and stores the result in mutable members, which lets the const getters call
// it. The first call fixes the names for good: during a base constructor typeid still names the
// class under construction, so a derived class that relies on its class name must not ask for
// ShaderName or EffectName until construction is over.
void ETEffect_BridgeBase::ResolveNames() const {
    if (_namesResolved) return;
    _mShaderName = ET::ETString::SimpleClassName(typeid(*this));
    _mEffectName = MatchEffectName(_mShaderName);
    _namesResolved = true;
}

const std::string& ETEffect_BridgeBase::ShaderName() const {
    ResolveNames();
    return _mShaderName;
}

const std::string& ETEffect_BridgeBase::EffectName() const {
    ResolveNames();
    return _mEffectName;
}

// Tests the pointer and not _isLoaded, because Cleanup drops the material but leaves that flag
// set. The setters call this only for the check and then write through _mMaterial, since the
// reference returned here is const.
const orvik::gpu::Material& ETEffect_BridgeBase::RequireMaterial(const char* what) const {
    if (!_mMaterial) {
        throw std::logic_error(std::string("ETEffect_BridgeBase::") + what + ": effect " + ShaderName() +
                               " is not loaded");
    }
    return *_mMaterial;
}

orvik::Task<bool> ETEffect_BridgeBase::LoadEffectAsync(const std::string& /*data*/) {
    // On a repeated load the previous material is given back before the new one is requested.
    if (_mMaterial) ET::ETMaterialFactory::RemoveMaterial(_mMaterial);
    _mMaterial = ET::ETMaterialFactory::GetMaterial(ShaderName());
    _isLoaded = true;

    // The entry has to be in the table before the loop below, so that its default of 1 reaches the
    // material in the same pass. It replaces an "_Intensity" entry that was added earlier.
    const int intensityId = orvik::gpu::Shader::PropertyToID("_Intensity");
    const orvik::gpu::ShaderPropertyDecl* decl = _mMaterial->shader()->FindPropertyDecl(intensityId);
    if (decl && decl->type == orvik::gpu::ShaderPropertyType::Float) {
        AddParamDesc("_Intensity", ET::ETParamType::Double, "1", "默认程度");
    }

    for (const auto& [key, param] : _parameters) {
        if (!param) continue;
        // A value that is not text is parsed as an empty string by the text kinds. The two input
        // kinds ignore the text and look for a texture in the variant instead; without one the
        // slot is left as it is.
        const std::string* text = bridge_detail::TextOf(*param);
        const std::string value = text ? *text : std::string();
        switch (param->paramType) {
            case ET::ETParamType::Double:
                _mMaterial->SetFloat(key, static_cast<float>(COMString::TuDouble(value)));
                break;
            case ET::ETParamType::Int:
                _mMaterial->SetInt(key, COMString::TuInt(value));
                break;
            case ET::ETParamType::Color:
                _mMaterial->SetColor(key, COMString::TuColor(value));
                break;
            case ET::ETParamType::Vector4:
                _mMaterial->SetVector(key, COMString::TuVector4(value));
                break;
            case ET::ETParamType::RetainInput:
            case ET::ETParamType::MainInput:
                if (const auto* tex = std::get_if<ET::ETTexturePtr>(&param->paramValue)) {
                    _mMaterial->SetTexture(key, *tex);
                }
                break;
            default:
                break;
        }
    }
    co_return true;
}

// Writes to the material only. The table in _parameters keeps its former text, so a later
// LoadEffectAsync applies the table's value and not the one given here.
void ETEffect_BridgeBase::UpdateEffectParameterAsync(const ET::ETEffectParamEntityPtr& value) {
    if (!value) throw std::invalid_argument("ETEffect_BridgeBase::UpdateEffectParameterAsync: no parameter");
    RequireMaterial("UpdateEffectParameterAsync");
    const std::string* text = bridge_detail::TextOf(*value);
    const std::string v = text ? *text : std::string();
    switch (value->paramType) {
        case ET::ETParamType::Double: {
            // The bound is checked before the material is touched, so a refused number leaves the
            // previous value in place and the error carries the original text.
            const auto bounded = ET::BoundedParamNumber(COMString::TuFloat(v));
            if (!bounded) throw std::invalid_argument(ET::NonFiniteParamMessage(EffectName(), value->paramKey, v));
            _mMaterial->SetFloat(value->paramKey, static_cast<float>(*bounded));
            break;
        }
        case ET::ETParamType::Int: {
            // Parsed as a double first, so that the bounding sees the number as written before it
            // is narrowed to an integer.
            const auto bounded = ET::BoundedParamInt(COMString::TuDouble(v));
            if (!bounded) throw std::invalid_argument(ET::NonFiniteParamMessage(EffectName(), value->paramKey, v));
            _mMaterial->SetInt(value->paramKey, *bounded);
            break;
        }
        case ET::ETParamType::Color:
            _mMaterial->SetColor(value->paramKey, COMString::TuColor(v));
            break;
        case ET::ETParamType::Vector4:
            _mMaterial->SetVector(value->paramKey, COMString::TuVector4(v));
            break;
        default:
            ZRLogger::Log(std::string("【Md特效】 出现未知的解析数据"));
            break;
    }
}

void ETEffect_BridgeBase::UpdateEffectParameterAfterAsync(const ET::ETEffectParamEntityPtr& /*value*/) {
    throw std::logic_error("ETEffect_BridgeBase::UpdateEffectParameterAfterAsync: not supported by " + ShaderName());
}

orvik::Task<ET::ETRenderStatus> ETEffect_BridgeBase::Render(const TexturePtr& /*input*/,
                                                            const RenderTexturePtr& /*output*/) {
    co_return ET::ETRenderStatus::Rendered;
}

// The input texture is unbound while the material is still held, then the material is removed and
// the pointer reset. Calling it again finds no material and does nothing.
orvik::Task<void> ETEffect_BridgeBase::Cleanup() {
    if (_mMaterial) {
        _mMaterial->SetTexture("_InputTex", nullptr);
        ET::ETMaterialFactory::RemoveMaterial(_mMaterial);
        _mMaterial.reset();
    }
    co_return;
}

// The material takes the number, while the table takes its text form, the form LoadEffectAsync
// parses. Only paramValue changes; the entry keeps its declared paramType. A tag without an entry
// still reaches the material.
void ETEffect_BridgeBase::SetupDoubleValue(const std::string& tag, double value) {
    RequireMaterial("SetupDoubleValue");
    _mMaterial->SetFloat(tag, static_cast<float>(value));
    if (auto it = _parameters.find(tag); it != _parameters.end()) it->second->paramValue = COMNumber::TuString(value);
}

void ETEffect_BridgeBase::SetupColorValue(const std::string& tag, const orvik::Color& value) {
    RequireMaterial("SetupColorValue");
    _mMaterial->SetColor(tag, value);
    // The table keeps eight bits per channel and clamps, whereas the material received the colour
    // as given: a red of 2.0 stays 2.0 on the material but is stored as "FF".
    if (auto it = _parameters.find(tag); it != _parameters.end()) it->second->paramValue = bridge_detail::ColorToHex(value);
}

void ETEffect_BridgeBase::SetupIntegerValue(const std::string& tag, std::int32_t value) {
    RequireMaterial("SetupIntegerValue");
    _mMaterial->SetInt(tag, value);
    if (auto it = _parameters.find(tag); it != _parameters.end()) it->second->paramValue = COMNumber::TuString(value);
}

void ETEffect_BridgeBase::SetupVector4Value(const std::string& tag, const orvik::Vector4& value) {
    RequireMaterial("SetupVector4Value");
    _mMaterial->SetVector(tag, value);
    if (auto it = _parameters.find(tag); it != _parameters.end()) {
        it->second->paramValue = COMVector::TuString(value);
    } else {
        ZRLogger::Log("【Md设定属性】还未初始化类" + tag);
    }
}

// Textures, matrices and float arrays go to the material alone, so GetMatTexture sees such a value
// but Parameters() does not.
void ETEffect_BridgeBase::SetupUrlInputValue(const std::string& tag, const TexturePtr& value) {
    RequireMaterial("SetupUrlInputValue");
    _mMaterial->SetTexture(tag, value);
}

void ETEffect_BridgeBase::SetupUrlDataValue(const std::string& /*tag*/, const std::string& /*value*/) {}

void ETEffect_BridgeBase::SetupMatrixValue(const std::string& tag, const orvik::Matrix4x4& value) {
    RequireMaterial("SetupMatrixValue");
    _mMaterial->SetMatrix(tag, value);
}

void ETEffect_BridgeBase::SetupAutoCreateInputValue(const std::string& /*tag*/) {}

void ETEffect_BridgeBase::SetupFloatArrayValue(const std::string& tag, const std::vector<float>& value) {
    RequireMaterial("SetupFloatArrayValue");
    _mMaterial->SetFloatArray(tag, value);
}

std::string ETEffect_BridgeBase::GetEffectDescription() const {
    return "Modrel." + ShaderName();
}

ET::ETRenderStatus ETEffect_BridgeBase::Render(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                               const RenderTexturePtr& output, std::int32_t passIndex,
                                               std::int64_t /*currentFrameIndex*/, std::int64_t /*totalFrameCount*/) {
    RequireMaterial("Render");
    return RenderWithMat(cmd, input, output, _mMaterial, passIndex);
}

// The output is required, while input is passed on unchecked. With cmd the call is recorded with
// material and pass exactly as given, even when material is null; without cmd a null material
// selects the plain copy and pass is ignored. RenderWithDefault relies on this by passing null and
// -1.
ET::ETRenderStatus ETEffect_BridgeBase::RenderWithMat(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                                      const RenderTexturePtr& output, const MaterialPtr& material,
                                                      std::int32_t pass) {
    if (!output) throw std::invalid_argument("ETEffect_BridgeBase::RenderWithMat(" + ShaderName() + "): no output");
    if (cmd) {
        cmd->Blit(input, output, material, pass);
    } else if (material) {
        orvik::gpu::Graphics::Blit(input, output, material, pass);
    } else {
        orvik::gpu::Graphics::Blit(input, output);
    }
    return ET::ETRenderStatus::Rendered;
}

ET::ETRenderStatus ETEffect_BridgeBase::RenderWithDefault(orvik::gpu::CommandBuffer* cmd, const TexturePtr& input,
                                                          const RenderTexturePtr& output) {
    return RenderWithMat(cmd, input, output, nullptr, -1);
}

std::int32_t ETEffect_BridgeBase::GetMatInteger(const std::string& tag) const { return RequireMaterial("GetMatInteger").GetInt(tag); }
float ETEffect_BridgeBase::GetMatFloat(const std::string& tag) const { return RequireMaterial("GetMatFloat").GetFloat(tag); }
orvik::Vector4 ETEffect_BridgeBase::GetMatVector(const std::string& tag) const { return RequireMaterial("GetMatVector").GetVector(tag); }
orvik::Color ETEffect_BridgeBase::GetMatColor(const std::string& tag) const { return RequireMaterial("GetMatColor").GetColor(tag); }
ETEffect_BridgeBase::TexturePtr ETEffect_BridgeBase::GetMatTexture(const std::string& tag) const {
    return RequireMaterial("GetMatTexture").GetTexture(tag);
}

// Builds a fresh entity each time, so a pointer obtained earlier for the same key keeps the old
// description and value. It touches neither the material nor the shader name, which is why a
// derived constructor may call it before loading.
void ETEffect_BridgeBase::AddParamDesc(const std::string& key, ET::ETParamType type, const std::string& value,
                                       const std::string& description, std::shared_ptr<ET::ETEffectParamStyle> style) {
    auto entity = std::make_shared<ET::ETEffectParamEntity>(key, type, ET::ETParamValue(value),
                                                            orvik::gpu::Shader::PropertyToID(key));
    entity->paramDesc = description;
    entity->paramStyle = std::move(style);
    _parameters[key] = std::move(entity);
}

std::shared_ptr<ET::ETEffectParamStyle> ETEffect_BridgeBase::CreateSliderStyle(double min, double max) {
    auto style = std::make_shared<ET::ETEffectParamStyle>();
    style->type = ET::ETEffectParamStyle::Type::Slider;
    style->slider_min = min;
    style->slider_max = max;
    return style;
}

std::shared_ptr<ET::ETEffectParamStyle> ETEffect_BridgeBase::CreateListStyle(
    const std::vector<std::pair<std::string, std::string>>& items) {
    std::vector<ET::ETEffectParamStyle::ListItem> list;
    list.reserve(items.size());
    for (const auto& [title, value] : items) list.push_back({title, value});
    // The moved list is a vector of ListItem, so this selects the other overload and does not
    // recurse.
    return CreateListStyle(std::move(list));
}

std::shared_ptr<ET::ETEffectParamStyle> ETEffect_BridgeBase::CreateListStyle(
    std::vector<ET::ETEffectParamStyle::ListItem> items) {
    auto style = std::make_shared<ET::ETEffectParamStyle>();
    style->type = ET::ETEffectParamStyle::Type::List;
    style->list_items = std::move(items);
    return style;
}

std::shared_ptr<ET::ETEffectParamStyle> ETEffect_BridgeBase::CreatePostionStyle(std::int32_t indexX, std::int32_t indexY) {
    auto style = std::make_shared<ET::ETEffectParamStyle>();
    style->type = ET::ETEffectParamStyle::Type::Position;
    style->position_X_index = indexX;
    style->position_Y_index = indexY;
    return style;
}

// Searches anywhere in the text and takes the leftmost match, each digit run as long as possible:
// "Glow_10_2_5_7" yields "10_2_5". Text without three joined numbers yields an empty string, which
// is then the effect name.
std::string ETEffect_BridgeBase::MatchEffectName(const std::string& text) {
    static const std::regex pattern(R"(\d+_\d+_\d+)");
    std::smatch m;
    return std::regex_search(text, m, pattern) ? m.str(0) : std::string();
}

}  // namespace Modrel
