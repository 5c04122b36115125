// The preview view: fitting the output into the logical screen, placement and rebound, the view's
// text commands, pan and pinch, colour picking from the presented screen and the background board.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "HostViewSupport.h"
#include "common/ExtensionMethold.h"
#include "host/view/ZR_CallNativeLiteEdit.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"

namespace hostview::preview_view_test {
namespace {

using Native = ZRCoreRender::LiteEdit::Native::ZR_CallNativeLiteEdit;
using orvik::Vector2;

TEST_F(ViewEngineTest, OutputsAreFittedIntoTheLogicalScreenOfTheView) {
    struct Case {
        int w, h;
        float shownW, shownH;
    };
    // The view of 1080x2340 makes a logical screen of 720x1560. Fitted to the width, 1920x1080
    // becomes 720 * 1080 / 1920 = 405 high. 1080x2400 would be 1600 high, which is too tall, so
    // the height is 1560 and the width 1080 * 1560 / 2400 = 702.
    const Case cases[] = {
        {1920, 1080, 720.0f, 405.0f},
        {1080, 1920, 720.0f, 1280.0f},
        {1080, 2400, 702.0f, 1560.0f},   // taller than the screen: fitted to its height
        {1280, 2770, 720.0f, 1560.0f},   // 1558.125 high, within 2 units: snapped to the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto done = Resize(c.w, c.h, 1080, 2340);
        ASSERT_FALSE(Failed(done)) << done.Text("result").value_or("");
        EXPECT_FLOAT_EQ(view->CurrentRenderSize().x, c.shownW);
        EXPECT_FLOAT_EQ(view->CurrentRenderSize().y, c.shownH);
        EXPECT_FLOAT_EQ(view->CurrentScreenSize().x, 720.0f);
        EXPECT_FLOAT_EQ(view->CurrentScreenSize().y, 1560.0f);
        // The orthographic size is half of the visible height, 1560 / 2, so one world unit equals
        // one logical screen unit.
        EXPECT_FLOAT_EQ(view->cameraOrthographicSize(), 780.0f);
        // The editor queries see the same sizes.
        EXPECT_FLOAT_EQ(engine->renderEngine().canvasSizeInScreen().x, c.shownW);
        EXPECT_FLOAT_EQ(engine->renderEngine().canvasSizeInScreen().y, c.shownH);
        EXPECT_FLOAT_EQ(engine->renderEngine().screenSize().y, 1560.0f);
        // The preview quad is sized to the displayed canvas.
        EXPECT_FLOAT_EQ(view->previewQuad()->localScale.x, c.shownW);
        EXPECT_FLOAT_EQ(view->previewQuad()->localScale.y, c.shownH);
    }
}

TEST_F(ViewEngineTest, AResizeResetsToTheDefaultPlacementWhichTheFirstFrameReaches) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 2340)));
    // Both modes are first moved away from their defaults, so that the checks below can tell that
    // the update really sets them back.
    Command("SetViewToOutRebounds", "");
    view->UpdateViewInfoByTexture(engine->renderEngine().OutputTexture(), orvik::Vector2Int(1080, 2340));
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToDefault);
    EXPECT_EQ(view->gestureCompletedMode(), CheckPreviewOutOfRangeMode::ToEdge);
    // The preview already stands at its default place, so a single frame is enough to go from
    // ToDefault to Normal.
    Step(1);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::Normal);
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    EXPECT_FLOAT_EQ(view->currentTrans().y, 0.0f);
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 1.0f);
}

