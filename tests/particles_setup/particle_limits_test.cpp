// Careless and hostile values of the particle layer's keys: sheet descriptions, particle caps,
// huge rates and bursts, shape origins, frame indices and texture paths. Each is refused with an
// error naming the key and the limit, or bounded; the wrapper then keeps working.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleNames.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "tests/particles_setup/SetupFixture.h"

namespace particle_limits_test {
namespace {

using namespace setup_test;
using N = ZRParticleNames;
using orvik::testing_support::Await;
namespace fs = std::filesystem;

using ParticleLimitsTest = LoaderReleasingTest;

// Searching backwards from position 0 can match only at the very beginning, so this tests the
// prefix without scanning the rest of the text. An empty start matches any text.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// A 2D vector written as the host writes it (the text is not re-encoded).
Param Vec2Text(std::string_view key, const std::string& x, const std::string& y) {
    // The two numbers stay text, so a case can send 1e39, which a float argument could not carry
    // as a finite value.
    return {std::string(key), ZRValueType::Vector2, R"({"x":)" + x + R"(,"y":)" + y + "}"};
}

// ---- texture sheet ------------------------------------------------------------------------------

TEST_F(ParticleLimitsTest, SheetDescriptionsAreRefusedBeyondTheTileLimit) {
    struct Case {
        std::string x, y;
        bool refused;
        // Accepted sides are rounded up and negatives become 0, each side on its own: 2.2 gives 3
        // tiles, and (-1e30, 3) gives 0 by 3, which leaves the sheet off.
        int tilesX, tilesY;  // when accepted
        bool sheetOn;
    };
    const Case cases[] = {
        {"1e9", "1e9", true, 0, 0, false},       // the product of the sides leaves the int range
        {"1e30", "2", true, 0, 0, false},        // a side leaves the int range
        {"1e39", "2", true, 0, 0, false},        // infinite as a float
        {"2", "1025", true, 0, 0, false},        // one tile past the limit
        {"1024.5", "1", true, 0, 0, false},      // rounds up to 1025
        {"1024", "1024", false, 1024, 1024, true},
        {"2.2", "1", false, 3, 1, true},
        {"-2", "-2", false, 0, 0, false},        // no negative tile counts, no sheet
        {"-1e30", "3", false, 0, 3, false},
        {"0", "0", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<Param> params = {Vec2Text(N::PARTICLE_STYLE_DESC, c.x, c.y), Int(N::PARTICLE_STYLE_TYPE, 1)};
        const std::string name = "(" + c.x + ", " + c.y + ")";
        // A new wrapper for each case, so tile counts left by an earlier case cannot satisfy the
        // checks of this one.
        Wrapper w;
        // MessageOf turns the outcome into text: the message of the failure, or "no failure" when
        // the set-up went through. One variable therefore serves both branches below.
        const std::string message = MessageOf([&] { Await(w.SetupParticles(Info(params))); });
        if (c.refused) {
            // The message goes on with the refused values, which differ from case to case, so its
            // fixed start and the phrase with the limit are checked separately.
            EXPECT_TRUE(StartsWith(message, "[ZRParticleWrapper] particle layer 'sparks': \"PARTICLE_STYLE_DESC\" (")) << name << ": " << message;
            EXPECT_NE(message.find("at most 1024 per side"), std::string::npos) << name << ": " << message;
            // The same wrapper takes a sound description next.
            Await(w.SetupParticles(Info({Vec2(N::PARTICLE_STYLE_DESC, 4, 4), Int(N::PARTICLE_STYLE_TYPE, 1)})));
            // 4 tiles and an enabled sheet show that the refusal left no state behind that blocks
            // a later set-up of the same wrapper.
            EXPECT_EQ(w.textureSheetAnimationModule->numTilesX, 4) << name;
            EXPECT_TRUE(w.textureSheetAnimationModule->enabled) << name;
        } else {
            EXPECT_EQ(message, "no failure") << name;
            EXPECT_EQ(w.textureSheetAnimationModule->numTilesX, c.tilesX) << name;
            EXPECT_EQ(w.textureSheetAnimationModule->numTilesY, c.tilesY) << name;
            EXPECT_EQ(w.textureSheetAnimationModule->enabled, c.sheetOn) << name;
        }
        Await(w.CleanUp());
    }
}

TEST_F(ParticleLimitsTest, TheLargestSheetCountsEveryTile) {
    // 1024 x 1024 tiles: the frame over time reaches 1048576 - 0.00001 (1048576 as a float).
    auto w = MakeWrapper({Vec2(N::PARTICLE_STYLE_DESC, 1024, 1024), Int(N::PARTICLE_STYLE_TYPE, 1)});
    // Floats just below 1048576 lie 0.0625 apart, so subtracting 0.00001 rounds back to 1048576
    // itself.
    EXPECT_FLOAT_EQ(w->textureSheetAnimationModule->frameOverTime.curveMultiplier, 1048576.0f);
    Await(w->CleanUp());
}

// ---- particle cap and emission ------------------------------------------------------------------

TEST_F(ParticleLimitsTest, TheParticleCapIsRefusedAboveOneMillion) {
    // A single burst of 30 at the start makes the expected counts exact: the cap alone decides how
    // many of the 30 exist.
    const std::vector<Param> base = {Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 30)};
    {
        auto w = MakeWrapper(Join(base, {Int(N::PARTICLE_MAX_COUNT, 2000000000)}));
        // The oversized cap passes through set-up and is refused only when a frame is asked for,
        // so the failure is caught around Goto and not around MakeWrapper.
        EXPECT_EQ(MessageOf([&] { (void)w->Goto(0.0f); }),
                  "[ZRParticleWrapper] particle layer 'sparks': \"PARTICLE_MAX_COUNT\" 2000000000: must be at most "
                  "1000000");
        // A sound cap afterwards: the next frame renders.
        Await(w->SetupParticles(Info(Join(base, {Int(N::PARTICLE_MAX_COUNT, 20)}))));
        (void)w->Goto(0.1f);
        // The burst asks for 30 and the cap allows 20. The count also shows that the failed frame
        // did not leave the wrapper stuck with the refused cap.
        EXPECT_EQ(w->particleSystem->particleCount(), 20);
        Await(w->CleanUp());
    }
    {
        auto w = MakeWrapper(Join(base, {Int(N::PARTICLE_MAX_COUNT, 1000000)}));
        (void)w->Goto(0.0f);
        // The limit is inclusive: 1000000 itself is accepted. The cap is only an upper bound, so
        // the system still holds just the 30 particles of the burst.
        EXPECT_EQ(w->mainModule->maxParticles, 1000000);
        EXPECT_EQ(w->particleSystem->particleCount(), 30);
        Await(w->CleanUp());
    }
    {
        auto w = MakeWrapper(Join(base, {Int(N::PARTICLE_MAX_COUNT, INT_MIN)}));
        (void)w->Goto(0.1f);
        // A negative cap is not an error. It is raised to 0, and with no room for particles the
        // burst adds none.
        EXPECT_EQ(w->mainModule->maxParticles, 0);
        EXPECT_EQ(w->particleSystem->particleCount(), 0);
        Await(w->CleanUp());
    }
}

TEST_F(ParticleLimitsTest, HugeBurstsAndRatesFillOnlyTheCap) {
    struct Case {
        std::string name;
        std::vector<Param> emission;
    };
    // Each emission asks for far more than the cap of 50. 2e9 still fits an int while 1e30 does
    // not, so the two bursts cover both sides of that conversion.
    const std::vector<Case> cases = {
        {"burst of 2e9", {Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 2e9f)}},
        {"burst of 1e30", {Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 1e30f)}},
        {"rate of 1e9/s", {Int(N::PARTICLE_EMIT_TYPE, 0), Constant(N::PARTICLE_EMIT_RATE, 1e9f)}},
    };
    for (const Case& c : cases) {
        auto w = MakeWrapper(Join(c.emission, {Int(N::PARTICLE_MAX_COUNT, 50)}));
        // Frame 0 is checked too, so the cap has to be full at time 0 already, for the continuous
        // rate as well as for the bursts.
        for (int frame = 0; frame < 5; ++frame) {
            const auto mesh = w->Goto(static_cast<float>(frame) / 30.0f);
            ASSERT_NE(mesh, nullptr) << c.name;
            EXPECT_EQ(w->particleSystem->particleCount(), 50) << c.name << ", frame " << frame;
            // Each particle is a quad of four vertices: 50 x 4 = 200. The mesh is bounded by the
            // cap together with the particle count.
            EXPECT_EQ(mesh->vertices().size(), 200u) << c.name << ", frame " << frame;
        }
        Await(w->CleanUp());
    }
}

