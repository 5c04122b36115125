#pragma once
// Helpers of the glitch generator tests (glitch/): the one draw an effect that writes its phase
// makes, checked together with the phase it wrote.
#include <gtest/gtest.h>

#include <string>

#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace cat6glitch {

// The effect (its frame, speed and offsets set by the caller) renders the gradient fixture into a
// 16 x 16 output with a single draw: pass 0 of `shader` straight into the output, with `phaseKey`
// at `phase` (to 1e-5).
inline void ExpectOneDrawWritingThePhase(ET::ETEffect& e, const std::string& shader, const std::string& phaseKey,
                                         float phase) {
    efftest::SetTexture(e, "_InputTex", efftest::MakeTexture(efftest::GradientFixture()));
    auto out = efftest::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    efftest::RenderInto(e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, shader);
    EXPECT_EQ(rec[0].pass, 0);
    EXPECT_EQ(rec[0].target.id, out.get());
    EXPECT_NEAR(rec[0].Float(phaseKey), phase, 1e-5);
}

}  // namespace cat6glitch