TEST_F(ViewEngineTest, APanMovesThePreviewByTheCanvasSizeAndReboundsAfterItsEnd) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 2340)));
    // Lets the placement after the resize finish, so that the pan is measured from offset 0 with
    // no rebound running.
    Step(1);
    std::vector<nlohmann::ordered_json> reports;
    Native::SetListener([&](std::string_view name, const nlohmann::ordered_json& a) {
        if (name == "OnEditLiteViewTransformChanged") reports.push_back(a);
    });
    // The update with a third number of 0 sets the reference point. The next one moves by the
    // difference, 0.6 - 0.5 = 0.1, and not by the position itself.
    Command("OnViewGesturePanChanged", "0.5,0.5,0");
    Command("OnViewGesturePanChanged", "0.6,0.5,1");
    EXPECT_FLOAT_EQ(view->currentTrans().x, 72.0f);  // 0.1 of a 720-unit canvas
    EXPECT_FLOAT_EQ(view->currentTrans().y, 0.0f);
    EXPECT_FLOAT_EQ(view->previewQuad()->localPosition.x, 72.0f);
    EXPECT_FLOAT_EQ(view->maskQuad()->localPosition.x, 72.0f);
    EXPECT_TRUE(view->isGestureIn());
    ASSERT_FALSE(reports.empty());
    EXPECT_FLOAT_EQ(reports.back()["canvasOffsetX"].get<float>(), 72.0f);
    // The reported original height is that of the fitted canvas, 1080 * 720 / 1920 = 405.
    EXPECT_FLOAT_EQ(reports.back()["origCanvasHeight"].get<float>(), 405.0f);

    Command("OnViewGesturePanChanged", "0.6,0.5,3");
    EXPECT_FALSE(view->isGestureIn());
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToEdge);
    // A canvas as wide as the screen has no room to pan: each frame covers a quarter of the way back.
    Step(1);
    // The edge position is 0 here, so the first frame leaves three quarters of the way: 72 * 0.75
    // = 54.
    EXPECT_FLOAT_EQ(view->currentTrans().x, 54.0f);
    // The limit of 40 turns a rebound that does not settle into a failed check instead of an
    // endless loop. Quarter steps alone approach 0 without landing on it, so the exact 0 below
    // also shows that the last bit is snapped.
    for (int i = 0; i < 40 && view->previewQuadOutOfRange() != CheckPreviewOutOfRangeMode::Normal; ++i) Step(1);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::Normal);
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    Native::SetListener(nullptr);
}

TEST_F(ViewEngineTest, APinchScalesRelativeToItsStartAndKeepsTheQuadWhenTheCentreChanges) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 2340)));
    Step(1);
    // Starts from a scale other than 1, so that the factor 2 below can be seen to apply to the
    // scale at the start of the pinch: 1.5 * 2 = 3.
    Command("SetSpecialScaleAndOffset", "1.5,0,0,0");
    ASSERT_FLOAT_EQ(view->GetCurrentScale(), 1.5f);

    // Began off-centre: the scaling centre moves to the touched canvas point without moving the quad.
    const orvik::Vector3 before = view->previewQuad()->localPosition;
    Command("OnGestureScaleChanged", "1,0,0.7,0.4");
    EXPECT_NEAR(view->previewQuad()->localPosition.x, before.x, 1e-3f);
    EXPECT_NEAR(view->previewQuad()->localPosition.y, before.y, 1e-3f);
    // Without this check the two above would also pass if the centre had not moved at all.
    EXPECT_NE(view->centerRelateToImage().x, 0.5f);

    Command("OnGestureScaleChanged", "2,1,0.7,0.4");
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 3.0f);
    EXPECT_FLOAT_EQ(view->previewQuad()->localScale.x, 720.0f * 3.0f);
    // Keeps the position reached with the moved centre, to be compared once the centre is back in
    // the middle.
    const orvik::Vector3 zoomed = view->previewQuad()->localPosition;

    Command("OnGestureScaleChanged", "2,3,0.7,0.4");
    EXPECT_FLOAT_EQ(view->centerRelateToImage().x, 0.5f);
    EXPECT_FLOAT_EQ(view->centerRelateToImage().y, 0.5f);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToEdge);
    // The next placement, built about the restored centre, puts the quad where it was.
    view->ProcessViewOffsetAndScale(orvik::Vector3(view->currentTrans(), 0.0f), view->GetCurrentScale());
    EXPECT_NEAR(view->previewQuad()->localPosition.x, zoomed.x, 1e-2f);
    EXPECT_NEAR(view->previewQuad()->localPosition.y, zoomed.y, 1e-2f);
}

