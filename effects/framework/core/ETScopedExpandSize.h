#pragma once
// Lends an effect another canvas record (or none) for one scope, typically while its children
// draw; the effect's own record is back when the scope ends, also when the scope throws. The
// lent record is kept alive here, since the effect holds its record only weakly.
#include <memory>
#include <utility>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETScopedExpandSize {
public:
    ETScopedExpandSize(ETEffect& effect, std::shared_ptr<Modrel::MdExpandSizeEntity> lent)
        : effect_(effect), own_(effect.ETEffect::ExpandSize()), lent_(std::move(lent)) {
        effect_.ETEffect::ExpandSize(lent_);
    }
    ~ETScopedExpandSize() { effect_.ETEffect::ExpandSize(own_); }
    ETScopedExpandSize(const ETScopedExpandSize&) = delete;
    ETScopedExpandSize& operator=(const ETScopedExpandSize&) = delete;

private:
    ETEffect& effect_;
    const std::shared_ptr<Modrel::MdExpandSizeEntity> own_;
    const std::shared_ptr<Modrel::MdExpandSizeEntity> lent_;
};

}  // namespace ET
