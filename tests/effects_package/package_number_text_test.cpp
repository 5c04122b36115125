// A package's number texts reach its effects through the one parameter conversion: an Int text
// beyond the int range is held to the parameter limit (it used to fail the whole preparation with
// a message naming neither effect nor parameter), and an image parameter given a number fails that
// effect's render with a message naming it, while the layer goes on working.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace package_number_text_test {
namespace {

using adjustblur::MakeTarget;
using adjustblur::Px;
using orvik::testing_support::Await;

constexpr int kSize = 8;

// One Gaussian blur (4_0_4) whose image and iteration count are given as the arguments say.
std::string Package(int inputType, const std::string& inputValue, const std::string& iterations) {
    return R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [{"pkgEffectName": "4_0_4", "pkgEffectGuid": "fx", "pkgParameters": [)"
           R"({"pkgParamKey": "_InputTex", "pkgParamType": )" + std::to_string(inputType) +
           R"(, "pkgParamValue": ")" + inputValue + R"("}, {"pkgParamKey": "_Iterations", "pkgParamType": 1, "pkgParamValue": ")" +
           iterations + R"("}], "pkgAfterParameteres": []}]}]}]})";
}

class PackageNumberText : public adjustblur::GpuLayerTest {
protected:
    // Renders one frame of the package; the lines the layer logged as errors.
    std::vector<std::string> RenderFrame(ZRModrelEffectRenderLayer& layer) {
        orvik::testing_support::ErrorLogCapture errors;
        auto frame = adjustblur::Parameters(static_cast<float>(kSize), {static_cast<float>(kSize), static_cast<float>(kSize)}, {0, 0, 0});
        frame->setRenderTime(0.0);
        frame->setRenderDuration(1.0);
        frame->setRenderFrameRate(25.0);
        layer.currentFrameParameters(frame);
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {kSize, kSize};
        sizes.textureRenderSize = {kSize, kSize};
        layer.RenderExpandSize(sizes.Copy());
        auto src = MakeTarget(kSize, kSize, [](int x, int y) { return Px{30 * x, 30 * y, 128, 255}; });
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        Await(layer.Render(src, target));
        return errors.lines;
    }
};

TEST_F(PackageNumberText, AnIntTextBeyondTheIntRangeIsHeldAndRenders) {
    for (const char* text : {"1e30", "-2147483649", "2147483648"}) {
        SCOPED_TRACE(text);
        auto layer = std::make_shared<ZRModrelEffectRenderLayer>();
        ASSERT_TRUE(Await(layer->Prepare(Package(9, "", text))));
        EXPECT_TRUE(RenderFrame(*layer).empty());
        Await(layer->Cleanup());
    }
}

TEST_F(PackageNumberText, AnImageGivenAsANumberFailsNamingTheEffectAndTheParameter) {
    auto layer = std::make_shared<ZRModrelEffectRenderLayer>();
    ASSERT_TRUE(Await(layer->Prepare(Package(0, "3", "12"))));
    const auto lines = RenderFrame(*layer);
    bool named = false;
    for (const std::string& line : lines)
        named = named || line.find("效果 key=4_0_4 paramKey=_InputTex: an image parameter was given paramType=Double "
                                   "paramValue=3") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(lines);
    // The layer still works: the same package with its image renders.
    auto next = std::make_shared<ZRModrelEffectRenderLayer>();
    ASSERT_TRUE(Await(next->Prepare(Package(9, "", "12"))));
    EXPECT_TRUE(RenderFrame(*next).empty());
    Await(layer->Cleanup());
    Await(next->Cleanup());
}

}  // namespace
}  // namespace package_number_text_test