TEST_F(ViewEngineTest, DefaultAndSpecialPlacementsWithAndWithoutAnimation) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 2340)));
    Step(1);
    // The fields are the scale, the vertical offset as a share of the logical screen, and the
    // animation switch. With 0 the placement is complete when the command returns, without a
    // frame.
    Command("SetDefaultScaleAndOffset", "1,0.1,0");
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    EXPECT_FLOAT_EQ(view->currentTrans().y, 156.0f);  // 0.1 of 1560
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 1.0f);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::Normal);

    Command("SetSpecialScaleAndOffset", "2,0.25,-0.25,0");
    // The offsets are shares of the 720x1560 screen and not of the canvas: 0.25 * 720 = 180 and
    // -0.25 * 1560 = -390.
    EXPECT_FLOAT_EQ(view->currentTrans().x, 180.0f);
    EXPECT_FLOAT_EQ(view->currentTrans().y, -390.0f);
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 2.0f);

    // Animated: a quarter of the remaining way per step until within 0.5 units and 0.1 of zoom.
    Command("SetDefaultScaleAndOffset", "1,0,1");
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToDefault);
    // The command takes the first step itself, before a frame runs: 180 * 0.75 = 135, -390 * 0.75
    // = -292.5, and the scale goes from 2 to 2 - 0.25 * 1 = 1.75.
    EXPECT_FLOAT_EQ(view->currentTrans().x, 135.0f);
    EXPECT_FLOAT_EQ(view->currentTrans().y, -292.5f);
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 1.75f);
    int steps = 0;
    // The vertical offset needs the longest: 292.5 falls below 0.5 after about 23 quarter steps,
    // while the scale is within 0.1 after 8. That lies well between the lower check of 5 and the
    // limit of 60, which stops a placement that does not settle.
    while (view->previewQuadOutOfRange() != CheckPreviewOutOfRangeMode::Normal && steps < 60) {
        Step(1);
        ++steps;
    }
    EXPECT_GT(steps, 5);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::Normal);
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    EXPECT_FLOAT_EQ(view->currentTrans().y, 0.0f);
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 1.0f);
}

TEST_F(ViewEngineTest, SimpleCommandsSetTheirState) {
    Command("SetIsOrgMode", "1");
    EXPECT_TRUE(view->isOrgMode());
    // The text 1 switches the mode on. The word true does not count as on and here even switches
    // it off.
    Command("SetIsOrgMode", "true");
    EXPECT_FALSE(view->isOrgMode());

    // The digits are red, green, blue and alpha, so the last pair, 80, is 128 of 255, or about
    // 0.5.
    Command("SetBackgroundColor", "#FF000080");
    EXPECT_FLOAT_EQ(view->backgroundColor().r, 1.0f);
    EXPECT_NEAR(view->backgroundColor().a, 128.0f / 255.0f, 1e-6f);
    Command("SetBackgroundColor", "");  // ignored
    EXPECT_FLOAT_EQ(view->backgroundColor().r, 1.0f);

    // Two modes are kept: the one the view is moving under now and the one it takes when a gesture
    // ends. This command sets both to the same value, while the reset below gives them different
    // ones.
    Command("SetViewToOutRebounds", "");
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToOutOfScreen);
    EXPECT_EQ(view->gestureCompletedMode(), CheckPreviewOutOfRangeMode::ToOutOfScreen);
    Command("ResetViewToDefault", "");
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToDefault);
    EXPECT_EQ(view->gestureCompletedMode(), CheckPreviewOutOfRangeMode::ToEdge);

    Command("SetBrushSelectMode", "erase");
    EXPECT_TRUE(view->isBrushMode());
    Command("SetBrushSelectMode", "normal");
    EXPECT_FALSE(view->isBrushMode());
    Command("SetTextureBrushSize", "0.25");
    EXPECT_FLOAT_EQ(view->currentBrushSize(), 0.25f);

    const int opacity = orvik::gpu::Shader::PropertyToID("_Opacity");
    Command("SetBrushMaskOpacity", "0.75");
    // The opacity is written to the material of the mask quad, so the output on the preview quad
    // keeps its own.
    EXPECT_FLOAT_EQ(view->maskQuad()->sharedMaterial()->GetFloat(opacity), 0.75f);
}

TEST_F(ViewEngineTest, CommandsWithMissingFieldsFailBeforeChangingAnything) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 2340)));
    Step(1);
    // A pan takes three fields and gets one here; the two below take four and get two and three.
    // The values given differ from the current state, so a command that applied its first fields
    // before reading the rest would show in the checks at the end.
    EXPECT_THROW(Command("OnViewGesturePanChanged", "0.7"), std::out_of_range);
    EXPECT_THROW(Command("SetSpecialScaleAndOffset", "2,0.25"), std::out_of_range);
    EXPECT_THROW(Command("OnGestureScaleChanged", "2,0,0.5"), std::out_of_range);
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    EXPECT_FLOAT_EQ(view->GetCurrentScale(), 1.0f);
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::Normal);
}

