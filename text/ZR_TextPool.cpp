/*
 * Shares runtime meshes across the process: Get creates the pool on first use, and Release empties
 * a mesh before it returns to the free list.
 */
#include "text/ZR_TextPool.h"

#include "platform/gpu/Mesh.h"

namespace ZR_Text {

std::unique_ptr<ZR_TextPool<TextMeshPool::MeshPtr>> TextMeshPool::m_MeshPool;

TextMeshPool::MeshPtr TextMeshPool::Get() {
    if (!m_MeshPool)
        m_MeshPool = std::make_unique<ZR_TextPool<MeshPtr>>([] { return orvik::gpu::Mesh::Create(); }, 1);
    return m_MeshPool->GetItem();
}

void TextMeshPool::Release(const MeshPtr& mesh) {
    if (!m_MeshPool || !mesh) return;
    mesh->Clear();
    m_MeshPool->ReleaseItem(mesh);
}

void TextMeshPool::ReleaseAll() {
    if (!m_MeshPool) return;
    const std::vector<MeshPtr> all = m_MeshPool->AllItems();
    for (const MeshPtr& mesh : all) Release(mesh);
}

void TextMeshPool::Clear() {
    if (!m_MeshPool) return;
    // Holders outside the pool keep their mesh alive, but find it empty.
    for (const MeshPtr& mesh : m_MeshPool->AllItems()) mesh->Clear();
    m_MeshPool->Clear();
}

}  // namespace ZR_Text
