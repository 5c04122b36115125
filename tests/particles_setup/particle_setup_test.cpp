// The emitter wrapper's module set-up: emission kinds and their failures, shape kinds, the
// texture sheet, the duration rule, colour over lifetime, the sprite images (a failed sprite is
// tried again), and a table that sets every key alone: the acting keys change the bake or the
// setting they drive, the keys without effect leave the mesh byte-identical.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleNames.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "tests/particles_setup/SetupFixture.h"

namespace particle_setup_test {
namespace {

using namespace setup_test;
using N = ZRParticleNames;
using orvik::testing_support::Await;
namespace ps = orvik::particles;

// Tolerance for values that go through arithmetic, such as curve evaluation. Values that are
// handed on unchanged are compared exactly.
constexpr float kEps = 1e-5f;

using ParticleSetupTest = LoaderReleasingTest;

// ---- emission --------------------------------------------------------------------------------

TEST_F(ParticleSetupTest, BurstEmissionIsOneBurstAtTheStartAndNoRate) {
    auto w = MakeWrapper({Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 30)});
    // The template emits 10 per second, so the burst kind has to set the rate to 0 explicitly;
    // otherwise continuous particles would join the burst.
    EXPECT_EQ(w->emissionModule->rateOverTime, ps::MinMaxCurve(0.0f));
    // An ASSERT, because the next line reads element 0 and would be undefined on an empty list.
    ASSERT_EQ(w->emissionModule->bursts.size(), 1u);
    // This reference points into the burst list, which the continuous set-up further down empties,
    // so b may be read only before that call.
    const ps::Burst& b = w->emissionModule->bursts[0];
    EXPECT_EQ(b.time, 0.0f);
    EXPECT_EQ(b.count, ps::MinMaxCurve(30.0f));
    EXPECT_EQ(b.cycleCount, 1);
    EXPECT_FLOAT_EQ(b.repeatInterval, 0.01f);
    EXPECT_EQ(b.probability, 1.0f);
    // Half a second later exactly the 30 particles of the burst live, two triangles each.
    const auto mesh = Copy(*w->Goto(0.5f));
    // Exactly 30 means two things at once: no rate added particles during the half second, and
    // none of the burst had expired by then.
    EXPECT_EQ(w->particleSystem->particleCount(), 30);
    // Two triangles of three indices each make 6 per particle, 180 in all.
    EXPECT_EQ(mesh.triangles.size(), 30u * 6u);

    // A later continuous set-up empties the bursts and takes the rate.
    Await(w->SetupParticles(Info({Int(N::PARTICLE_EMIT_TYPE, 0), Constant(N::PARTICLE_EMIT_RATE, 7)})));
    // The same wrapper changes its kind here. A burst left in the list would keep firing beside
    // the new rate, so the list has to be emptied and not just ignored.
    EXPECT_TRUE(w->emissionModule->bursts.empty());
    EXPECT_EQ(w->emissionModule->rateOverTime, ps::MinMaxCurve(7.0f));
}

TEST_F(ParticleSetupTest, EmissionWithoutItsCountFailsNamingTheMissingKey) {
    struct Case {
        std::vector<Param> params;
        std::string message;
    };
    // The first two rows supply the count that belongs to the other kind: a rate for a burst, a
    // burst count for a continuous emission. A count of the wrong kind must not pass for the
    // missing one.
    const Case cases[] = {
        {{Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_RATE, 5)},
         "[ZRParticleWrapper] 设置了爆炸发射，但是没有给爆炸发射参数 PARTICLE_EMIT_BURST_COUNT"},
        {{Int(N::PARTICLE_EMIT_TYPE, 0), Constant(N::PARTICLE_EMIT_BURST_COUNT, 5)},
         "[ZRParticleWrapper] 设置了连续发射，但是没有给连续发射参数 PARTICLE_EMIT_RATE"},
        // No emission kind: nothing is required and nothing changes.
        {{}, "no failure"},
        {{Int(N::PARTICLE_EMIT_TYPE, 7)}, "no failure"},
    };
    for (const auto& c : cases) {
        // Each row gets its own wrapper, so neither a count nor a failure from the row before can
        // influence the result.
        Wrapper w;
        EXPECT_EQ(MessageOf([&] { Await(w.SetupParticles(Info(c.params))); }), c.message);
    }
    // Untouched emission keeps the template's continuous rate of 10 per second.
    auto w = MakeWrapper({Int(N::PARTICLE_EMIT_TYPE, 7)});
    // Kind 7 is neither 0 nor 1. It is accepted without an error and treated like no kind at all,
    // so rate and bursts stay as the template has them.
    EXPECT_EQ(w->emissionModule->rateOverTime, ps::MinMaxCurve(10.0f));
    EXPECT_TRUE(w->emissionModule->bursts.empty());
}

// ---- shape, sheet, duration, colour ---------------------------------------------------------

