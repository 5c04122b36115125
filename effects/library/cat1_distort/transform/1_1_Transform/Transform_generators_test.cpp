// The transform generators 1_1_5 to 1_1_8: their schemas, the values they hand through for a
// frame, the per-frame records (kept, overwritten by a second reload, never made by a lookup),
// and their deltas on a host through the landed transform-effect layer over two seconds at 30 fps.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_5_Transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_8_transform.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformSptrGenerators.h"
#include "effects/library/cat1_distort/testing/TransformSptrTestSupport.h"
#include "project/transform/MdTransform.h"

namespace transform_generators_test {
namespace {

using namespace efftest;
using namespace transformgen;
using ET::ETParamType;

// ---- schemas ------------------------------------------------------------------------------------

std::vector<KeySpec> GeneratorSpecs() {
    // Shared by the three schemas that take a picture. 1_1_7 has no such row, so its list begins
    // with "_PositionX".
    const ParamSpec input{"_InputTex", ETParamType::RetainInput, "null", "输入原图"};
    auto turn = [](const char* key, const char* label) {
        return ParamSpec{key, ETParamType::Double, "0", label, Style::Slider, -3600, 3600};
    };
    // The rows of 1_1_7 are declared without a slider, so no style or range is given here and the
    // defaults of ParamSpec stand.
    auto number = [](const char* key, const char* value, const char* label) {
        return ParamSpec{key, ETParamType::Double, value, label};
    };
    // Default values of vectors are written in their formatted form, "(0, 0, 0, 0)", and not as
    // the text "0,0,0,0" that the schema is declared with.
    return {
        {"1_1_5", &ET::ETEffect_1_1_5_Transform::GetEffectDescription, "<1_1_5>[多变换-3D变换]", 20220517,
         {input, turn("_RotationX", "旋转X轴"), turn("_RotationY", "旋转Y轴"), turn("_RotationZ", "旋转Z轴")}},
        {"1_1_6", &ET::ETEffect_1_1_6_transform::GetEffectDescription, "<1_1_6>[多变换-变换]", 20220615,
         {input,
          {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
          {"_Scale", ETParamType::Vector4, "(1, 1, 1, 1)", "缩放"},
          turn("_RotationZ", "旋转"),
          {"_Amount", ETParamType::Double, "5", "抗锯齿", Style::Slider, 1, 10}}},
        {"1_1_7", &ET::ETEffect_1_1_7_transform::GetEffectDescription, "<1_1_7>[多变换-Sptr通用]", 20221012,
         {number("_PositionX", "0", "位置-X"), number("_PositionY", "0", "位置-Y"), number("_PositionZ", "0", "位置-Z"),
          number("_ScaleX", "1", "缩放-X"), number("_ScaleY", "1", "缩放-Y"), number("_ScaleZ", "1", "缩放-Z"),
          number("_RotationX", "0", "旋转-X"), number("_RotationY", "0", "旋转-Y"),
          number("_RotationZ", "0", "旋转-Z")}},
        {"1_1_8", &ET::ETEffect_1_1_8_transform::GetEffectDescription, "<1_1_8>[多变换-变换][使用1_1_6算法]", 20220615,
         {input, {"_Scale", ETParamType::Double, "1", "缩放", Style::Slider, 0, 10}}},
    };
}

class TransformGeneratorKeys : public ::testing::TestWithParam<KeySpec> {};

TEST_P(TransformGeneratorKeys, SchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

// Each KeySpec becomes a test of its own, so a wrong schema fails under its own key. A further
// generator needs only another entry in GeneratorSpecs.
INSTANTIATE_TEST_SUITE_P(TransformGenerators, TransformGeneratorKeys, ::testing::ValuesIn(GeneratorSpecs()),
                         KeySpecName);

// ---- the values of one frame --------------------------------------------------------------------

struct Answer {
    const char* type;
    // False means that GetSptr must answer null for this type; the four numbers are then not
    // looked at.
    bool answered;
    double x = 0, y = 0, z = 0, w = 0;
};

struct ValueCase {
    const char* name;
    const char* key;
    // Runs on a fresh generator before its only reload. An empty function leaves the parameters
    // alone, so the case checks the defaults of the schema.
    std::function<void(Generator&)> set;
    std::vector<Answer> answers;
};

// Each case sets its parameters, reloads one frame and asks for that same frame. Types such as
// "_rotation", "_Scale " with a blank and "_PositionX" check that names are matched exactly and
// that the name of a parameter is not by itself a record type.
TEST(TransformGenerators, HandTheParameterValuesOfTheFrameThrough) {
    const std::vector<ValueCase> cases = {
        {"1_1_5 defaults", "1_1_5", [](Generator&) {},
         {{"_Rotation", true, 0, 0, 0, 0}, {"_Position", false}, {"_Scale", false}}},
        {"1_1_5 turns only", "1_1_5",
         [](Generator& g) {
             // The angles include a negative one and one beyond two full turns, 725, so wrapping
             // into 0 to 360 or clamping would show.
             g.Double("_RotationX", 10);
             g.Double("_RotationY", -20);
             g.Double("_RotationZ", 725);
         },
         {{"_Rotation", true, 10, -20, 725, 0}, {"_Position", false}, {"_Scale", false}, {"_rotation", false}}},
        {"1_1_6 defaults", "1_1_6", [](Generator&) {},
         {{"_Position", true, 0, 0, 0, 0}, {"_Scale", true, 1, 1, 1, 1}, {"_Rotation", true, 0, 0, 0, 0}}},
        // The scale keeps x and y; the position is the parameter unchanged, w included.
        {"1_1_6 values", "1_1_6",
         [](Generator& g) {
             // The fractions 0.25 and -0.5 are exact in single precision, so they can be compared
             // with the double values of the record without rounding error.
             g.Vector("_Position", {0.25f, -0.5f, 7, 9});
             g.Vector("_Scale", {2, 3, 4, 5});
             g.Double("_RotationZ", 30);
             // A value other than the default 5, to show that "_Amount" changes none of the three
             // records.
             g.Double("_Amount", 9);
         },
         {{"_Position", true, 0.25, -0.5, 7, 9},
          {"_Scale", true, 2, 3, 1, 1},
          {"_Rotation", true, 0, 0, 30, 0},
          {"_Amount", false},
          {"_Scale ", false}}},
        {"1_1_7 defaults", "1_1_7", [](Generator&) {},
         {{"_Position", true, 0, 0, 0, 0}, {"_Scale", true, 1, 1, 1, 1}, {"_Rotation", true, 0, 0, 0, 0}}},
        // "_ScaleZ" 3 still answers a z scale of 1.
        {"1_1_7 values", "1_1_7",
         [](Generator& g) {
             // Within each group of three the values differ, so an exchange of axes would be
             // noticed.
             g.Double("_PositionX", 0.5);
             g.Double("_PositionY", -0.25);
             g.Double("_PositionZ", 12);
             g.Double("_ScaleX", 2);
             g.Double("_ScaleY", 0.5);
             g.Double("_ScaleZ", 3);
             g.Double("_RotationX", 15);
             g.Double("_RotationY", -45);
             g.Double("_RotationZ", 90);
         },
         {{"_Position", true, 0.5, -0.25, 12, 0},
          {"_Scale", true, 2, 0.5, 1, 1},
          {"_Rotation", true, 15, -45, 90, 0},
          {"_PositionX", false}}},
        {"1_1_8 defaults", "1_1_8", [](Generator&) {},
         {{"_Scale", true, 1, 1, 1, 1}, {"_Position", true, 0, 0, 0, 0}, {"_Rotation", true, 0, 0, 0, 0}}},
        {"1_1_8 scale 2", "1_1_8", [](Generator& g) { g.Double("_Scale", 2); },
         {{"_Scale", true, 2, 2, 1, 1}, {"_Position", true, 0, 0, 0, 0}, {"_Rotation", true, 0, 0, 0, 0},
          {"_position", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Generator g(c.key);
        c.set(g);
        // The frame reloaded here must be the one asked for below, since a lookup of another frame
        // would throw where a type is kept per frame.
        g.Reload(12);
        for (const Answer& a : c.answers) {
            SCOPED_TRACE(a.type);
            const Record r = g.Get(a.type, 12);
            if (!a.answered) {
                EXPECT_EQ(r, nullptr);
                // There is no record to compare, and ExpectRecord is meant for the answered types
                // only.
                continue;
            }
            ExpectRecord(r, a.x, a.y, a.z, a.w);
        }
    }
}

// ---- the per-frame records ----------------------------------------------------------------------

TEST(TransformGenerators, AFrameNeverReloadedFailsNamingTheEffectTypeAndFrame) {
    struct Case {
        const char* key;
        std::vector<const char*> types;  // the types kept per frame
    };
    // Only types that depend on a reload are listed. 1_1_5 answers null for position and scale,
    // and 1_1_8 answers position and rotation without any reload, so none of those would throw.
    const std::vector<Case> cases = {{"1_1_5", {"_Rotation"}},
                                     {"1_1_6", {"_Position", "_Scale", "_Rotation"}},
                                     {"1_1_7", {"_Position", "_Scale", "_Rotation"}},
                                     {"1_1_8", {"_Scale"}}};
    for (const auto& c : cases) {
        Generator g(c.key);
        // With frame 4 present the tables are not empty, so the failure for frame 5 comes from the
        // missing frame itself and not from an unused table.
        g.Reload(4);
        for (const char* type : c.types) {
            SCOPED_TRACE(std::string(c.key) + " " + type);
            for (int attempt = 0; attempt < 2; ++attempt) {  // the failed lookup inserted nothing
                try {
                    (void)g.Get(type, 5);
                    // Reached only if the lookup returned. An exception of another type is not
                    // caught below and fails the test as well.
                    ADD_FAILURE() << "frame 5 was never reloaded";
                } catch (const std::out_of_range& e) {
                    const std::string what = e.what();
                    EXPECT_NE(what.find(std::string("<") + c.key + ">"), std::string::npos) << what;
                    EXPECT_NE(what.find(type), std::string::npos) << what;
                    EXPECT_NE(what.find("5"), std::string::npos) << what;
                }
            }
            // The failed lookups for frame 5 must leave the neighbouring record in place.
            EXPECT_NE(g.Get(type, 4), nullptr);
        }
    }
}

TEST(TransformGenerators, Key118AnswersTheSharedZeroPositionAndRotationBeforeAnyReload) {
    Generator g("1_1_8");
    g.Double("_Scale", 3);
    // Nothing has been reloaded yet. Zero, a negative and a very large index show that the frame
    // number plays no part in these two answers.
    for (std::int32_t n : {0, 7, -3, 100000}) {
        ExpectRecord(g.Get("_Position", n), 0, 0, 0, 0);
        ExpectRecord(g.Get("_Rotation", n), 0, 0, 0, 0);
    }
    EXPECT_EQ(g.Get("_Position", 0), g.Get("_Rotation", 9));  // one record for both, every frame
    // "_Scale" was set to 3 above, yet there is no record: setting a parameter creates none, only
    // a reload does. After Reload(0) the same request gives (3, 3, 1, 1).
    EXPECT_THROW((void)g.Get("_Scale", 0), std::out_of_range);
    g.Reload(0);
    ExpectRecord(g.Get("_Scale", 0), 3, 3, 1, 1);
    ExpectRecord(g.Get("_Position", 0), 0, 0, 0, 0);
}

TEST(TransformGenerators, EachFrameKeepsTheValuesOfItsLastReloadInTheRecordHandedOut) {
    Generator g("1_1_6");
    g.Vector("_Scale", {2, 2, 1, 1});
    g.Double("_RotationZ", 10);
    g.Reload(3);
    // These two pointers are held across the later reloads. They tell a record that is written
    // again from one that is replaced by a new record, which a fresh lookup alone could not.
    const Record scale3 = g.Get("_Scale", 3);
    const Record rotation3 = g.Get("_Rotation", 3);
    EXPECT_EQ(g.Get("_Rotation", 3), rotation3);  // the stored record itself

    // The parameters change after frame 3 was reloaded and before frame 4 is, so the two frames
    // must now differ.
    g.Vector("_Scale", {5, 6, 1, 1});
    g.Double("_RotationZ", 20);
    g.Reload(4);
    ExpectRecord(g.Get("_Rotation", 3), 0, 0, 10, 0);  // frame 3 holds what was current at its reload
    ExpectRecord(g.Get("_Scale", 3), 2, 2, 1, 1);
    ExpectRecord(g.Get("_Rotation", 4), 0, 0, 20, 0);
    ExpectRecord(g.Get("_Scale", 4), 5, 6, 1, 1);

    // A second reload of frame 3 writes the then current values into the same records.
    g.Reload(3);
    // The same pointer must come back first; then the values read through the old pointers below
    // are also the ones a new lookup gives. No parameter was set since frame 4, so frame 3 takes
    // over its turn of 20 and scale of (5, 6).
    EXPECT_EQ(g.Get("_Rotation", 3), rotation3);
    EXPECT_EQ(g.Get("_Scale", 3), scale3);
    ExpectRecord(rotation3, 0, 0, 20, 0);
    ExpectRecord(scale3, 5, 6, 1, 1);
}

TEST(TransformGenerators, ValuesKeyframedOverTwoSecondsAt30FpsArePerFrame) {
    // Every key driven frame by frame over 0 … 60, the parameter taking a new value each frame (as
    // the host pushes the keyframed value of the frame before each reload); afterwards each frame
    // still answers its own.
    struct Case {
        const char* key;
        // Receives the number of the current frame, and expected is called with that same number
        // later, so the input and the wanted record cannot drift apart.
        std::function<void(Generator&, double)> set;
        const char* type;
        std::function<std::array<double, 4>(double)> expected;
    };
    // The divisions by 64 and 8 keep the values exact in binary, in single precision too.
    // Neighbouring frames still differ by at least 0.5 / 64, about 0.0078, far above the tolerance
    // of 1e-6 used below.
    const std::vector<Case> cases = {
        {"1_1_5", [](Generator& g, double v) { g.Double("_RotationY", v); }, "_Rotation",
         [](double v) { return std::array<double, 4>{0, v, 0, 0}; }},
        {"1_1_6", [](Generator& g, double v) { g.Vector("_Position", {static_cast<float>(v / 64), 0.5f, 0, 0}); },
         "_Position", [](double v) { return std::array<double, 4>{v / 64, 0.5, 0, 0}; }},
        {"1_1_7", [](Generator& g, double v) { g.Double("_ScaleY", v); }, "_Scale",
         [](double v) { return std::array<double, 4>{1, v, 1, 1}; }},
        {"1_1_8", [](Generator& g, double v) { g.Double("_Scale", v / 8); }, "_Scale",
         [](double v) { return std::array<double, 4>{v / 8, v / 8, 1, 1}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Generator g(c.key, 30);
        // Runs from -7 at frame 0 through 0 at frame 14 to 23 at frame 60. Each frame has its own
        // number, and negative and zero scales are covered along the way.
        auto valueAt = [](std::int32_t n) { return 0.5 * n - 7; };
        for (std::int32_t n = 0; n <= 60; ++n) {
            c.set(g, valueAt(n));
            g.Reload(n);
            // The answers are dropped on purpose: asking for every type during playback, also
            // those that give null, must neither throw nor disturb the stored frames.
            for (const char* type : {"_Position", "_Scale", "_Rotation"}) (void)g.Get(type, n);
        }
        // Checked only after the last reload. A generator that kept just the latest frame would
        // get through the loop above but fail here.
        for (std::int32_t n = 0; n <= 60; ++n) {
            const auto e = c.expected(valueAt(n));
            ExpectRecord(g.Get(c.type, n), e[0], e[1], e[2], e[3], 1e-6);
        }
    }
}

// ---- on the landed transform-effect layer ---------------------------------------------------------

class TransformGeneratorsOnTheLayer : public SptrLayerTest {};

TEST_F(TransformGeneratorsOnTheLayer, Key116MovesTurnsAndScalesItsHostInA400x300Project) {
    const orvik::Vector2 project(400, 300);
    auto child = MakeLayer({{"1_1_6", "e1",
                             VectorJson("_Position", {0.25f, 0.1f, 0, 0}) + ", " + DoubleJson("_RotationZ", 30) + ", " +
                                 VectorJson("_Scale", {2, 3, 4, 5})}},
                           FrameParameters(project, 0.0));

    // The project, the host's "Size" and the texture all differ (400 x 300, 100 x 50, 16 x 16), so
    // the expected shift of 100 and -30 can only come from the project size.
    auto host = std::make_shared<PictureLayer>(MakeTexture(Flat(16, 16, {255, 0, 0, 255})));
    // The remaining steps need a prepared host, so a failure ends the test here.
    ASSERT_TRUE(orvik::testing_support::Await(host->Prepare("{}")));
    auto hostParameters = FrameParameters(project, 0.0);
    SetLayerValue(*hostParameters, "Size", orvik::Vector2(100, 50));
    SetLayerValue(*hostParameters, "Translate", Vector3(0, 0, 0));
    SetLayerValue(*hostParameters, "Scale", Vector3(1, 1, 1));
    SetLayerValue(*hostParameters, "Rotation", Vector3(0, 0, 0));
    host->currentFrameParameters(hostParameters);
    const MdTransform& before = host->currentLayerTransform();
    // The values are copied out before the update, because before is only a reference and may show
    // the changed transform afterwards.
    const Vector3 p0 = before.localPosition(), a0 = before.localEulerAngles(), s0 = before.localScale();

    // The child has to be attached before the transform is brought up to date on the next line;
    // otherwise the update would have no generator to ask.
    host->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{child});
    host->IncrementalUpdateCurrentLayerTransformIfNeeded();

    // x + 0.25 x 400, y - 0.1 x 300; the z angle less 30; the scale times (2, 3, 1).
    const MdTransform& t = host->currentLayerTransform();
    ExpectVector(t.localPosition(), p0 + Vector3(100, -30, 0), 1e-3f);
    ExpectVector(t.localEulerAngles(), a0 + Vector3(0, 0, -30));
    // The third component of "_Scale" was 4, but the z scale of the host must stay as it was.
    ExpectVector(t.localScale(), Vector3(s0.x * 2, s0.y * 3, s0.z));
    orvik::testing_support::Await(host->Cleanup());
}

TEST_F(TransformGeneratorsOnTheLayer, EveryKeyDrivesItsHostOnEveryFrameOfTwoSecondsAt30Fps) {
    const orvik::Vector2 project(400, 300);
    struct Case {
        const char* key;
        std::string parameters;
        Layer::TRSDelta onIdentity;  // on a host at position 0, angles 0 and scale 1
    };
    // Positions are fractions of the project with y turned over: for 1_1_7, -0.5 x 400 = -200 and
    // -(0.5 x 300) = -150, while z passes unchanged. Of the angles only z changes its sign, so 10,
    // 20, 30 become 10, 20, -30. Types that a generator answers with null leave the host as it is,
    // as 1_1_5 shows.
    const std::vector<Case> cases = {
        {"1_1_5", DoubleJson("_RotationX", 10) + ", " + DoubleJson("_RotationY", 20) + ", " + DoubleJson("_RotationZ", 30),
         {{0, 0, 0}, {10, 20, -30}, {1, 1, 1}}},
        {"1_1_6",
         VectorJson("_Position", {0.25f, 0.1f, 6, 0}) + ", " + VectorJson("_Scale", {2, 3, 4, 5}) + ", " +
             DoubleJson("_RotationZ", 30),
         {{100, -30, 6}, {0, 0, -30}, {2, 3, 1}}},
        {"1_1_7",
         DoubleJson("_PositionX", -0.5) + ", " + DoubleJson("_PositionY", 0.5) + ", " + DoubleJson("_PositionZ", 2) +
             ", " + DoubleJson("_ScaleX", 0.5) + ", " + DoubleJson("_ScaleY", 4) + ", " + DoubleJson("_ScaleZ", 3) +
             ", " + DoubleJson("_RotationX", 1) + ", " + DoubleJson("_RotationY", 2) + ", " +
             DoubleJson("_RotationZ", 3),
         {{-200, -150, 2}, {1, 2, -3}, {0.5f, 4, 1}}},
        {"1_1_8", DoubleJson("_Scale", 2.5), {{0, 0, 0}, {0, 0, 0}, {2.5f, 2.5f, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto layer = MakeLayer({{c.key, "g", c.parameters}}, FrameParameters(project, 0.0));
        for (std::int32_t n = 0; n <= 60; ++n) {
            SCOPED_TRACE(n);
            // The time of frame n in seconds, for example 1.5 for frame 45. The divisor must be a
            // floating-point number: whole-number division would put the first 30 frames all at
            // time 0.
            layer->currentFrameParameters(FrameParameters(project, n / 30.0));
            // The start is not the identity, which shows how a delta is applied: position and
            // angles are added, the scale is multiplied. For 1_1_6 the position becomes (105, -24,
            // 13), the angles (1, 1, -29) and the scale (4, 6, 2).
            const Layer::TRSDelta d = DeltaOn(*layer, {5, 6, 7}, {1, 1, 1}, {2, 2, 2});
            ExpectVector(d.position, Vector3(5, 6, 7) + c.onIdentity.position, 1e-3f);
            ExpectVector(d.rotation, Vector3(1, 1, 1) + c.onIdentity.rotation);
            ExpectVector(d.scale, Vector3(2 * c.onIdentity.scale.x, 2 * c.onIdentity.scale.y, 2 * c.onIdentity.scale.z));
        }
        // The layer reloaded the generator for each frame index 0 … 60.
        Modrel::IMdSptrEffect* generator = InstanceOf(*layer, "g");
        // Stops the test before the pointer is used below.
        ASSERT_NE(generator, nullptr);
        // Picks a type that is stored per frame: 1_1_5 keeps only the rotation, while the other
        // three keys keep a scale. The position of 1_1_8 would not do, as it is answered for
        // frames without a reload too.
        const char* kept = std::string(c.key) == "1_1_5" ? "_Rotation" : "_Scale";
        for (std::int32_t n = 0; n <= 60; ++n) EXPECT_NE(generator->GetSptr(kept, n), nullptr) << n;
        // Frame 61 is the first one past the playback. Its failure shows that the layer reloaded
        // no frame ahead and that the lookups above made no records.
        EXPECT_THROW((void)generator->GetSptr(kept, 61), std::out_of_range);
    }
}

}  // namespace
}  // namespace transform_generators_test
