#pragma once
// ETMaterialFactory: makes one new material per request from a shader name and keeps every
// material it made in _registeredMaterials until it is removed. Two effects never share a
// material: every GetMaterial call makes a new one.
//
// Ownership: the list holds one reference to each material it made; RemoveMaterial and
// RemoveAllMaterial drop that reference at once, and the material goes away when its last
// holder (normally the effect that is releasing it) lets go.
//
// Main thread only; nothing is locked.
#include <memory>
#include <string>
#include <vector>

namespace orvik::gpu {
class Material;
}

namespace ET {

class ETMaterialFactory {
public:
    using MaterialPtr = std::shared_ptr<orvik::gpu::Material>;

    ETMaterialFactory() = delete;

    // A new material on ETShaderFactory::GetShader(shaderName), appended to the list. Throws the
    // shader registry's "Shader [...] does not exists", or std::runtime_error
    // "shader != null; name=" + shaderName when the registry holds an empty entry for the name.
    static MaterialPtr GetMaterial(const std::string& shaderName);
    // Removes the material from the list and, only if it was there, drops the list's reference
    // at once; a material not in the list (or null) is left untouched.
    static void RemoveMaterial(const MaterialPtr& material);
    // Drops the reference to every listed material at once and empties the list.
    static void RemoveAllMaterial();

    // The materials made and not removed, in order of creation (_registeredMaterials).
    static const std::vector<MaterialPtr>& RegisteredMaterials();
};

}  // namespace ET