TEST_F(ParticleSetupTest, ShapeKindIsTheTypePlusItsOrigin) {
    struct Case {
        std::vector<Param> params;
        ps::ShapeKind kind;
    };
    // An origin counts only with its own type: the box origin with type 5 and the cone origin with
    // type 4. So 5 + 10 gives BoxShell and 4 + 4 gives ConeVolume, while type 4 with a box origin
    // of 10 stays Cone. A type sent without its origin is used as it is.
    const Case cases[] = {
        {{Int(N::PARTICLE_SHAPE_TYPE, 5), Int(N::PARTICLE_SHAPE_BOX_FROM, 10)}, ps::ShapeKind::BoxShell},
        {{Int(N::PARTICLE_SHAPE_TYPE, 5), Int(N::PARTICLE_SHAPE_BOX_FROM, 11)}, ps::ShapeKind::BoxEdge},
        {{Int(N::PARTICLE_SHAPE_TYPE, 5)}, ps::ShapeKind::Box},
        {{Int(N::PARTICLE_SHAPE_TYPE, 4), Int(N::PARTICLE_SHAPE_CONE_FROM, 4)}, ps::ShapeKind::ConeVolume},
        {{Int(N::PARTICLE_SHAPE_TYPE, 4), Int(N::PARTICLE_SHAPE_BOX_FROM, 10)}, ps::ShapeKind::Cone},
        {{Int(N::PARTICLE_SHAPE_TYPE, 0), Int(N::PARTICLE_SHAPE_CONE_FROM, 4)}, ps::ShapeKind::Sphere},
        {{Int(N::PARTICLE_SHAPE_TYPE, 10), Int(N::PARTICLE_SHAPE_BOX_FROM, 10)}, ps::ShapeKind::Circle},
    };
    for (const auto& c : cases) {
        auto w = MakeWrapper(c.params);
        EXPECT_EQ(w->shapeModule->shapeType, c.kind) << c.params.size();
    }
}

TEST_F(ParticleSetupTest, StyleDescriptionMakesTilesAndFrames) {
    struct Case {
        std::vector<Param> params;
        // A sheet is on only when it has more than one tile: a description of 1 by 1 and a missing
        // description both leave it off.
        bool on;
        int tilesX, tilesY;
        // The style type picks how frames are chosen. With type 1 the frame runs along a curve
        // over the particle's life; without the key it is drawn between two constants.
        ps::MinMaxCurveMode frameMode;
        float frameAtEnd;  // frame over time at the end of life (upper bound for two constants)
    };
    // The upper frame is the tile count less 0.00001, which keeps it below the count: 4 x 4 gives
    // 15.99999. For 2.2 by 1 the sides are rounded up first, so it is 3 x 1 and 2.99999.
    const Case cases[] = {
        {{Vec2(N::PARTICLE_STYLE_DESC, 4, 4), Int(N::PARTICLE_STYLE_TYPE, 1)}, true, 4, 4, ps::MinMaxCurveMode::Curve, 15.99999f},
        {{Vec2(N::PARTICLE_STYLE_DESC, 2.2f, 1), Int(N::PARTICLE_STYLE_TYPE, 1)}, true, 3, 1, ps::MinMaxCurveMode::Curve, 2.99999f},
        {{Vec2(N::PARTICLE_STYLE_DESC, 2, 2)}, true, 2, 2, ps::MinMaxCurveMode::TwoConstants, 3.99999f},
        {{Vec2(N::PARTICLE_STYLE_DESC, 1, 1), Int(N::PARTICLE_STYLE_TYPE, 1)}, false, 1, 1, ps::MinMaxCurveMode::Constant, 0},
        {{Int(N::PARTICLE_STYLE_TYPE, 1)}, false, 1, 1, ps::MinMaxCurveMode::Constant, 0},
    };
    for (const auto& c : cases) {
        auto w = MakeWrapper(c.params);
        const auto& sheet = *w->textureSheetAnimationModule;
        EXPECT_EQ(sheet.enabled, c.on) << c.tilesX << "x" << c.tilesY;
        EXPECT_EQ(sheet.numTilesX, c.tilesX);
        EXPECT_EQ(sheet.numTilesY, c.tilesY);
        // Rows with the sheet off end here. Their frameMode and frameAtEnd are not compared.
        if (!c.on) continue;
        EXPECT_EQ(sheet.frameOverTime.mode, c.frameMode);
        if (c.frameMode == ps::MinMaxCurveMode::Curve) {
            EXPECT_NEAR(sheet.frameOverTime.Evaluate(0.0f), 0.0f, kEps);
            // Half of the end value at half of the life shows that the curve is a straight line:
            // 15.99999 / 2 is 7.999995 for the 4 x 4 sheet. The tolerance is wider here than at
            // the two ends.
            EXPECT_NEAR(sheet.frameOverTime.Evaluate(0.5f), c.frameAtEnd / 2, 1e-4f);
            EXPECT_NEAR(sheet.frameOverTime.Evaluate(1.0f), c.frameAtEnd, kEps);
        } else {
            // For two constants the range starts at frame 0, so the first tile can be drawn as
            // well as the last.
            EXPECT_EQ(sheet.frameOverTime.constantMin, 0.0f);
            EXPECT_NEAR(sheet.frameOverTime.constantMax, c.frameAtEnd, kEps);
        }
    }
    // An animated sheet with a start frame: random over every tile; start frame 0: none.
    auto random = MakeWrapper({Vec2(N::PARTICLE_STYLE_DESC, 4, 4), Int(N::PARTICLE_STYLE_TYPE, 1),
                         Int(N::PARTICLE_STYLE_START_FRAME, 1), Int(N::PARTICLE_STYLE_CYCLES, 3)});
    EXPECT_EQ(random->textureSheetAnimationModule->startFrame.mode, ps::MinMaxCurveMode::TwoConstants);
    // The start frame key acts as a switch, not as an index: the value 1 gives a range from 0 to
    // 15.99999 over the 16 tiles, not tile 1.
    EXPECT_NEAR(random->textureSheetAnimationModule->startFrame.constantMax, 15.99999f, kEps);
    EXPECT_EQ(random->textureSheetAnimationModule->cycleCount, 3);
    auto first = MakeWrapper({Vec2(N::PARTICLE_STYLE_DESC, 4, 4), Int(N::PARTICLE_STYLE_TYPE, 1),
                        Int(N::PARTICLE_STYLE_START_FRAME, 0)});
    // With 0 the start is the fixed frame 0, so all particles begin the animation on the same
    // tile.
    EXPECT_EQ(first->textureSheetAnimationModule->startFrame, ps::MinMaxCurve(0.0f));
}

