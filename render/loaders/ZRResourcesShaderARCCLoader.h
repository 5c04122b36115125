#pragma once
// ZRResourcesShaderARCCLoader: the process-wide service that turns a shader resource path into one
// material for the whole process. Every caller of a path receives the same material, so a caller
// sets every property its draw relies on right before the draw. There is no unload: a material
// lives until the service's Cleanup. A path that names no shader yields null and is tried again by
// the next call.
//
// Paths of the layer blend families ("ZRSticker/...blendmode...") are generated from the blend
// template (render/blend/ZRBlendShaderLibrary); every other path is a shader file under the
// shader root.
//
// A Singleton (see ZRImageARCCLoader). Main thread only.
#include <memory>
#include <string>

#include "common/Singleton.h"
#include "platform/gpu/Material.h"
#include "common/ARCCLoader.h"

class ZRResourcesShaderARCCLoader : public Singleton<ZRResourcesShaderARCCLoader> {
public:
    using MaterialRef = std::shared_ptr<orvik::gpu::Material>;

    class ZRResourcesShaderLoaderPolicy : public ARCCLoaderPolicy<std::string, MaterialRef> {
    public:
        // A new material named after the path; null when the path names no shader. A shader file
        // that exists but is malformed fails the load with the parser's message.
        orvik::Task<MaterialRef> Load(const std::string& path, bool isAsync) override;
        bool LoadedValueIsValid(const MaterialRef& material) override;
        orvik::Task<void> Unload(MaterialRef material) override;
    };

    orvik::Task<void> Init() override;
    // The shared material of the path; null when the path names no shader.
    orvik::Task<MaterialRef> LoadShaderAsMaterial(std::string path);
    // Destroys every material and forgets the loader.
    orvik::Task<void> Cleanup() override;

    ARCCLoader<std::string, MaterialRef>* loader() noexcept { return loader_.get(); }

private:
    friend class Singleton<ZRResourcesShaderARCCLoader>;
    ZRResourcesShaderARCCLoader() = default;

    std::unique_ptr<ARCCLoader<std::string, MaterialRef>> loader_;
};
