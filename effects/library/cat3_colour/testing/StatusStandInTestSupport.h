#pragma once
// A child stand-in for the tests of effects that hand on a child's status: registered under a key
// while the registration lives, it draws nothing and answers a fixed status.
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"

namespace cat3test {

class StatusStandIn final : public ET::ETEffect {
public:
    explicit StatusStandIn(ET::ETRenderStatus status) : ET::ETEffect("Test/Solid"), status_(status) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t, const ExtProducer&) override {
        ++draws;
        return status_;
    }
    int draws = 0;

private:
    ET::ETRenderStatus status_;
};

// Binds a stand-in answering `status` to `key`; the last one made is kept in `made`.
inline std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration> BindStatusStandIn(
    const std::string& key, ET::ETRenderStatus status, std::shared_ptr<StatusStandIn>* made = nullptr) {
    return std::make_unique<ET::ETEffectFactory::ScopedTestRegistration>(key, [status, made] {
        auto e = ET::ETEffect::New<StatusStandIn>(status);
        if (made) *made = e;
        return e;
    });
}

}  // namespace cat3test