TEST_F(ParticleSetupTest, DurationChangesOnlyWhenItDiffersByAMillisecond) {
    auto w = MakeWrapper({Float(N::PARTICLE_DURATION, 2.0f)});
    EXPECT_EQ(w->mainModule->duration, 2.0f);
    struct Step {
        float sent;
        float after;
    };
    // The steps run in order on one wrapper, and each value is compared with the duration held at
    // that moment. 2.0004 and 1.9996 are 0.0004 away from 2 and are ignored; 2.002 is 0.002 away
    // and is taken. The final 2.0 is then 0.002 away from 2.002 and is taken as well, so
    // reordering the steps changes what they expect.
    const Step steps[] = {{2.0004f, 2.0f}, {1.9996f, 2.0f}, {2.002f, 2.002f}, {2.0f, 2.0f}};
    for (const auto& s : steps) {
        Await(w->SetupParticles(Info({Float(N::PARTICLE_DURATION, s.sent)})));
        EXPECT_EQ(w->mainModule->duration, s.after) << s.sent;
    }
}

TEST_F(ParticleSetupTest, ColourOverLifetimeIsOneColourUnlessKeysAreGiven) {
    // The colour is itself a text inside the JSON list. Passing it through json and dump adds the
    // quotes and escapes any quotes inside it, so the surrounding list stays valid.
    const std::string colourKeys = R"([{"color":)" + nlohmann::json(ColorText(1, 0, 0, 1)).dump() +
                                   R"(,"time":0},{"color":)" + nlohmann::json(ColorText(0, 0, 1, 1)).dump() +
                                   R"(,"time":1}])";
    // These keys meet at 0.5 halfway through the life: 0.2 + (0.8 - 0.2) / 2.
    const std::string alphaKeys = R"([{"alpha":0.2,"time":0},{"alpha":0.8,"time":1}])";
    // One colour (its own alpha ignored) with opacity 0.5: that colour at alpha 0.5, no gradient.
    auto single = MakeWrapper({Record(N::PARTICLE_COLOR_LIFE, ZRParticleValueType::Color, ColorText(1, 0.5f, 0.25f, 0.1f)),
                         Record(N::PARTICLE_OPACITY_LIFE, ZRParticleValueType::Float, "0.5")});
    EXPECT_TRUE(single->colorOverLifetimeModule->enabled);
    // The colour is sent with alpha 0.1 and the opacity is 0.5. The result carries 0.5, so the two
    // are not multiplied, which would give 0.05.
    EXPECT_EQ(single->colorOverLifetimeModule->color, ps::MinMaxGradient(orvik::Color(1, 0.5f, 0.25f, 0.5f)));

    // Opacity alone: white at that alpha.
    auto opacity = MakeWrapper({Record(N::PARTICLE_OPACITY_LIFE, ZRParticleValueType::Float, "0.25")});
    EXPECT_EQ(opacity->colorOverLifetimeModule->color, ps::MinMaxGradient(orvik::Color(1, 1, 1, 0.25f)));

    // Colour keys with a single opacity: a gradient of those keys and two keys of the opacity.
    auto keyed = MakeWrapper({Record(N::PARTICLE_COLOR_LIFE, ZRParticleValueType::ColorKey, colourKeys),
                        Record(N::PARTICLE_OPACITY_LIFE, ZRParticleValueType::Float, "0.5")});
    const auto& g = keyed->colorOverLifetimeModule->color;
    // The gradient is evaluated next and means something only in this mode, so a wrong mode ends
    // the test here.
    ASSERT_EQ(g.mode, ps::MinMaxGradientMode::Gradient);
    const orvik::Color mid = g.gradient.Evaluate(0.5f);
    // Halfway between the red key at 0 and the blue key at 1 each channel has reached 0.5. Alpha
    // is 0.5 for another reason: both of its keys hold the single opacity, although the colour
    // keys themselves carry alpha 1.
    EXPECT_NEAR(mid.r, 0.5f, kEps);
    EXPECT_NEAR(mid.b, 0.5f, kEps);
    EXPECT_NEAR(mid.a, 0.5f, kEps);

    // Alpha keys with a single colour: the colour's two keys and the alpha keys.
    auto alphas = MakeWrapper({Record(N::PARTICLE_COLOR_LIFE, ZRParticleValueType::Color, ColorText(0, 1, 0, 1)),
                         Record(N::PARTICLE_OPACITY_LIFE, ZRParticleValueType::AlhpaKey, alphaKeys)});
    const auto& a = alphas->colorOverLifetimeModule->color;
    ASSERT_EQ(a.mode, ps::MinMaxGradientMode::Gradient);
    // The middle of the alpha keys, 0.5, has to win over the alpha of 1 in the colour text. Green
    // stays at 1 because both colour keys hold the same colour.
    EXPECT_NEAR(a.gradient.Evaluate(0.5f).a, 0.5f, kEps);
    EXPECT_NEAR(a.gradient.Evaluate(0.5f).g, 1.0f, kEps);

    // Neither key: the module is switched on and keeps its white.
    auto none = MakeWrapper({});
    EXPECT_TRUE(none->colorOverLifetimeModule->enabled);
    EXPECT_EQ(none->colorOverLifetimeModule->color, ps::MinMaxGradient());
}

