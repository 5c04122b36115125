#include "text/ZR_TextRenderer.h"

#include <utility>

namespace ZR_Text {

ZR_TextRenderer::ZR_TextRenderer(std::shared_ptr<ZR_TextCore> core) : TextCore(std::move(core)) {}

void ZR_TextRenderer::UpdateText() { TextCore->SetValues(textParameters); }

void ZR_TextRenderer::Clear() {
    if (m_TextRenderer) m_TextRenderer->Clear();
}

}  // namespace ZR_Text
