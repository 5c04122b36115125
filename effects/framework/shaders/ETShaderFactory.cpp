/*
 * Serves shaders and shader property identifiers by name out of one lazily built State object.
 * Whichever accessor runs first constructs that state, which resolves the whole property table
 * before anything is returned. From then on a P_ handle costs one array read, while lookups by
 * string go through the hash map that the table also filled. Shaders arrive on demand or by
 * registration, and both ways write to the same map.
 */
#include "effects/framework/shaders/ETShaderFactory.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/Shader.h"

namespace ET {
namespace etshaderfactory_detail {

// The header's row enum expands the same .inc file, so a kRow_ value indexes the matching name
// here.
constexpr std::array<std::string_view, ETShaderFactory::PropertyCount> kPropertyNames = {
#define ET_SHADER_PROPERTY(Name) std::string_view("_" #Name),
#include "effects/framework/shaders/ETShaderPropertyTable.inc"
};

int LookupOrCompute(std::unordered_map<std::string, int>& cache, const std::string& name) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const int id = orvik::gpu::Shader::PropertyToID(name);
    cache.emplace(name, id);
    return id;
}

}  // namespace etshaderfactory_detail

struct ETShaderFactory::State {
    std::unordered_map<std::string, ShaderPtr> mRegisteredShaders;
    std::unordered_map<std::string, int> mShaderPropertys;
    std::array<int, PropertyCount> ids{};

    // Both dictionaries exist first, then every row's identifier is computed in table order.
    State() {
        // Room for 1532 entries, so filling the 766 rows causes no rehash.
        mShaderPropertys.reserve(PropertyCount * 2);
        // Passes the map directly: GetShaderPropertyID would call Instance() again while its
        // static is still being constructed, which is undefined behaviour.
        for (std::size_t row = 0; row < PropertyCount; ++row)
            ids[row] = etshaderfactory_detail::LookupOrCompute(
                mShaderPropertys, std::string(etshaderfactory_detail::kPropertyNames[row]));
    }
};

ETShaderFactory::State& ETShaderFactory::Instance() {
    static State state;
    return state;
}

int ETShaderPropertyId::id() const {
    return ETShaderFactory::Instance().ids[static_cast<std::size_t>(row_)];
}

std::string_view ETShaderFactory::PropertyName(std::size_t row) {
    if (row >= PropertyCount)
        throw std::out_of_range("ETShaderFactory::PropertyName: row " + std::to_string(row) + " is outside the " +
                                std::to_string(PropertyCount) + " rows of the property table");
    return etshaderfactory_detail::kPropertyNames[row];
}

ETShaderFactory::ShaderPtr ETShaderFactory::GetShader(const std::string& shaderName) {
    State& s = Instance();
    // Tests for presence, not for a non-null pointer, so a name registered with null never falls
    // through to Find.
    if (auto it = s.mRegisteredShaders.find(shaderName); it != s.mRegisteredShaders.end()) return it->second;
    ShaderPtr shader;
    try {
        shader = orvik::gpu::Shader::Find(shaderName);
    } catch (const orvik::gpu::GpuError&) {
        // A missing file is the registry's "does not exists"; a file that is there but does not
        // parse keeps the shader layer's message, which names the file and line.
        std::error_code ec;
        const std::string path = orvik::gpu::ShaderFilePath(shaderName, ".shader");
        // The error_code overload reports a failed file query as false instead of throwing out of
        // this handler.
        if (!std::filesystem::is_regular_file(path, ec))
            throw std::runtime_error("Shader [" + shaderName + "] does not exists");
        throw;
    }
    s.mRegisteredShaders[shaderName] = shader;
    return shader;
}

void ETShaderFactory::RegisterShader(const std::string& shaderName, ShaderPtr shader) {
    // Holders of a replaced shader keep it alive through their own shared_ptr.
    Instance().mRegisteredShaders[shaderName] = std::move(shader);
}

int ETShaderFactory::GetShaderPropertyID(const std::string& propertyName) {
    return etshaderfactory_detail::LookupOrCompute(Instance().mShaderPropertys, propertyName);
}

const std::unordered_map<std::string, ETShaderFactory::ShaderPtr>& ETShaderFactory::RegisteredShaders() {
    // A live view, not a snapshot: a later GetShader or RegisterShader may insert and invalidate
    // iterators.
    return Instance().mRegisteredShaders;
}

const std::unordered_map<std::string, int>& ETShaderFactory::ShaderPropertys() {
    return Instance().mShaderPropertys;
}

}  // namespace ET
