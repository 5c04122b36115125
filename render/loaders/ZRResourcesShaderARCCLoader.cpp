/*
 * Answers a shader path with a shared material by placing a loader in front of a policy that finds
 * the shader. LoadShaderAsMaterial creates the loader on first use and hands it the path; the
 * policy builds the material, and its validity check rejects null. Cleanup drops the loader, so a
 * later request starts again with a new one.
 */
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

#include <filesystem>

#include "platform/gpu/Shader.h"
#include "render/blend/ZRBlendShaderLibrary.h"

namespace {

// Whether a path can name a shader resource at all: relative, without "..", NUL or '\'.
bool IsResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos)
        return false;
    size_t pos = 0;
    // The bound includes pos == size so that a path ending in '/' still has its empty last segment
    // compared. Whole segments are compared: "a/../b" fails at its second segment, while "a..b"
    // passes.
    while (pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (path.compare(pos, end - pos, "..") == 0) return false;
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return true;
}

}  // namespace

orvik::Task<ZRResourcesShaderARCCLoader::MaterialRef> ZRResourcesShaderARCCLoader::ZRResourcesShaderLoaderPolicy::Load(
    const std::string& path, bool /*isAsync*/) {
    // The library is asked first because its blend shaders are generated, so the file check below
    // would reject their paths.
    std::shared_ptr<orvik::gpu::Shader> shader = ZRCoreRender::ZRBlendShaderLibrary::Find(path);
    if (!shader) {
        std::error_code ec;
        // The path is checked before it reaches the file system, and the error_code overload turns
        // a file system error into false instead of an exception.
        if (!IsResourcePath(path) ||
            !std::filesystem::is_regular_file(orvik::gpu::ShaderFilePath(path, ".shader"), ec))
            co_return nullptr;
        shader = orvik::gpu::Shader::Find(path);
    }
    auto material = std::make_shared<orvik::gpu::Material>(std::move(shader));
    material->setName(path);
    co_return material;
}

bool ZRResourcesShaderARCCLoader::ZRResourcesShaderLoaderPolicy::LoadedValueIsValid(const MaterialRef& material) {
    return material != nullptr;
}

orvik::Task<void> ZRResourcesShaderARCCLoader::ZRResourcesShaderLoaderPolicy::Unload(MaterialRef material) {
    material.reset();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRResourcesShaderARCCLoader::Init() {
    loader_ = std::make_unique<ARCCLoader<std::string, MaterialRef>>(std::make_shared<ZRResourcesShaderLoaderPolicy>(),
                                                                     "ZRResourcesShaderARCCLoader");
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<ZRResourcesShaderARCCLoader::MaterialRef> ZRResourcesShaderARCCLoader::LoadShaderAsMaterial(std::string path) {
    if (!loader_) co_await Init();
    co_return co_await loader_->Load(path, true);
}

orvik::Task<void> ZRResourcesShaderARCCLoader::Cleanup() {
    if (loader_) {
        co_await loader_->Cleanup();
        loader_.reset();
    }
}