// ---- shape origins and frame indices ------------------------------------------------------------

TEST_F(ParticleLimitsTest, AShapeOriginThatOverflowsTheKindIsRefused) {
    Wrapper w;
    // The kind is the shape type plus its origin, and 4 + 2147483647 does not fit an int. The
    // message must name the origin key, its value and the accepted range of kinds.
    EXPECT_EQ(MessageOf([&] {
                  Await(w.SetupParticles(
                      Info({Int(N::PARTICLE_SHAPE_TYPE, 4), Int(N::PARTICLE_SHAPE_CONE_FROM, INT_MAX)})));
              }),
              "[ZRParticleWrapper] particle layer 'sparks': \"PARTICLE_SHAPE_CONE_FROM\" 2147483647: must be an "
              "emission origin that gives a shape kind (0 to 19)");
    // The wrapper that just refused a shape is used again: type 5 with origin 10 gives kind 15,
    // inside the range 0 to 19.
    Await(w.SetupParticles(Info({Int(N::PARTICLE_SHAPE_TYPE, 5), Int(N::PARTICLE_SHAPE_BOX_FROM, 10)})));
    EXPECT_EQ(w.shapeModule->shapeType, orvik::particles::ShapeKind::BoxShell);
    Await(w.CleanUp());
}

TEST(ParticleFrameIndex, IndicesStayInsideTheIntRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double time, fps;
        int expected;
    };
    // Products too large for an int stop at 2147483392, which is 256 below 2^31, with the same
    // distance kept on the negative side. NaN compares false with any bound, so it needs its own
    // result, 0.
    const Case cases[] = {
        {1.0, 30.0, 30},
        {0.05, 30.0, 2},  // 1.5: the tie goes to the even neighbour
        {1e30, 30.0, 2147483392},
        {-1e30, 30.0, -2147483392},
        {inf, 30.0, 2147483392},
        {std::nan(""), 30.0, 0},
        {inf, 0.0, 0},  // inf x 0 is NaN
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapper::TimeToIndex(c.time, c.fps), c.expected) << c.time << " x " << c.fps;
}

