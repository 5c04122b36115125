#include "text/ZR_CharacterBase.h"

#include "platform/gpu/Mesh.h"

namespace ZR_Text {

ZR_CharacterBase::ZR_CharacterBase(uint32_t code, const ZR_Glyph& g)
    : charCodeDecimal(code),
      charCode(static_cast<char16_t>(code & 0xFFFFu)),
      glyph(g),
      verticesInfo(std::make_shared<CharacterVerticesInfo>()),
      m_TextMesh(std::make_unique<ZR_TextMesh>(1, "characterBase")) {}

std::shared_ptr<orvik::gpu::Mesh> ZR_CharacterBase::mesh() {
    if (!m_TextMesh) return nullptr;
    const CharacterVerticesInfo& info = *verticesInfo;
    m_TextMesh->SetVertices(0, info.runtimeVertices());
    m_TextMesh->SetUVs(0, info.uvs0());
    m_TextMesh->SetUV2s(0, info.uvs2());
    m_TextMesh->SetColors(0, info.colors());
    return m_TextMesh->mesh();
}

void ZR_CharacterBase::Clear() {
    if (m_TextMesh) m_TextMesh->Clear();
    m_TextMesh.reset();
}

}  // namespace ZR_Text
