#pragma once
// ETEffect_1_43_0_split: the picture opened along the line from _Anchor1 to _Anchor2 by an upper and a lower amount
// with one of five opening profiles, on a canvas twice the layer's size; it takes the canvas for enlarged when the
// record's canvas differs from its input's size.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/stylise/1_43_split/ETSplitShared.h"

namespace ET {

class ETEffect_1_43_0_split final : public ETSplitBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // When the chain's record has a canvas (expandedSize) other than its input (privExpandedSize).
    bool EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const override;
};

}  // namespace ET