TEST_F(ParticleSetupTest, StartValuesTakeOneValueOrThreeAxes) {
    // Rotations arrive in degrees and are stored in radians, for both ends of a range: 0 to 90
    // becomes 0 to 1.5707963. Sizes are passed on without conversion.
    auto one = MakeWrapper({Record(N::PARTICLE_SELFROT_START, ZRParticleValueType::Float, TwoConstantsText(0, 90)),
                      Constant(N::PARTICLE_SIZE_START, 2)});
    // With a single value the per-axis switch stays off, and the value is held in the common
    // field, not in the X, Y and Z fields.
    EXPECT_FALSE(one->mainModule->startRotation3D);
    EXPECT_EQ(one->mainModule->startRotation.mode, ps::MinMaxCurveMode::TwoConstants);
    EXPECT_NEAR(one->mainModule->startRotation.constantMax, 1.5707963f, 1e-5f);
    EXPECT_EQ(one->mainModule->startRotation.constantMin, 0.0f);
    EXPECT_FALSE(one->mainModule->startSize3D);
    EXPECT_EQ(one->mainModule->startSize, ps::MinMaxCurve(2.0f));

    // Three different values per key make a mix-up of the axes visible: 180 degrees must arrive on
    // X as 3.1415927 and 90 on Z as 1.5707963, while size takes 2 on Y and 3 on Z.
    auto three = MakeWrapper({Constants3(N::PARTICLE_SELFROT_START, 180, 0, 90), Constants3(N::PARTICLE_SIZE_START, 1, 2, 3)});
    EXPECT_TRUE(three->mainModule->startRotation3D);
    EXPECT_NEAR(three->mainModule->startRotationX.constant, 3.1415927f, 1e-5f);
    EXPECT_NEAR(three->mainModule->startRotationZ.constant, 1.5707963f, 1e-5f);
    EXPECT_TRUE(three->mainModule->startSize3D);
    EXPECT_EQ(three->mainModule->startSizeY, ps::MinMaxCurve(2.0f));
    EXPECT_EQ(three->mainModule->startSizeZ, ps::MinMaxCurve(3.0f));

    // Stretch off: billboards with velocity scale 0.5; every set-up limits nothing by size.
    auto billboard = MakeWrapper({Bool(N::PARTICLE_VELOCITY_STRETCH, false)});
    EXPECT_EQ(billboard->particleRenderer->renderMode, ps::RenderMode::Billboard);
    EXPECT_EQ(billboard->particleRenderer->velocityScale, 0.5f);
    EXPECT_EQ(billboard->particleRenderer->maxParticleSize, 200000.0f);
}

TEST_F(ParticleSetupTest, ASetUpWithoutSheetOrShapeKeysSwitchesSheetAndTintOff) {
    orvik::testing_support::ScratchFolder dir("particle_tint");
    const std::string sprite = dir / "sprite.png";
    WriteSprite(sprite);
    auto w = MakeWrapper({Vec2(N::PARTICLE_STYLE_DESC, 2, 2), Int(N::PARTICLE_SHAPE_TYPE, 19),
                          Text(N::PARTICLE_SHAPE_SPRITE_URL, sprite), Bool(N::PARTICLE_SHAPE_BASE_TEXTURE_ENABLE, true)});
    // Both switches must be on before the second set-up. If they were off already, finding them
    // off afterwards would prove nothing.
    ASSERT_TRUE(w->textureSheetAnimationModule->enabled);
    ASSERT_TRUE(w->shapeModule->useTextureColor);
    // These two settings are spoilt by hand, so the checks below can pass only if the next set-up
    // writes them again and does not rely on what the first one left.
    w->colorOverLifetimeModule->enabled = false;
    w->particleRenderer->maxParticleSize = 1.0f;
    // Gravity has nothing to do with sheet, tint or renderer. What changes through this call is
    // therefore what a set-up resets when the matching keys are absent.
    Await(w->SetupParticles(Info({Float(N::PARTICLE_FORCE_GRAVITY, 1)})));
    EXPECT_FALSE(w->textureSheetAnimationModule->enabled);
    // A tint carried over from the earlier sprite would go on colouring particles although the new
    // description does not ask for it.
    EXPECT_FALSE(w->shapeModule->useTextureColor);
    EXPECT_TRUE(w->colorOverLifetimeModule->enabled);
    EXPECT_EQ(w->particleRenderer->maxParticleSize, 200000.0f);
    Await(w->CleanUp());
}

// ---- images ----------------------------------------------------------------------------------

