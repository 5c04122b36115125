#include "text/TextShaderFactory.h"

#include <filesystem>
#include <system_error>

#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

std::shared_ptr<orvik::gpu::Shader> TextShaderFactory::LoadShader(const std::string& name) {
    if (auto it = s_CacheShaders.find(name); it != s_CacheShaders.end()) return it->second;
    const std::string path = "TextShaders/" + name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(orvik::gpu::ShaderFilePath(path, ".shader"), ec)) {
        ZR_TextUtilities::TextLogError("尝试从" + path + "中加载Shader，发现文件不存在!");
        return nullptr;
    }
    // A file that is there but does not parse is a fault of the resource: the GPU layer's
    // error names the file and line and reaches the caller.
    std::shared_ptr<orvik::gpu::Shader> shader = orvik::gpu::Shader::Find(path);
    s_CacheShaders[name] = shader;
    return shader;
}

std::shared_ptr<orvik::gpu::Material> TextShaderFactory::CreatMaterial(const std::string& name) {
    if (auto it = s_CacheMaterials.find(name); it != s_CacheMaterials.end()) return it->second;
    std::shared_ptr<orvik::gpu::Shader> shader = LoadShader(name);
    if (!shader) return nullptr;
    auto material = std::make_shared<orvik::gpu::Material>(std::move(shader));
    s_CacheMaterials[name] = material;
    return material;
}

void TextShaderFactory::Clear() {
    // A material holds no GPU object of its own: dropping the cache's reference destroys it
    // once no pass still draws with it.
    s_CacheMaterials.clear();
    s_CacheShaders.clear();
}

namespace {

const TextShaderProperty::Entry kEntries[] = {
#define ZR_TEXT_SHADER_PROPERTY_ENTRY(name) {#name, &TextShaderProperty::s##name},
    ZR_TEXT_SHADER_PROPERTIES(ZR_TEXT_SHADER_PROPERTY_ENTRY)
#undef ZR_TEXT_SHADER_PROPERTY_ENTRY
};

}  // namespace

std::span<const TextShaderProperty::Entry> TextShaderProperty::All() { return kEntries; }

}  // namespace ZR_Text
