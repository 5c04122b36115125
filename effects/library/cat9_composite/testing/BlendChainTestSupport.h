#pragma once
// Tests of the looks that end in blend instances of the dispatcher "2_999_0" (the dark glow 9_1,
// the HDR 9_2): stand-ins for every child with the blends answering their own status, the status
// check of such a look, and the temporaries a look holds at each blend draw.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Texture.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace blendchaintest {

using ET::ETRenderStatus;

// Stand-ins (every setter logged) for the given children, each (key, label), answering `others`,
// and for "2_999_0" as "blend", answering `blends` (it serves every blend instance).
struct BlendChainStandIns {
    std::shared_ptr<childstandin::CallLog> log = std::make_shared<childstandin::CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> regs;

    BlendChainStandIns(const std::vector<std::pair<std::string, std::string>>& children, ETRenderStatus others,
                       ETRenderStatus blends) {
        for (const auto& [key, label] : children)
            regs.push_back(childstandin::BindStandIn(key, label, log, others, childstandin::Setters::All));
        regs.push_back(childstandin::BindStandIn("2_999_0", "blend", log, blends, childstandin::Setters::All));
    }
    // The logged calls without their textures.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& e : log->entries) t.push_back(e.text);
        return t;
    }
};

// Every texture the children were given other than `in` and `out` (the look's temporaries) is
// w x h, and there is at least one.
inline void ExpectTemporariesSized(const childstandin::CallLog& log, const orvik::gpu::Texture* in,
                                   const orvik::gpu::Texture* out, int w, int h) {
    int temporaries = 0;
    for (const auto& entry : log.entries) {
        if (!entry.texture || entry.texture == in || entry.texture == out) continue;
        ++temporaries;
        EXPECT_EQ(entry.texture->width(), w) << entry.text;
        EXPECT_EQ(entry.texture->height(), h) << entry.text;
    }
    EXPECT_GT(temporaries, 0);
}

// The look of `key` answers the status of its last blend, whatever the other children answered;
// it holds no temporary afterwards. StandIns(others, blends) binds the look's children.
template <class Look, class StandIns>
void ExpectStatusIsTheLastBlendsStatus(const std::string& key) {
    struct Case {
        ETRenderStatus others, blends;
    };
    const Case cases[] = {{ETRenderStatus::UnRender, ETRenderStatus::RenderingError},
                          {ETRenderStatus::RenderingError, ETRenderStatus::Rendered}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.blends));
        StandIns s(c.others, c.blends);
        auto e = efftest::MakeLoadedAs<Look>(key);
        efftest::SetTexture(*e, "_InputTex", efftest::MakeTexture(efftest::GradientFixture()));
        EXPECT_EQ(efftest::AwaitRender(e->Render(nullptr, efftest::MakeTarget(16, 16))), c.blends);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// A blend that notes, at each draw, how many temporaries the look holds.
class HeldCountProbe final : public ET::ETEffect {
public:
    explicit HeldCountProbe(std::shared_ptr<std::vector<std::size_t>> held)
        : ET::ETEffect("Test/Solid"), held_(std::move(held)) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t, const ExtProducer&) override {
        held_->push_back(HeldTemporaryCount());
        return ETRenderStatus::Rendered;
    }

private:
    std::shared_ptr<std::vector<std::size_t>> held_;
};

// The temporaries the look of `key` holds at each blend draw of a host render of the gradient
// fixture, the other children real.
template <class Look>
std::vector<std::size_t> HeldAtEachBlend(const std::string& key) {
    auto held = std::make_shared<std::vector<std::size_t>>();
    ET::ETEffectFactory::ScopedTestRegistration reg("2_999_0", [held] { return ET::ETEffect::New<HeldCountProbe>(held); });
    auto e = efftest::MakeLoadedAs<Look>(key);
    efftest::RenderRoot(*e, efftest::GradientFixture());
    return *held;
}

}  // namespace blendchaintest