TEST_F(ParticleSetupTest, AFailedSpriteIsTriedAgainOnceItsFileExists) {
    orvik::testing_support::ScratchFolder dir("particle_sprite");
    const std::string path = dir / "sprite.png";
    // The same parameters serve all three set-ups below, so what differs between them is the file
    // on disk and what the wrapper has already loaded.
    const std::vector<Param> params = {Int(N::PARTICLE_SHAPE_TYPE, 19), Text(N::PARTICLE_SHAPE_SPRITE_URL, path)};
    Wrapper w;
    EXPECT_EQ(MessageOf([&] { Await(w.SetupParticles(Info(params))); }), "精灵加载失败: spriteTexUrl=\"" + path + "\"");
    // The failed path must not be remembered. A path that matches the remembered one counts as
    // loaded, so the retry below would otherwise skip the file even though it now exists.
    EXPECT_FALSE(w.spriteTexUrl.has_value());
    EXPECT_EQ(w.shapeModule->sprite(), nullptr);

    WriteSprite(path);
    Await(w.SetupParticles(Info(params)));
    // The sprite and the base texture both come from this one address, and both paths are recorded
    // once loading has succeeded. The pointers are asserted before the checks that depend on the
    // images.
    ASSERT_NE(w.spriteTex, nullptr);
    ASSERT_NE(w.spriteBaseTex, nullptr);
    EXPECT_EQ(w.spriteTexUrl, path);
    EXPECT_EQ(w.spriteBaseTexUrl, path);
    ASSERT_NE(w.shapeModule->sprite(), nullptr);
    // 8 is the width of the picture that WriteSprite puts on disk, so this shows that the sprite
    // was made from the file.
    EXPECT_EQ(w.shapeModule->sprite()->width, 8);
    EXPECT_FLOAT_EQ(w.shapeModule->sprite()->pixelsPerUnit, 500.0f);  // default scale 5 x 100
    ASSERT_NE(w.shapeModule->texture, nullptr);
    EXPECT_FALSE(w.shapeModule->useTextureColor);  // no tint key: unchanged from the template
    // The same path again keeps the loaded images.
    const auto sprite = w.spriteTex;
    Await(w.SetupParticles(Info(params)));
    // The same image object, not merely an equal one, is expected: an unchanged path must not
    // trigger another load.
    EXPECT_EQ(w.spriteTex, sprite);
    Await(w.CleanUp());
}

TEST_F(ParticleSetupTest, AMissingShapeTextureLeavesNoPathAndIsLoadedOnceItExists) {
    orvik::testing_support::ScratchFolder dir("particle_base");
    const std::string path = dir / "base.png";
    auto w = MakeWrapper({});
    // Called directly, without SetupParticles around it. A missing file is tolerated here, whereas
    // a missing sprite makes the set-up fail.
    Await(w->SetupShapeTexture(path));  // no file: no texture, no failure
    EXPECT_EQ(w->spriteBaseTex, nullptr);
    EXPECT_EQ(w->shapeModule->texture, nullptr);
    // Leaving the path empty after a miss is what allows the second call, with the very same path,
    // to look at the file again.
    EXPECT_FALSE(w->spriteBaseTexUrl.has_value());
    WriteSprite(path);
    Await(w->SetupShapeTexture(path));
    ASSERT_NE(w->spriteBaseTex, nullptr);
    EXPECT_EQ(w->spriteBaseTexUrl, path);
    // The loaded image must also reach the shape module, since holding it in the wrapper alone
    // would have no effect on emission.
    ASSERT_NE(w->shapeModule->texture, nullptr);
    EXPECT_EQ(w->shapeModule->texture->width, 8);
    Await(w->CleanUp());
}

TEST_F(ParticleSetupTest, TheSameStyleTextureIsNotLoadedAgain) {
    orvik::testing_support::ScratchFolder dir("particle_style");
    const std::string a = dir / "a.png";
    const std::string b = dir / "b.png";
    WriteSprite(a);
    WriteSprite(b);
    auto w = MakeWrapper({Text(N::PARTICLE_STYLE_TEXTURE, a)});
    // Keeps the first texture for comparison: equality later means that nothing was reloaded,
    // inequality that the new path was really loaded.
    const auto first = w->styleTex;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w->particleMat->GetTexture("_MainTex"), first);
    Await(w->SetupParticles(Info({Text(N::PARTICLE_STYLE_TEXTURE, a)})));
    EXPECT_EQ(w->styleTex, first);
    Await(w->SetupParticles(Info({Text(N::PARTICLE_STYLE_TEXTURE, b)})));
    EXPECT_NE(w->styleTex, first);
    EXPECT_EQ(w->styleTexUrl, b);
    // The material has to follow the wrapper's new texture. If only styleTex changed, particles
    // would still be drawn with the picture from the first path.
    EXPECT_EQ(w->particleMat->GetTexture("_MainTex"), w->styleTex);
    Await(w->CleanUp());
}

// ---- every key alone -------------------------------------------------------------------------

// Continuous emission of 20 particles a second; the bakes are taken at 1 s.
std::vector<Param> Base() { return {Int(N::PARTICLE_EMIT_TYPE, 0), Constant(N::PARTICLE_EMIT_RATE, 20)}; }

// One row of the table below. The context holds whatever the key needs before it can act, such as
// the sprite shape for a mesh type, and goes into both set-ups so that the key alone makes the
// difference.
struct ActingCase {
    std::string name;
    std::vector<Param> context;  // in both set-ups
    std::vector<Param> keys;     // only in the second
    bool meshChanges;            // otherwise the driven setting is checked
    // Required whenever meshChanges is false: the loop calls it without a check, and calling an
    // empty std::function throws. Rows that change the mesh can leave it out.
    std::function<bool(const Wrapper&)> setting = nullptr;
};

