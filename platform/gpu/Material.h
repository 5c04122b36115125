#pragma once
// A material: a shader, property values by id and enabled keywords. Property values start at
// the shader file's declared defaults; texture properties start at the declared built-in
// texture. A MaterialPropertyBlock overrides material values for one draw.
#include <memory>
#include <set>
#include <string>

#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderProperties.h"

namespace orvik::gpu {

class Material : public PropertyContainer {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    int passCount() const { return shader_->passCount(); }
    std::string name() const { return name_.empty() ? shader_->name() : name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Whether the shader declares the property or a value was set on this material.
    bool HasProperty(int id) const;
    bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    // The keywords of the variant a draw would use now (material and global keywords).
    std::vector<std::string> ActiveVariant() const { return shader_->SelectVariant(keywords_); }

private:
    std::shared_ptr<Shader> shader_;
    std::set<std::string> keywords_;
    std::string name_;
};

class MaterialPropertyBlock : public PropertyContainer {
public:
    void Clear() { sheet_.Clear(); }
    bool isEmpty() const { return sheet_.empty(); }
};

}  // namespace orvik::gpu
