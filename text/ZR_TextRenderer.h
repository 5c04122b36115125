#pragma once
// ZR_TextRenderer: the handle of one text. Its writers fill `textParameters`; UpdateText lets
// the text core rebuild what the changes require. The render pass it will draw with is made on
// the first draw (the passes come later); until then m_TextRenderer stays empty.
#include <memory>

#include "text/TextParameters.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextRenderPasses.h"

namespace ZR_Text {

enum class TextRenderType { Normal = 0, MotionBlur = 1, MotionTile = 2, MotionTileMotionBlur = 3 };

class ZR_TextRenderer {
public:
    // Holds the core, fresh default parameters, type Normal, no pass.
    explicit ZR_TextRenderer(std::shared_ptr<ZR_TextCore> core);

    TextParameters textParameters;
    std::shared_ptr<ZR_TextCore> TextCore;
    std::shared_ptr<IZRTextRender> m_TextRenderer;
    TextRenderType m_TextRenderType = TextRenderType::Normal;

    // The core's SetValues with textParameters.
    void UpdateText();
    // Clears the current pass, if there is one.
    void Clear();
};

}  // namespace ZR_Text
