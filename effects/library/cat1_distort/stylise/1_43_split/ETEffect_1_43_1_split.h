#pragma once
// ETEffect_1_43_1_split: 1_43_0 that takes the canvas for enlarged on resource and group layers whatever the record's
// sizes; on those layers a chain without a record keeps the own-size canvas ("_Amount" 4).
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/stylise/1_43_split/ETSplitShared.h"

namespace ET {

class ETEffect_1_43_1_split final : public ETSplitBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // On a resource or group layer when the chain has a record (without one there is nothing to map
    // into: the own-size canvas).
    bool EnlargedCanvas(const Modrel::MdExpandSizeEntity* record) const override;
};

}  // namespace ET