TEST_F(ViewEngineTest, RequestFinalTextureReportsATextureOfTheRequestedSize) {
    std::vector<std::string> reports;
    Native::SetListener([&](std::string_view name, const nlohmann::ordered_json& a) {
        if (name == "OnEditLiteFinalTexRequest") reports.push_back(a["textureData"].get<std::string>());
    });
    Command("RequestFinalTexture", "256,256");
    // The report is not made inside the command; the frames stepped here deliver it.
    Step(2);
    Native::SetListener(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    // The report carries its data as a string that holds JSON of its own, so it is parsed a second
    // time here.
    const auto j = nlohmann::json::parse(reports[0]);
    EXPECT_EQ(j["width"].get<int>(), 256);
    EXPECT_EQ(j["height"].get<int>(), 256);
    EXPECT_GT(j["texture"].get<std::int64_t>(), 0);
    // The order is checked on the raw text, because the parsed object sorts its keys and no longer
    // shows it. Index 1 is the place right after the opening brace.
    EXPECT_EQ(reports[0].find("\"texture\""), 1u);  // written first
}

// ---- Colour picking from the presented screen -----------------------------------------------------

class ScreenColorTest : public ViewEngineTest {
protected:
    // A 2x2 output: bottom row red, green; top row blue, white (shown 720x720 in the middle of the
    // 1080x1920 device screen).
    void ShowQuadrants() {
        // Pixels are given row by row from the bottom left, which is why red and green come first.
        auto texture = orvik::gpu::Texture2D::Create(2, 2);
        texture->SetPixels({orvik::Color(1, 0, 0, 1), orvik::Color(0, 1, 0, 1), orvik::Color(0, 0, 1, 1),
                            orvik::Color(1, 1, 1, 1)});
        texture->Apply();
        // Point filtering keeps each quadrant one flat colour. With blending, a pick away from a
        // texel centre would read a mixture and the exact hex values would not match.
        texture->setFilterMode(orvik::gpu::FilterMode::Point);
        view->UpdateViewInfoByTexture(texture, std::nullopt);
        shown = texture;
        // One frame puts the quad at its default place before a colour is picked.
        Step(1);
    }
    // Asks through the host command, whose point counts its row from the top. A missing result
    // becomes the text <null>, so the comparison fails with a readable value.
    std::string Pick(const std::string& args) {
        const auto done = Run("GetScreenColorByOffset", args);
        EXPECT_FALSE(Failed(done)) << done.Text("result").value_or("");
        return done.Text("result").value_or("<null>");
    }
    std::shared_ptr<orvik::gpu::Texture2D> shown;
};

TEST_F(ScreenColorTest, ReadsTheShownPixelAsEightUpperCaseHexDigits) {
    ShowQuadrants();
    struct Case {
        const char* point;
        const char* hex;
    };
    // The canvas is 720 units high in the middle of 1280, so it covers the rows from 280 / 1280 =
    // 0.219 to 0.781. Hence 0.4 and 0.6 fall into its upper and lower halves and 0.1 lies above
    // it.
    const Case cases[] = {
        {"0.25,0.6", "FF0000FF"},   // lower left of the canvas (y from the top of the screen)
        {"0.75,0.6", "00FF00FF"},   // lower right
        {"0.25,0.4", "0000FFFF"},   // upper left
        {"0.75,0.4", "FFFFFFFF"},   // upper right
        {"0.5,0.1", "FFFFFFFF"},    // above the canvas: the camera's white background
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(Pick(c.point), c.hex);
    }
    // The camera's background colour shows outside the canvas.
    Command("SetBackgroundColor", "102030");
    // A colour given with six digits is opaque, so the pick reads FF for its alpha.
    EXPECT_EQ(Pick("0.5,0.05"), "102030FF");
    EXPECT_EQ(Pick("0.5"), "102030FF");  // one number reads as the point (0, 0)
}

TEST_F(ScreenColorTest, TheViewCommandCountsItsRowFromTheBottomAndReportsToTheHost) {
    ShowQuadrants();
    std::vector<std::string> colors;
    Native::SetListener([&](std::string_view name, const nlohmann::ordered_json& a) {
        if (name == "OnEditLiteScreenColorAtPointRequest") colors.push_back(a["colorValue"].get<std::string>());
    });
    // y 0.4 from the bottom is the lower half of the canvas, where the dispatcher's 0.4 (from the
    // top) reads the upper half.
    Command("ReadScreenColorAtPoint", "0.25,0.4");
    // The answer needs a presented frame, so the colour is reported during this step and not by
    // the command.
    Step(1);
    Native::SetListener(nullptr);
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0], "FF0000FF");
    // The same two numbers through the host command read the blue quadrant. Row 0.4 from the
    // bottom is row 0.6 from the top, which is why the view's command found red.
    EXPECT_EQ(Pick("0.25,0.4"), "0000FFFF");
}

