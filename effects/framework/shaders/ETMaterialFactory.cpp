#include "effects/framework/shaders/ETMaterialFactory.h"

#include <algorithm>
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Material.h"

namespace ET {
namespace etmaterialfactory_detail {

std::vector<ETMaterialFactory::MaterialPtr>& RegisteredMaterialList() {
    // Never destroyed: an effect held by a global object is destroyed among the exit handlers,
    // after every function-local static made during the run, and its destructor still gives its
    // material back here. The process's end frees the materials left in it.
    static auto* list = new std::vector<ETMaterialFactory::MaterialPtr>();  // _registeredMaterials
    return *list;
}

}  // namespace etmaterialfactory_detail

ETMaterialFactory::MaterialPtr ETMaterialFactory::GetMaterial(const std::string& shaderName) {
    auto shader = ETShaderFactory::GetShader(shaderName);
    if (!shader) throw std::runtime_error("shader != null; name=" + shaderName);
    auto material = std::make_shared<orvik::gpu::Material>(std::move(shader));
    etmaterialfactory_detail::RegisteredMaterialList().push_back(material);
    return material;
}

void ETMaterialFactory::RemoveMaterial(const MaterialPtr& material) {
    if (!material) return;
    auto& list = etmaterialfactory_detail::RegisteredMaterialList();
    auto it = std::find(list.begin(), list.end(), material);
    if (it == list.end()) return;
    list.erase(it);
}

void ETMaterialFactory::RemoveAllMaterial() {
    auto& list = etmaterialfactory_detail::RegisteredMaterialList();
    // Swap out first so a material's destruction never sees a half-cleared list.
    std::vector<MaterialPtr> released;
    released.swap(list);
    released.clear();
}

const std::vector<ETMaterialFactory::MaterialPtr>& ETMaterialFactory::RegisteredMaterials() {
    return etmaterialfactory_detail::RegisteredMaterialList();
}

}  // namespace ET