TEST_F(ParticleSetupTest, EveryActingKeyAloneChangesTheBakeOrItsSetting) {
    orvik::testing_support::ScratchFolder dir("particle_keys");
    const std::string sprite = dir / "sprite.png";
    WriteSprite(sprite);
    const std::vector<Param> spriteShape = {Int(N::PARTICLE_SHAPE_TYPE, 19), Text(N::PARTICLE_SHAPE_SPRITE_URL, sprite)};
    const std::vector<Param> sheet = {Vec2(N::PARTICLE_STYLE_DESC, 2, 2), Int(N::PARTICLE_STYLE_TYPE, 1)};
    // Some keys appear twice. Alone, VELOCITY_SPEED and NOISE_FREQUENCY only alter a module
    // setting; the mesh changes once dampening or noise strength is in the context. Other rows
    // repeat a key that Base already sets, such as EMIT_RATE 40 against 20, and the value under
    // test has to prevail.
    const std::vector<ActingCase> cases = {
        // Constant keys.
        {"EMIT_RATE", {}, {Constant(N::PARTICLE_EMIT_RATE, 40)}, true},
        {"EMIT_BURST_COUNT", {}, {Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 30)}, true},
        {"SIZE_START", {}, {Constant(N::PARTICLE_SIZE_START, 3)}, true},
        {"SIZE_LIFE", {}, {Constant(N::PARTICLE_SIZE_LIFE, 0.5f)}, true},
        {"COLOR_LIFE", {}, {Record(N::PARTICLE_COLOR_LIFE, ZRParticleValueType::Color, ColorText(1, 0, 0, 1))}, true},
        {"OPACITY_LIFE", {}, {Record(N::PARTICLE_OPACITY_LIFE, ZRParticleValueType::Float, "0.5")}, true},
        {"LIFE_START", {}, {Constant(N::PARTICLE_LIFE_START, 0.5f)}, true},
        {"SELFROT_START", {}, {Constant(N::PARTICLE_SELFROT_START, 45)}, true},
        {"VELOCITY_START", {}, {Constant(N::PARTICLE_VELOCITY_START, 1)}, true},
        {"VELOCITY_SPEED_MODIFIER", {}, {Constant(N::PARTICLE_VELOCITY_SPEED_MODIFIER, 2)}, true},
        {"VELOCITY_SPEED", {}, {Constant(N::PARTICLE_VELOCITY_SPEED, 3)}, false,
         [](const Wrapper& w) { return w.limitVelocityOverLifetimeModule->limit == ps::MinMaxCurve(3.0f); }},
        {"VELOCITY_SPEED with DAMPEN", {Float(N::PARTICLE_VELOCITY_DAMPEN, 1)}, {Constant(N::PARTICLE_VELOCITY_SPEED, 3)}, true},
        // Keys read once at the start.
        {"DURATION", {}, {Float(N::PARTICLE_DURATION, 2.5f)}, false,
         [](const Wrapper& w) { return w.mainModule->duration == 2.5f; }},
        {"EMIT_TYPE", {}, {Int(N::PARTICLE_EMIT_TYPE, 1), Constant(N::PARTICLE_EMIT_BURST_COUNT, 20)}, true},
        {"RENDER_ALIGNMENT", {}, {Int(N::PARTICLE_RENDER_ALIGNMENT, 3)}, false,
         [](const Wrapper& w) { return w.particleRenderer->alignment == ps::RenderAlignment::Facing; }},
        {"SHAPE_TYPE", {}, {Int(N::PARTICLE_SHAPE_TYPE, 0)}, true},
        {"SHAPE_CONE_FROM", {Int(N::PARTICLE_SHAPE_TYPE, 4)}, {Int(N::PARTICLE_SHAPE_CONE_FROM, 4)}, true},
        {"SHAPE_BOX_FROM", {Int(N::PARTICLE_SHAPE_TYPE, 5)}, {Int(N::PARTICLE_SHAPE_BOX_FROM, 11)}, true},
        {"SHAPE_SPRITE_URL", {Int(N::PARTICLE_SHAPE_TYPE, 19)}, {Text(N::PARTICLE_SHAPE_SPRITE_URL, sprite)}, true},
        {"SHAPE_MESH_TYPE", spriteShape, {Int(N::PARTICLE_SHAPE_MESH_TYPE, 2)}, true},
        {"SHAPE_BASE_TEXTURE_ENABLE", spriteShape, {Bool(N::PARTICLE_SHAPE_BASE_TEXTURE_ENABLE, true)}, true},
        {"STYLE_CYCLES", sheet, {Int(N::PARTICLE_STYLE_CYCLES, 3)}, true},
        {"STYLE_TEXTURE", {}, {Text(N::PARTICLE_STYLE_TEXTURE, sprite)}, false,
         [](const Wrapper& w) { return w.styleTex && w.particleMat->GetTexture("_MainTex") == w.styleTex; }},
        {"STYLE_DESC", {}, {Vec2(N::PARTICLE_STYLE_DESC, 2, 2)}, true},
        {"STYLE_TYPE", {Vec2(N::PARTICLE_STYLE_DESC, 2, 2)}, {Int(N::PARTICLE_STYLE_TYPE, 1)}, true},
        {"STYLE_START_FRAME", sheet, {Int(N::PARTICLE_STYLE_START_FRAME, 1)}, true},
        {"VELOCITY_STRETCH", {}, {Bool(N::PARTICLE_VELOCITY_STRETCH, true)}, true},
        // Keys applied at every step.
        {"MAX_COUNT", {}, {Int(N::PARTICLE_MAX_COUNT, 5)}, true},
        {"SHAPE_RADIUS", {}, {Float(N::PARTICLE_SHAPE_RADIUS, 3)}, true},
        {"SHAPE_RADIUS_THICK", {}, {Float(N::PARTICLE_SHAPE_RADIUS_THICK, 0)}, true},
        {"SHAPE_ANGLE", {}, {Float(N::PARTICLE_SHAPE_ANGLE, 60)}, true},
        {"SHAPE_POSITION", {}, {Vec3(N::PARTICLE_SHAPE_POSITION, 10, 0, 0)}, true},
        {"SHAPE_ROTATION", {}, {Vec3(N::PARTICLE_SHAPE_ROTATION, 90, 0, 0)}, true},
        {"SHAPE_SCALE", {}, {Vec3(N::PARTICLE_SHAPE_SCALE, 3, 3, 3)}, true},
        {"NOISE_FREQUENCY", {}, {Float(N::PARTICLE_NOISE_FREQUENCY, 2)}, false,
         [](const Wrapper& w) { return w.noiseModule->frequency == 2.0f; }},
        {"NOISE_FREQUENCY with STRENGTH", {Float(N::PARTICLE_NOISE_STRENGTH, 1)}, {Float(N::PARTICLE_NOISE_FREQUENCY, 2)}, true},
        {"NOISE_STRENGTH", {}, {Float(N::PARTICLE_NOISE_STRENGTH, 1)}, true},
        {"NOISE_SPEED", {Float(N::PARTICLE_NOISE_STRENGTH, 1)}, {Float(N::PARTICLE_NOISE_SPEED, 2)}, true},
        {"VELOCITY_DAMPEN", {}, {Float(N::PARTICLE_VELOCITY_DAMPEN, 1)}, true},
        {"VELOCITY_LINEAR", {}, {Vec3(N::PARTICLE_VELOCITY_LINEAR, 0, 2, 0)}, true},
        {"VELOCITY_LINEAR_RANDOM", {Vec3(N::PARTICLE_VELOCITY_LINEAR, 0, 2, 0)}, {Float(N::PARTICLE_VELOCITY_LINEAR_RANDOM, 0.5f)}, true},
        {"VELOCITY_ORBITAL", {}, {Vec3(N::PARTICLE_VELOCITY_ORBITAL, 0, 0, 1)}, true},
        {"VELOCITY_RADIAL", {}, {Float(N::PARTICLE_VELOCITY_RADIAL, 1)}, true},
        {"SELFROT_SPEED", {}, {Vec3(N::PARTICLE_SELFROT_SPEED, 0, 0, 90)}, true},
        {"SELFROT_SPEED_RANDOM", {Vec3(N::PARTICLE_SELFROT_SPEED, 0, 0, 90)}, {Float(N::PARTICLE_SELFROT_SPEED_RANDOM, 0.5f)}, true},
        {"FORCE_GRAVITY", {}, {Float(N::PARTICLE_FORCE_GRAVITY, 50)}, true},
        {"FORCE_DIRECTION", {Float(N::PARTICLE_FORCE_GRAVITY, 50)}, {Float(N::PARTICLE_FORCE_DIRECTION, 90)}, true},
        {"COLOR_START", {}, {ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1), Float(N::PARTICLE_OPACITY_START, 1)}, true},
        {"COLOR_START_RANDOM", {ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1), Float(N::PARTICLE_OPACITY_START, 1)},
         {Float(N::PARTICLE_COLOR_START_RANDOM, 0.5f)}, true},
        {"OPACITY_START", {ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1)}, {Float(N::PARTICLE_OPACITY_START, 1)}, true},
        {"OPACITY_START_RANDOM", {ColorParam(N::PARTICLE_COLOR_START, 1, 0, 0, 1), Float(N::PARTICLE_OPACITY_START, 0.5f)},
         {Float(N::PARTICLE_OPACITY_START_RANDOM, 1)}, true},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure, since the checks in the loop do not print it
        // themselves.
        SCOPED_TRACE(c.name);
        // Despite its name this list contains the context. It is everything except the key under
        // test: the base emission plus what the row puts into both set-ups.
        const auto withoutContext = Join(Base(), c.context);
        auto before = MakeWrapper(withoutContext);
        const MeshCopy meshBefore = Copy(*before->Goto(1.0f));
        // An empty first bake would let the appearance of any particle count as a change, so there
        // must be particles to compare with.
        ASSERT_FALSE(meshBefore.vertices.empty());
        // A second wrapper, not a second set-up of the first, so both bakes start from the
        // template and reach 1 s along the same path.
        auto after = MakeWrapper(Join(withoutContext, c.keys));
        const MeshCopy meshAfter = Copy(*after->Goto(1.0f));
        if (c.meshChanges) {
            EXPECT_FALSE(Identical(meshBefore, meshAfter));
        } else {
            EXPECT_TRUE(c.setting(*after));
            // The predicate must fail without the key. Otherwise a value that happens to be the
            // template's default would pass for an effect of the key.
            EXPECT_FALSE(c.setting(*before));
        }
        Await(before->CleanUp());
        Await(after->CleanUp());
    }
}