// ---- texture paths ------------------------------------------------------------------------------

// The streaming-assets folder pointed at a scratch folder for one test, then restored.
class StreamingAssetsHere {
public:
    // The initializer list runs before the body, so before_ holds the old folder by the time the
    // setting is replaced.
    explicit StreamingAssetsHere(const fs::path& folder) : before_(orvik::Resources::StreamingAssetsPath()) {
        orvik::Resources::SetStreamingAssetsPath(folder);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or
    // an exception; otherwise later tests would resolve their paths against this folder.
    ~StreamingAssetsHere() { orvik::Resources::SetStreamingAssetsPath(before_); }
    // A copy would restore the folder a second time, at the end of its own lifetime, so copying is
    // ruled out.
    StreamingAssetsHere(const StreamingAssetsHere&) = delete;
    StreamingAssetsHere& operator=(const StreamingAssetsHere&) = delete;

private:
    fs::path before_;
};

TEST_F(ParticleLimitsTest, PackagePathsNameOnlyResourcesOfTheStreamingAssets) {
    orvik::testing_support::ScratchFolder dir("particle_paths");
    fs::create_directories(dir.path() / "sa" / "particles");
    // This picture really exists beside the "sa" folder. A path that climbed out of the folder
    // would find an image, so the null textures below cannot be explained by a missing file.
    WriteSprite(dir / "outside.png");
    WriteSprite((dir.path() / "sa" / "particles" / "spark.png").string());
    // Declared after dir and therefore destroyed before it: the old setting is back before the
    // scratch folder object ends.
    const StreamingAssetsHere assets(dir.path() / "sa");

    // A resource of the engine is still found.
    {
        auto w = MakeWrapper({Text(N::PARTICLE_STYLE_TEXTURE, "assets://particles/spark.png")});
        EXPECT_NE(w->styleTex, nullptr);
        Await(w->CleanUp());
    }
    // The last entry passes its length, 29, because the text contains a zero character; built from
    // the bare literal it would end after "sp", at 21 characters.
    const std::string refused[] = {
        "assets://../outside.png",           // leaves the folder
        "file://particles/../../outside.png",
        "external:///" + (dir / "outside.png"),  // absolute
        "assets://particles\\..\\..\\outside.png",
        "assets://particles/assets://../outside.png",  // every prefix would be replaced
        "assets://",
        "assets://particles/spark\n.png",  // a control character
        std::string("assets://particles/sp\0ark.png", 29),
    };
    for (const std::string& path : refused) {
        for (const std::string_view key : {N::PARTICLE_STYLE_TEXTURE, N::PARTICLE_SHAPE_SPRITE_URL}) {
            std::vector<Param> params = {Text(key, path)};
            // The sprite address is sent together with shape type 19, the sprite shape it belongs
            // to.
            if (key == N::PARTICLE_SHAPE_SPRITE_URL) params.push_back(Int(N::PARTICLE_SHAPE_TYPE, 19));
            Wrapper w;
            const std::string message = MessageOf([&] { Await(w.SetupParticles(Info(params))); });
            // The expected text contains the key, so the same path has to be reported under
            // whichever of the two keys carried it.
            EXPECT_TRUE(StartsWith(message, "[ZRParticleWrapper] particle layer 'sparks': \"" + std::string(key) + "\" names '"))
                << key << " " << path << ": " << message;
            // Both images are checked for either key, so a refused path may not end up in the
            // other slot.
            EXPECT_EQ(w.styleTex, nullptr) << key << " " << path;
            EXPECT_EQ(w.spriteTex, nullptr) << key << " " << path;
            Await(w.CleanUp());
        }
    }
}

TEST_F(ParticleLimitsTest, ARelativePathIsNotLookedUpInTheWorkingDirectory) {
    // A picture in the working directory under a name only this process uses.
    const std::string name = "particle_limits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             "_" + std::to_string(reinterpret_cast<std::uintptr_t>(&name)) + ".png";
    const fs::path here = fs::current_path() / name;
    WriteSprite(here.string());
    // Removes the picture on any way out of the test. The error_code overload reports a failure
    // without throwing, which matters because this runs in a destructor.
    struct Removed {
        fs::path p;
        ~Removed() {
            std::error_code ec;
            fs::remove(p, ec);
        }
    } removed{here};

    // A relative style texture does not fail the set-up; it leaves only a log line. The capture
    // therefore has to exist before MakeWrapper runs.
    orvik::testing_support::ErrorLogCapture errors;
    auto w = MakeWrapper({Text(N::PARTICLE_STYLE_TEXTURE, name)});
    EXPECT_EQ(w->styleTex, nullptr);
    // One line naming key and path is enough; other lines in the log do not disturb the check.
    bool named = false;
    for (const auto& line : errors.lines)
        named = named || line.find("[ZRParticleWrapper] particle layer 'sparks': \"PARTICLE_STYLE_TEXTURE\" names '" + name + "'") != std::string::npos;
    EXPECT_TRUE(named);
    // The sprite shape fails as for any missing file.
    Wrapper sprite;
    // The sprite differs from the style texture here: without its image the set-up itself fails,
    // and the message carries the path as it was given.
    EXPECT_EQ(MessageOf([&] {
                  Await(sprite.SetupParticles(
                      Info({Int(N::PARTICLE_SHAPE_TYPE, 19), Text(N::PARTICLE_SHAPE_SPRITE_URL, name)})));
              }),
              "精灵加载失败: spriteTexUrl=\"" + name + "\"");
    EXPECT_EQ(sprite.spriteTex, nullptr);
    // The same picture by its absolute path loads.
    Await(w->SetupParticles(Info({Text(N::PARTICLE_STYLE_TEXTURE, here.string())})));
    // Loading by absolute path proves that the file was present and readable, so the null texture
    // above came from the relative name. It also shows that the wrapper can still load a style
    // texture after the failure.
    EXPECT_NE(w->styleTex, nullptr);
    Await(sprite.CleanUp());
    Await(w->CleanUp());
}

}  // namespace
}  // namespace particle_limits_test
