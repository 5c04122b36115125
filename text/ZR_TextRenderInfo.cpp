/*
 * Collects the characters whose codes belong to one atlas page and turns them into meshes when a
 * pass asks for them. AddCharacter filters by the page's code list; textMeshes first sizes the
 * mesh objects, then writes the drawable characters into them in order. The mesh objects stay
 * between requests so they can be refilled, until Clear drops them together with the characters.
 */
#include "text/ZR_TextRenderInfo.h"

#include <algorithm>

#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"

namespace ZR_Text {

ZR_TextRenderInfo::ZR_TextRenderInfo(std::shared_ptr<const std::vector<uint32_t>> unicodes,
                                     std::shared_ptr<orvik::gpu::Texture> atlasTexture)
    : atlasTex(std::move(atlasTexture)), m_Unicods(std::move(unicodes)) {}

void ZR_TextRenderInfo::AddCharacter(const std::shared_ptr<ZR_CharacterBase>& character) {
    if (!character || !m_Unicods) return;
    if (std::find(m_Unicods->begin(), m_Unicods->end(), character->charCodeDecimal) != m_Unicods->end())
        characters.push_back(character);
}

std::shared_ptr<orvik::gpu::Mesh> ZR_TextRenderInfo::textMesh() {
    auto meshes = textMeshes();
    return meshes.empty() ? nullptr : meshes.front();
}

std::vector<std::shared_ptr<orvik::gpu::Mesh>> ZR_TextRenderInfo::textMeshes() {
    if (characters.empty()) return {};
    constexpr size_t kMax = ZR_TextMesh::kMaxQuads;
    const size_t total = characters.size();  // white space included, as the quad count
    const size_t drawn = static_cast<size_t>(
        std::count_if(characters.begin(), characters.end(), [](const auto& c) { return !c->isWhiteSpace(); }));
    // Rounds up over the drawn characters: if kMax were 100, 250 drawn would need 3 meshes. A page
    // of white space alone still gets 1.
    const size_t meshCount = std::max<size_t>(1, (drawn + kMax - 1) / kMax);

    while (m_TextMeshes.size() > meshCount) {
        m_TextMeshes.back()->Clear();
        m_TextMeshes.pop_back();
    }
    while (m_TextMeshes.size() < meshCount) m_TextMeshes.push_back(std::make_unique<ZR_TextMesh>(1, "ZR_TextRenderInfo"));
    for (size_t j = 0; j < meshCount; ++j) {
        ZR_TextMesh& mesh = *m_TextMeshes[j];
        // Counts white space too, so the last quads may stay unwritten: with kMax 100, 130
        // characters of which 110 are drawn give meshes of 100 and 30 quads.
        const int quads = static_cast<int>(std::min(kMax, total - j * kMax));
        // A mesh of the same size is refilled in place, so an unchanged page uploads nothing.
        if (mesh.m_Mesh && mesh.quadCount() == quads) mesh.ResetQuads();
        else mesh.Resize(quads);
    }

    size_t k = 0;
    for (const auto& character : characters) {
        if (character->isWhiteSpace()) continue;
        // k skips white space, so quads fill without gaps: with kMax 100, k = 100 lands in mesh 1,
        // quad 0.
        ZR_TextMesh& target = *m_TextMeshes[k / kMax];
        const int quad = static_cast<int>(k % kMax);
        const CharacterVerticesInfo& info = *character->verticesInfo;
        target.SetVertices(quad, info.runtimeVertices());
        target.SetUVs(quad, info.uvs0());
        target.SetUV2s(quad, info.uvs2());
        target.SetColors(quad, info.colors());
        ++k;
    }

    std::vector<std::shared_ptr<orvik::gpu::Mesh>> meshes;
    meshes.reserve(meshCount);
    for (auto& m : m_TextMeshes) meshes.push_back(m->mesh());
    return meshes;
}

void ZR_TextRenderInfo::Clear() {
    for (auto& m : m_TextMeshes) m->Clear();
    m_TextMeshes.clear();
    characters.clear();
}

}  // namespace ZR_Text