TEST_F(ParticleSetupTest, KeysWithoutEffectLeaveTheBakeByteIdentical) {
    // The 24 keys that change nothing, each with a value that is not its default.
    const std::vector<Param> inert = {
        Text(N::PARTICLE_JSON, R"({"a":1})"),
        Bool(N::PARTICLE_PREWARM, true),
        Bool(N::PARTICLE_LOOPING, false),
        Constant(N::PARTICLE_SIZE_START_RANDOM, 0.7f),
        Int(N::PARTICLE_COLOR_TYPE, 1),
        Constant(N::PARTICLE_LIFE_START_RANDOM, 0.7f),
        Float(N::PARTICLE_SELFROT_RANDOM, 0.7f),
        Int(N::PARTICLE_STYLE_EMIT_TYPE, 1),
        Float(N::PARTICLE_VELOCITY_START_RANDOM, 0.7f),
        Float(N::PARTICLE_VELOCITY_RATE, 3),
        Int(N::PARTICLE_CACHE_MODE, 2),
        Bool(N::PARTICLE_SHAPE_HELPER_DRAW, true),
        Float(N::PARTICLE_SHAPE_HELPER_STRENGTH, 4),
        Int(N::PARTICLE_TRANSFORM_MODE, 1),
        Vec3(N::PARTICLE_TEST_POSITION, 1, 2, 3),
        Bool(N::PARTICLE_TEST_ENABLE, true),
        Bool(N::PARTICLE_TEST_USEMAINCAMERA, true),
        Bool(N::PARTICLE_TEST_RENDER_INDIVIDUAL, true),
        Bool(N::PARTICLE_TEST_RENDER_WITH_DEPTH, true),
        Vec3(N::PARTICLE_TEST_ROTATIONSIGN, -1, -1, -1),
        Vec3(N::PARTICLE_TEST_SROTATIONSIGN, -1, -1, -1),
        Vec3(N::PARTICLE_TEST_XROTATIONSIGN, -1, -1, -1),
        Vec3(N::PARTICLE_TEST_XSROTATIONSIGN, -1, -1, -1),
        Float(N::PARTICLE_TEST_SIZESCALE, 3),
    };
    // Ties the table to the number in the comment above it, so a row that is dropped or added by
    // accident stops the test.
    ASSERT_EQ(inert.size(), 24u);
    // The comparison relies on repeatable bakes: two separate runs with the same acting keys must
    // agree in each byte, random values included. If this test fails for all rows at once, look
    // for a lost fixed seed before suspecting the keys.
    const MeshCopy reference = BakeAt(Base(), 1.0f);
    // Two empty meshes would be identical whatever the keys did, so the reference has to contain
    // particles.
    ASSERT_FALSE(reference.vertices.empty());
    for (const auto& key : inert) {
        SCOPED_TRACE(key.key);
        // The key is joined to the same base emission as the reference, one key at a time, so a
        // difference points to a single key.
        EXPECT_TRUE(Identical(BakeAt(Join(Base(), {key}), 1.0f), reference));
    }
    // All of them together as well.
    EXPECT_TRUE(Identical(BakeAt(Join(Base(), inert), 1.0f), reference));
}

