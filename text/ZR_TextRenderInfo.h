#pragma once
// ZR_TextRenderInfo: the characters of one character group that live on one atlas page, with
// that page's texture, and the page's meshes built on request for the passes.
//
// One mesh holds at most ZR_TextMesh::kMaxQuads quads; a page with more non-white-space
// characters continues in further meshes of the same size limit. textMeshes() gives them all
// (the passes draw each with the page texture); textMesh() is the first of them.
#include <cstdint>
#include <memory>
#include <vector>

#include "text/ZR_CharacterBase.h"
#include "text/ZR_TextMesh.h"

namespace orvik::gpu {
class Texture;
class Mesh;
}  // namespace orvik::gpu

namespace ZR_Text {

class ZR_TextRenderInfo {
public:
    // `unicodes` is the page's live code-point list: codes placed on the page later count too.
    ZR_TextRenderInfo(std::shared_ptr<const std::vector<uint32_t>> unicodes,
                      std::shared_ptr<orvik::gpu::Texture> atlasTexture);

    std::shared_ptr<orvik::gpu::Texture> atlasTex;
    std::vector<std::shared_ptr<ZR_CharacterBase>> characters;
    std::shared_ptr<const std::vector<uint32_t>> m_Unicods;

    // Appends the character when its code lives on this page.
    void AddCharacter(const std::shared_ptr<ZR_CharacterBase>& character);
    // The page's first mesh, or none when the page has no characters.
    std::shared_ptr<orvik::gpu::Mesh> textMesh();
    // Every mesh of the page, in character order; empty when the page has no characters.
    std::vector<std::shared_ptr<orvik::gpu::Mesh>> textMeshes();
    void Reset() { characters.clear(); }
    void Clear();

    // The first page mesh (none before the first request and after Clear).
    ZR_TextMesh* m_TextMesh() const { return m_TextMeshes.empty() ? nullptr : m_TextMeshes.front().get(); }

private:
    std::vector<std::unique_ptr<ZR_TextMesh>> m_TextMeshes;
};

}  // namespace ZR_Text