TEST_F(ScreenColorTest, TheQuadMovesWithThePanAndTwoRequestsOfOneFrameShareTheFirstAnswer) {
    ShowQuadrants();
    // A pan by a quarter of the canvas to the right puts the red quadrant under (0.5, 0.6).
    Command("OnViewGesturePanChanged", "0.5,0.5,0");
    // The pan moves the canvas by 0.25 * 720 = 180 units. Its left edge then stands at 0.25 of the
    // screen, and the red quadrant covers 0.25 to 0.75 of the width.
    Command("OnViewGesturePanChanged", "0.75,0.5,1");
    auto first = view->ReadScreenColorAtPointAsync(Vector2(0.5f, 0.6f));
    // This point lies outside the canvas and would read the white background by itself. Getting
    // red shows that it joined the pick already pending instead of making its own.
    auto second = view->ReadScreenColorAtPointAsync(Vector2(0.9f, 0.05f));
    EXPECT_TRUE(view->hasPendingColorPick());
    Step(1);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(ExtensionMethold::ColorToHex(first.GetResult(), true), "FF0000FF");
    EXPECT_EQ(ExtensionMethold::ColorToHex(second.GetResult(), true), "FF0000FF");
    // The pending mark is cleared once the frame has answered, so a later request starts a pick of
    // its own.
    EXPECT_FALSE(view->hasPendingColorPick());
}

TEST_F(ScreenColorTest, TheBoardDrawsItsGridUnderATransparentOutput) {
    auto clear = orvik::gpu::Texture2D::Create(2, 2);
    clear->SetPixels(std::vector<orvik::Color>(4, orvik::Color(0, 0, 0, 0)));
    clear->Apply();
    view->UpdateViewInfoByTexture(clear, std::nullopt);
    auto done = Run("SetPreviewBackground", std::string(R"({"scale":1080,"gray0":0.2,"gray1":0.6,"useGrid":1})"));
    ASSERT_FALSE(Failed(done));
    // Cells of 1080 pixels: the bottom-left cell is _Gray0, the one above it _Gray1.
    EXPECT_EQ(Pick("0.5,0.74"), "333333FF");
    EXPECT_EQ(Pick("0.5,0.3"), "999999FF");

    // Leaving fields out does not keep the earlier values: scale and both greys are written as 0,
    // as the checks below show.
    done = Run("SetPreviewBackground", std::string(R"({"useGrid":2})"));
    ASSERT_FALSE(Failed(done));
    auto* board = view->previewQuad();
    const auto material = board->material();
    EXPECT_FALSE(material->IsKeywordEnabled("USE_GRID"));
    EXPECT_FLOAT_EQ(material->GetFloat(orvik::gpu::Shader::PropertyToID("_Scale")), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(orvik::gpu::Shader::PropertyToID("_Gray0")), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(orvik::gpu::Shader::PropertyToID("_Gray1")), 0.0f);
    // Without the grid the transparent output shows the camera's white background.
    EXPECT_EQ(Pick("0.5,0.5"), "FFFFFFFF");
}

TEST_F(ViewEngineTest, TheBackgroundBoardMustBeNamedFinal) {
    // The board is found by the name of its object, so renaming it is enough to make the command
    // fail.
    view->previewQuad()->gameObject().SetName("Other");
    const auto done = Run("SetPreviewBackground", std::string(R"({"useGrid":1})"));
    EXPECT_TRUE(Failed(done));
    ASSERT_FALSE(ErrorTexts().empty());
    EXPECT_NE(ErrorTexts().back().find("错误信息:没有找到背景板\n"), std::string::npos) << ErrorTexts().back();
    // With the name back the same command succeeds, so the failure came from the name and left
    // nothing broken behind.
    view->previewQuad()->gameObject().SetName("Final");
    EXPECT_FALSE(Failed(Run("SetPreviewBackground", std::string(R"({"useGrid":1})"))));
}

}  // namespace
}  // namespace hostview::preview_view_test