TEST_F(ParticleSetupTest, ARegroupingFailureIsLoggedWithItsKey) {
    orvik::testing_support::ErrorLogCapture errors;
    // A particle key must be a text parameter.
    Wrapper w;
    // PARTICLE_SIZE_LIFE is sent as a plain float, a kind it does not accept. The exception may be
    // of any type; what the test fixes is the log line checked next.
    EXPECT_ANY_THROW(Await(w.SetupParticles(Info({Float(N::PARTICLE_SIZE_LIFE, 1)}))));
    // Exactly one line: the failure must not be reported again on its way out. The ASSERT also
    // protects the access to element 0.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "[ZRParticleWrapper] PARTICLE_SIZE_LIFE 出错了");

    // Keys of both lists are sorted by kind; unknown keys are dropped.
    Wrapper::SetupNames();
    auto [particleSet, generalSet] = w.RegroupParameters(
        Info({Constant(N::PARTICLE_SIZE_LIFE, 1), Float(N::PARTICLE_FORCE_GRAVITY, 1), Float("NOT_A_KEY", 1)}).parameters);
    // Three parameters go in and each set receives one, so NOT_A_KEY is in neither of them and
    // raises no error. The count by name then shows that the two known keys were not swapped.
    EXPECT_EQ(particleSet.size(), 1u);
    EXPECT_EQ(particleSet.count("PARTICLE_SIZE_LIFE"), 1u);
    EXPECT_EQ(generalSet.size(), 1u);
    EXPECT_EQ(generalSet.count("PARTICLE_FORCE_GRAVITY"), 1u);
    // A curve name and a parameter key are kept apart: "Scale" counts as a general curve, while a
    // particle key does not, although the wrapper knows it.
    EXPECT_TRUE(w.IsGeneralCurve("Scale"));
    EXPECT_FALSE(w.IsGeneralCurve("PARTICLE_SIZE_LIFE"));
}

}  // namespace
}  // namespace particle_setup_test
