// The particle key table: every key with its text, kind and value type as the layer's key list
// gives them, and the keys that change nothing in the simulation.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "particles/ZRParticleNames.h"

namespace particle_names_test {
namespace {

using K = ZRParticleKeyKind;
using T = ZRValueType;

// One row of the table that the real key table is held against. Rows are compared by index, so a
// key added, removed or moved in ZRParticleNames needs the same change in kExpected, and the
// totals 85 and 13 in the kind test move with it. The texts are views of string literals, which
// live for the whole program, so no row owns memory.
struct ExpectedKey {
    // Name of the C++ constant. It differs from the key text in four rows: the three
    // PARTICLE_SPTR_ ones and PARTICLE_TEST_RENDER_WITH_DEPTH.
    std::string_view constant;
    // The text that Find accepts. For PARTICLE_SPTR_SCALE this is "Scale", and a lookup by the
    // constant's own name finds nothing.
    std::string_view key;
    // Decides which list the key is in: the 13 Particle rows make up ParticleKeys(), the other 72
    // make up GeneralKeys().
    K kind;
    // Type of the value the key stands for, which need not be the type of the parameter that
    // carries it: PARTICLE_SIZE_LIFE is Float here, while the value tests hand that key a String
    // parameter holding a JSON record.
    T type;
    // True in two rows only, PARTICLE_SIZE_START and PARTICLE_SELFROT_START, both Particle keys of
    // type Vector3. Other Vector3 rows, such as PARTICLE_SHAPE_SCALE, have it false, so the type
    // alone does not settle it.
    bool separable;
};

// The particle layer's key list, in its order.
const std::vector<ExpectedKey> kExpected = {
        {"PARTICLE_JSON", "PARTICLE_JSON", K::General, T::String, false},
        {"PARTICLE_AA", "PARTICLE_AA", K::General, T::Int, false},
        {"PARTICLE_DURATION", "PARTICLE_DURATION", K::General, T::Float, false},
        {"PARTICLE_SPTR_SCALE", "Scale", K::General, T::Vector3, false},
        {"PARTICLE_SPTR_ROTATION", "Rotation", K::General, T::Vector3, false},
        {"PARTICLE_SPTR_POSITION", "Translate", K::General, T::Vector3, false},
        {"PARTICLE_MAX_COUNT", "PARTICLE_MAX_COUNT", K::General, T::Int, false},
        {"PARTICLE_PREWARM", "PARTICLE_PREWARM", K::General, T::Bool, false},
        {"PARTICLE_LOOPING", "PARTICLE_LOOPING", K::General, T::Bool, false},
        {"PARTICLE_EMIT_RATE", "PARTICLE_EMIT_RATE", K::Particle, T::Int, false},
        {"PARTICLE_EMIT_TYPE", "PARTICLE_EMIT_TYPE", K::General, T::Int, false},
        {"PARTICLE_EMIT_BURST_COUNT", "PARTICLE_EMIT_BURST_COUNT", K::Particle, T::Int, false},
        {"PARTICLE_SHAPE_TYPE", "PARTICLE_SHAPE_TYPE", K::General, T::Int, false},
        {"PARTICLE_SHAPE_BOX_FROM", "PARTICLE_SHAPE_BOX_FROM", K::General, T::Int, false},
        {"PARTICLE_SHAPE_CONE_FROM", "PARTICLE_SHAPE_CONE_FROM", K::General, T::Int, false},
        {"PARTICLE_SHAPE_ANGLE", "PARTICLE_SHAPE_ANGLE", K::General, T::Float, false},
        {"PARTICLE_SHAPE_RADIUS", "PARTICLE_SHAPE_RADIUS", K::General, T::Float, false},
        {"PARTICLE_SHAPE_RADIUS_THICK", "PARTICLE_SHAPE_RADIUS_THICK", K::General, T::Float, false},
        {"PARTICLE_SHAPE_SPRITE_URL", "PARTICLE_SHAPE_SPRITE_URL", K::General, T::String, false},
        {"PARTICLE_SHAPE_MESH_TYPE", "PARTICLE_SHAPE_MESH_TYPE", K::General, T::Int, false},
        {"PARTICLE_SHAPE_BASE_TEXTURE_ENABLE", "PARTICLE_SHAPE_BASE_TEXTURE_ENABLE", K::General, T::Bool, false},
        {"PARTICLE_SHAPE_BASE_VISIBLE", "PARTICLE_SHAPE_BASE_VISIBLE", K::General, T::Bool, false},
        {"PARTICLE_SHAPE_POSITION", "PARTICLE_SHAPE_POSITION", K::General, T::Vector3, false},
        {"PARTICLE_SHAPE_ROTATION", "PARTICLE_SHAPE_ROTATION", K::General, T::Vector3, false},
        {"PARTICLE_SHAPE_SCALE", "PARTICLE_SHAPE_SCALE", K::General, T::Vector3, false},
        {"PARTICLE_FORCE_GRAVITY", "PARTICLE_FORCE_GRAVITY", K::General, T::Float, false},
        {"PARTICLE_FORCE_DIRECTION", "PARTICLE_FORCE_DIRECTION", K::General, T::Float, false},
        {"PARTICLE_NOISE_STRENGTH", "PARTICLE_NOISE_STRENGTH", K::General, T::Float, false},
        {"PARTICLE_NOISE_FREQUENCY", "PARTICLE_NOISE_FREQUENCY", K::General, T::Float, false},
        {"PARTICLE_NOISE_SPEED", "PARTICLE_NOISE_SPEED", K::General, T::Float, false},
        {"PARTICLE_SIZE_START", "PARTICLE_SIZE_START", K::Particle, T::Vector3, true},
        {"PARTICLE_SIZE_START_RANDOM", "PARTICLE_SIZE_START_RANDOM", K::Particle, T::Float, false},
        {"PARTICLE_SIZE_LIFE", "PARTICLE_SIZE_LIFE", K::Particle, T::Float, false},
        {"PARTICLE_COLOR_TYPE", "PARTICLE_COLOR_TYPE", K::General, T::Int, false},
        {"PARTICLE_COLOR_START", "PARTICLE_COLOR_START", K::General, T::Color, false},
        {"PARTICLE_COLOR_START_RANDOM", "PARTICLE_COLOR_START_RANDOM", K::General, T::Float, false},
        {"PARTICLE_OPACITY_START", "PARTICLE_OPACITY_START", K::General, T::Float, false},
        {"PARTICLE_OPACITY_START_RANDOM", "PARTICLE_OPACITY_START_RANDOM", K::General, T::Float, false},
        {"PARTICLE_COLOR_LIFE", "PARTICLE_COLOR_LIFE", K::Particle, T::ColorKey, false},
        {"PARTICLE_OPACITY_LIFE", "PARTICLE_OPACITY_LIFE", K::Particle, T::AlphaKey, false},
        {"PARTICLE_LIFE_START", "PARTICLE_LIFE_START", K::Particle, T::Float, false},
        {"PARTICLE_LIFE_START_RANDOM", "PARTICLE_LIFE_START_RANDOM", K::Particle, T::Float, false},
        {"PARTICLE_SELFROT_START", "PARTICLE_SELFROT_START", K::Particle, T::Vector3, true},
        {"PARTICLE_SELFROT_RANDOM", "PARTICLE_SELFROT_RANDOM", K::General, T::Float, false},
        {"PARTICLE_SELFROT_SPEED", "PARTICLE_SELFROT_SPEED", K::General, T::Vector3, false},
        {"PARTICLE_SELFROT_SPEED_RANDOM", "PARTICLE_SELFROT_SPEED_RANDOM", K::General, T::Float, false},
        {"PARTICLE_STYLE_TYPE", "PARTICLE_STYLE_TYPE", K::General, T::Int, false},
        {"PARTICLE_STYLE_TEXTURE", "PARTICLE_STYLE_TEXTURE", K::General, T::String, false},
        {"PARTICLE_STYLE_EMIT_TYPE", "PARTICLE_STYLE_EMIT_TYPE", K::General, T::Int, false},
        {"PARTICLE_STYLE_START_FRAME", "PARTICLE_STYLE_START_FRAME", K::General, T::Int, false},
        {"PARTICLE_STYLE_DESC", "PARTICLE_STYLE_DESC", K::General, T::Vector2, false},
        {"PARTICLE_STYLE_CYCLES", "PARTICLE_STYLE_CYCLES", K::General, T::Int, false},
        {"PARTICLE_STYLE_BLEND", "PARTICLE_STYLE_BLEND", K::General, T::Int, false},
        {"PARTICLE_VELOCITY_START", "PARTICLE_VELOCITY_START", K::Particle, T::Float, false},
        {"PARTICLE_VELOCITY_START_RANDOM", "PARTICLE_VELOCITY_START_RANDOM", K::General, T::Float, false},
        {"PARTICLE_VELOCITY_RATE", "PARTICLE_VELOCITY_RATE", K::General, T::Float, false},
        {"PARTICLE_VELOCITY_LINEAR", "PARTICLE_VELOCITY_LINEAR", K::General, T::Vector3, false},
        {"PARTICLE_VELOCITY_LINEAR_RANDOM", "PARTICLE_VELOCITY_LINEAR_RANDOM", K::General, T::Float, false},
        {"PARTICLE_VELOCITY_ORBITAL", "PARTICLE_VELOCITY_ORBITAL", K::General, T::Vector3, false},
        {"PARTICLE_VELOCITY_RADIAL", "PARTICLE_VELOCITY_RADIAL", K::General, T::Float, false},
        {"PARTICLE_VELOCITY_SPEED_MODIFIER", "PARTICLE_VELOCITY_SPEED_MODIFIER", K::Particle, T::Float, false},
        {"PARTICLE_VELOCITY_SPEED", "PARTICLE_VELOCITY_SPEED", K::Particle, T::Float, false},
        {"PARTICLE_VELOCITY_DAMPEN", "PARTICLE_VELOCITY_DAMPEN", K::General, T::Float, false},
        {"PARTICLE_VELOCITY_STRETCH", "PARTICLE_VELOCITY_STRETCH", K::General, T::Bool, false},
        {"PARTICLE_SELECTED_OUTLINE", "PARTICLE_SELECTED_OUTLINE", K::General, T::Bool, false},
        {"PARTICLE_CACHE_MODE", "PARTICLE_CACHE_MODE", K::General, T::Int, false},
        {"PARTICLE_SHAPE_HELPER_ENABLE", "PARTICLE_SHAPE_HELPER_ENABLE", K::General, T::Bool, false},
        {"PARTICLE_SHAPE_HELPER_MODE", "PARTICLE_SHAPE_HELPER_MODE", K::General, T::Int, false},
        {"PARTICLE_SHAPE_HELPER_COUNT", "PARTICLE_SHAPE_HELPER_COUNT", K::General, T::Float, false},
        {"PARTICLE_SHAPE_HELPER_SCALE", "PARTICLE_SHAPE_HELPER_SCALE", K::General, T::Vector2, false},
        {"PARTICLE_SHAPE_HELPER_DRAW", "PARTICLE_SHAPE_HELPER_DRAW", K::General, T::Bool, false},
        {"PARTICLE_SHAPE_HELPER_STRENGTH", "PARTICLE_SHAPE_HELPER_STRENGTH", K::General, T::Float, false},
        {"PARTICLE_SHAPE_HELPER_VERSION", "PARTICLE_SHAPE_HELPER_VERSION", K::General, T::Int, false},
        {"PARTICLE_TRANSFORM_MODE", "PARTICLE_TRANSFORM_MODE", K::General, T::Int, false},
        {"PARTICLE_RENDER_ALIGNMENT", "PARTICLE_RENDER_ALIGNMENT", K::General, T::Int, false},
        {"PARTICLE_TEST_POSITION", "PARTICLE_TEST_POSITION", K::General, T::Vector3, false},
        {"PARTICLE_TEST_ENABLE", "PARTICLE_TEST_ENABLE", K::General, T::Bool, false},
        {"PARTICLE_TEST_USEMAINCAMERA", "PARTICLE_TEST_USEMAINCAMERA", K::General, T::Bool, false},
        {"PARTICLE_TEST_RENDER_INDIVIDUAL", "PARTICLE_TEST_RENDER_INDIVIDUAL", K::General, T::Bool, false},
        {"PARTICLE_TEST_RENDER_WITH_DEPTH", "PARTICLE_TEST_RENDER_WIDTH_DEPTH", K::General, T::Bool, false},
        {"PARTICLE_TEST_ROTATIONSIGN", "PARTICLE_TEST_ROTATIONSIGN", K::General, T::Vector3, false},
        {"PARTICLE_TEST_SROTATIONSIGN", "PARTICLE_TEST_SROTATIONSIGN", K::General, T::Vector3, false},
        {"PARTICLE_TEST_XROTATIONSIGN", "PARTICLE_TEST_XROTATIONSIGN", K::General, T::Vector3, false},
        {"PARTICLE_TEST_XSROTATIONSIGN", "PARTICLE_TEST_XSROTATIONSIGN", K::General, T::Vector3, false},
        {"PARTICLE_TEST_SIZESCALE", "PARTICLE_TEST_SIZESCALE", K::General, T::Float, false},
};

// Walks both tables in step, so a key in the wrong place fails even when its own data is right.
// Each row is also looked up by its text, which ties the ordered list and Find to the same data.
TEST(ParticleNames, EveryKeyHasTheTextKindAndTypeOfTheKeyListInItsOrder) {
    const auto keys = ZRParticleNames::Keys();
    // Must stop the test on a mismatch: the loop runs to the size of kExpected and would index
    // past the end of a shorter table.
    ASSERT_EQ(keys.size(), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const auto& e = kExpected[i];
        // Names the row in every failure of this pass, since the checks below would otherwise show
        // only two differing values and no key.
        SCOPED_TRACE(std::string(e.constant));
        EXPECT_EQ(keys[i].constant, e.constant);
        EXPECT_EQ(keys[i].key, e.key);
        EXPECT_EQ(keys[i].kind, e.kind);
        EXPECT_EQ(keys[i].valueType, e.type);
        EXPECT_EQ(keys[i].separatable, e.separable);
        // The expected rows hold no description, so its wording is free and only an empty one
        // fails.
        EXPECT_FALSE(keys[i].description.empty());
        // Looking up by text and comparing the constant also catches two rows sharing one text:
        // Find returns a single row, so the other row's constant would not match.
        const auto found = ZRParticleNames::Find(e.key);
        // Fatal because the result is dereferenced next. One missing key therefore ends the test,
        // and the rows after it go unchecked.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->constant, e.constant);
    }
}

// Checks the constants that code uses, while the table test above sees only the names and texts
// stored in the rows. All four constants whose text differs from their name are here, with two
// ordinary ones beside them.
TEST(ParticleNames, ConstantsCarryTheirKeyTextsIncludingTheRenamedOnes) {
    struct Case {
        std::string_view constant;
        std::string_view expected;
    };
    const Case cases[] = {
        {ZRParticleNames::PARTICLE_SPTR_SCALE, "Scale"},
        {ZRParticleNames::PARTICLE_SPTR_ROTATION, "Rotation"},
        {ZRParticleNames::PARTICLE_SPTR_POSITION, "Translate"},
        {ZRParticleNames::PARTICLE_TEST_RENDER_WITH_DEPTH, "PARTICLE_TEST_RENDER_WIDTH_DEPTH"},
        {ZRParticleNames::PARTICLE_EMIT_BURST_COUNT, "PARTICLE_EMIT_BURST_COUNT"},
        {ZRParticleNames::PARTICLE_COLOR_LIFE, "PARTICLE_COLOR_LIFE"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.constant, c.expected);
    // The constant is spelled WITH and its key text WIDTH. Only the text is a key, so the name
    // must not be found; making the two spellings agree would fail here and in the case above.
    EXPECT_FALSE(ZRParticleNames::Find("PARTICLE_TEST_RENDER_WITH_DEPTH").has_value());
    EXPECT_FALSE(ZRParticleNames::Find("PARTICLE_SPTR_SCALE").has_value());
    // An empty text is an ordinary miss and gives an empty result, not the first row or an
    // exception.
    EXPECT_FALSE(ZRParticleNames::Find("").has_value());
}

// The two lists must cover the whole table without sharing a key. The particle list is compared in
// full; for the general list the size, both ends and the union with the particle keys are checked.
TEST(ParticleNames, TheKindListsSplitTheKeysThirteenParticleKeysAndTheRestGeneral) {
    // Same order as the Particle rows of kExpected, so the list is expected to follow the table
    // and not the alphabet: PARTICLE_SIZE_START comes before PARTICLE_COLOR_LIFE.
    const std::vector<std::string_view> expectedParticle = {
        "PARTICLE_EMIT_RATE",      "PARTICLE_EMIT_BURST_COUNT",        "PARTICLE_SIZE_START",
        "PARTICLE_SIZE_START_RANDOM", "PARTICLE_SIZE_LIFE",            "PARTICLE_COLOR_LIFE",
        "PARTICLE_OPACITY_LIFE",   "PARTICLE_LIFE_START",              "PARTICLE_LIFE_START_RANDOM",
        "PARTICLE_SELFROT_START",  "PARTICLE_VELOCITY_START",          "PARTICLE_VELOCITY_SPEED_MODIFIER",
        "PARTICLE_VELOCITY_SPEED",
    };
    const auto particle = ZRParticleNames::ParticleKeys();
    // Copying into a vector lets one comparison cover length, order and texts.
    EXPECT_EQ(std::vector<std::string_view>(particle.begin(), particle.end()), expectedParticle);
    const auto general = ZRParticleNames::GeneralKeys();
    // 85 keys less 13 particle keys leaves 72. The unsigned suffix keeps both sides of the
    // comparison unsigned, like size().
    EXPECT_EQ(general.size(), 85u - 13u);
    EXPECT_EQ(general.front(), "PARTICLE_JSON");
    EXPECT_EQ(general.back(), "PARTICLE_TEST_SIZESCALE");
    // A set drops repeats, so the union reaches 85 only when no text occurs twice within a list or
    // across both. One key present in both lists would leave 84.
    std::set<std::string_view> all(general.begin(), general.end());
    all.insert(particle.begin(), particle.end());
    EXPECT_EQ(all.size(), 85u) << "a key text appears twice";
}

// Only membership in the table is tested; no simulation runs here. The list crosses both kinds:
// PARTICLE_SIZE_START_RANDOM and PARTICLE_LIFE_START_RANDOM are Particle keys, the other 22 are
// General.
TEST(ParticleNames, TheTwentyFourKeysThatChangeNothingAreKeysOfTheTable) {
    const std::vector<std::string_view> noOp = {
        "PARTICLE_JSON", "PARTICLE_PREWARM", "PARTICLE_LOOPING", "PARTICLE_SIZE_START_RANDOM",
        "PARTICLE_COLOR_TYPE", "PARTICLE_LIFE_START_RANDOM", "PARTICLE_SELFROT_RANDOM", "PARTICLE_STYLE_EMIT_TYPE",
        "PARTICLE_VELOCITY_START_RANDOM", "PARTICLE_VELOCITY_RATE", "PARTICLE_CACHE_MODE",
        "PARTICLE_SHAPE_HELPER_DRAW", "PARTICLE_SHAPE_HELPER_STRENGTH", "PARTICLE_TRANSFORM_MODE",
        "PARTICLE_TEST_POSITION", "PARTICLE_TEST_ENABLE", "PARTICLE_TEST_USEMAINCAMERA",
        "PARTICLE_TEST_RENDER_INDIVIDUAL", "PARTICLE_TEST_RENDER_WIDTH_DEPTH", "PARTICLE_TEST_ROTATIONSIGN",
        "PARTICLE_TEST_SROTATIONSIGN", "PARTICLE_TEST_XROTATIONSIGN", "PARTICLE_TEST_XSROTATIONSIGN",
        "PARTICLE_TEST_SIZESCALE",
    };
    // The loop below would accept a key listed twice in place of another. Counting distinct texts
    // rules that out, as one repeat among 24 entries gives 23.
    EXPECT_EQ(std::set<std::string_view>(noOp.begin(), noOp.end()).size(), 24u);
    // These are key texts, not constant names, which is why the depth key appears with WIDTH. The
    // key is streamed because no trace names it.
    for (const auto key : noOp) EXPECT_TRUE(ZRParticleNames::Find(key).has_value()) << key;
}

}  // namespace
}  // namespace particle_names_test
