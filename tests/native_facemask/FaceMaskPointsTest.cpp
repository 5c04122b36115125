// The full-face mask (612 points) and its parts: point formulas, graded fans, the eye-open measure
// and the closed-mouth and closed-eye checks.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native_facemask/SyntheticFace.h"

namespace face_mask_points_test {

using orvik::Vector2;
using ZRCoreRender::Face::FaceDetectedModel;
using ZRCoreRender::Face::PointList;
using ZRCoreRender::Face::ZRUFaceFeature;
using namespace facetest;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

void ExpectPointsNear(const PointList& actual, const std::vector<Vector2>& expected, float tol = 1e-5f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectNear(actual[i], expected[i], tol);
    }
}

ZRUFaceFeature FeatureWith(const PointList& landmarks) {
    ZRUFaceFeature f;
    f.OrgPoints = landmarks;
    f.SmoothPoints = landmarks;
    return f;
}

// A face whose first eye is 100 wide (L52..L55) with the lid opening `a` (L72..L73), and whose
// second eye is 100 wide with the opening `b` (L58..L61, L75..L76); other landmarks arbitrary.
PointList EyeFace(float a, float b) {
    PointList L = Landmarks();
    L[52] = {-130, 40}; L[55] = {-30, 40}; L[72] = {-80, 40 + a / 2}; L[73] = {-80, 40 - a / 2};
    L[58] = {30, 40}; L[61] = {130, 40}; L[75] = {80, 40 + b / 2}; L[76] = {80, 40 - b / 2};
    return L;
}

}  // namespace

TEST(FacePointFormulas, MirrorCrossingAndWorkingSpace) {
    FaceDetectedModel model;
    // (center - p1 delta) / (1 - delta): with delta 0.5 the reflection of p1 through center.
    ExpectNear(model.mirroPoint({1, 1}, {3, 3}, 0.5f), {-1, -1}, 1e-6f);
    ExpectNear(model.mirroPoint({0, 0}, {1, 0}, 0.2f), {-0.25f, 0}, 1e-6f);
    ExpectNear(model.CalPointToLine({0, 0}, {2, 2}, {0, 2}, {2, 0}), {1, 1}, 1e-6f);
    model.ScreenInputSize = {960, 1280};
    ExpectNear(model.rotatePoint({0.75f, 0.25f}), {240, -320}, 1e-4f);
    ExpectNear(model.rotatePoint({0.5f, 0.5f}), {0, 0}, 0);
}

TEST(GradedFan, Cases) {
    FaceDetectedModel model;
    struct Case {
        const char* name;
        float ratio;
        int count;
        std::optional<bool> isLeft;
        std::optional<Vector2> tgp;
        std::vector<float> xs;  // expected x of the points on the segment (0,0)-(6,0)
    };
    const Case cases[] = {
        {"midpoint, then +-1/6 and +-2/6 alternating", 0.5f, 6, {}, {}, {3, 4, 2, 5, 1}},
        {"count 3: only the centre", 0.5f, 3, {}, {}, {3}},
        {"count 4: centre and one pair", 0.5f, 4, {}, {}, {3, 4.5f, 1.5f}},
        {"isLeft true: centre and forward chain", 0.5f, 6, true, {}, {3, 4, 5}},
        {"isLeft false: centre and backward chain", 0.5f, 6, false, {}, {3, 2, 1}},
        {"tgp: no centre, chains from tgp", 0.5f, 6, {}, Vector2(10, 0), {11, 9, 12, 8}},
        // Centre at 1 - ratio; step = 6 (ratio - 0.5) / 6 = -0.25 graded into each step.
        {"ratio 0.25 grades the spacing", 0.25f, 6, {}, {}, {4.5f, 5.25f, 3.25f, 5.75f, 1.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointList list{{-9, -9}};
        model.CreatDeltaPoint(list, {0, 0}, {6, 0}, c.ratio, c.count, c.isLeft, c.tgp);
        std::vector<Vector2> expected{{-9, -9}};
        for (float x : c.xs) expected.emplace_back(x, 0);
        ExpectPointsNear(list, expected);
    }
}

TEST(GradedFan, EvenCountsGiveCountMinusOnePointsStrictlyInside) {
    FaceDetectedModel model;
    for (int count : {6, 8, 10, 12, 14, 16}) {
        for (float ratio : {0.3f, 0.5f, 0.7f}) {
            PointList list;
            model.CreatDeltaPoint(list, {10, 20}, {10 + 3 * 16, 20 + 4 * 16}, ratio, count);
            ASSERT_EQ(list.size(), static_cast<size_t>(count - 1)) << count;
            for (const Vector2& p : list) {
                const float t = ((p - Vector2(10, 20)).x) / 48.0f;
                EXPECT_GT(t, 0.0f);
                EXPECT_LT(t, 1.0f);
                EXPECT_NEAR((p - Vector2(10, 20)).y, t * 64.0f, 1e-3f);  // on the line
            }
        }
    }
}

TEST(EyeOpenFactor, ThresholdsAndRamp) {
    FaceDetectedModel model;
    struct Case {
        float a, b, x, y;
    };
    const Case cases[] = {
        {28, 40, 1, 1},                        // 0.28 or more: exactly 1
        {16, 10, 0, 0},                        // 0.16 or less: 0
        {20, 24, std::sqrt(0.2f), std::sqrt(0.4f)},  // sqrt((r - 0.16) * 5)
    };
    for (const Case& c : cases) {
        const Vector2 f = model.ComputeEyeOpenFactor(EyeFace(c.a, c.b));
        EXPECT_NEAR(f.x, c.x, 1e-5f) << c.a;
        EXPECT_NEAR(f.y, c.y, 1e-5f) << c.b;
    }
    EXPECT_EQ(model.ComputeEyeOpenFactor(EyeFace(28, 40)).x, 1.0f);
    EXPECT_EQ(model.ComputeEyeOpenFactor(EyeFace(16, 40)).x, 0.0f);
}

TEST(MouthClosedCheck, LaysTheUpperInnerLipOntoTheLower) {
    FaceDetectedModel model;
    PointList L = Landmarks({.angleDegrees = 0});
    L[43] = {0, 47}; L[49] = {0, -53};  // nose height 100
    L[102] = {0, -104};
    const Vector2 nudge(0.001f, 0.001f);

    PointList open = L;
    open[98] = {0, -104 + 7.1f};  // 0.071: unchanged
    const PointList before = open;
    model.CheckIsMouthClosed(open);
    for (int i = 0; i < 106; ++i) EXPECT_TRUE(open[i].Equals(before[i])) << i;

    PointList closed = L;
    closed[98] = {0, -104 + 6.9f};  // 0.069: closed
    PointList expected = closed;
    expected[97] = closed[103] + nudge;
    expected[98] = closed[102] + nudge;
    expected[99] = closed[101] + nudge;
    model.CheckIsMouthClosed(closed);
    for (int i = 0; i < 106; ++i) EXPECT_TRUE(closed[i].Equals(expected[i])) << i;
}

TEST(EyeClosedCheck, ShutsOnlyTheClosedEye) {
    FaceDetectedModel model;
    PointList L = EyeFace(10, 40);  // first eye 0.1 (openness 0), second 0.4 (open)
    PointList expected = L;
    expected[53] = L[57] * 0.999f + L[53] * 0.001f;
    expected[72] = L[73] * 0.999f + L[72] * 0.001f;
    expected[54] = L[56] * 0.999f + L[54] * 0.001f;
    expected[74] = L[73] * 0.999f + L[74] * 0.001f;
    model.CheckIsEyeClosed(L);
    for (int i = 0; i < 106; ++i) ExpectNear(L[i], expected[i], 1e-4f);

    PointList M = EyeFace(40, 10);
    PointList expected2 = M;
    expected2[59] = M[63] * 0.999f + M[59] * 0.001f;
    expected2[75] = M[76] * 0.999f + M[75] * 0.001f;
    expected2[60] = M[62] * 0.999f + M[60] * 0.001f;
    expected2[77] = M[76] * 0.999f + M[77] * 0.001f;
    model.CheckIsEyeClosed(M);
    for (int i = 0; i < 106; ++i) ExpectNear(M[i], expected2[i], 1e-4f);
}

TEST(FullFaceMask, SizeLandmarkCopiesAndShieldedLandmarksForEveryVariant) {
    FaceDetectedModel model;
    const std::pair<const char*, FaceOptions> variants[] = {
        {"symmetric", {}},
        {"rotated", {.angleDegrees = 30, .offset = {50, -20}}},
        {"rotated the other way", {.angleDegrees = -75, .offset = {-200, 300}}},
        {"eyes closed", {.eyesClosed = true}},
        {"mouth closed", {.mouthClosed = true}},
        {"irregular", {.angleDegrees = 8, .jitter = 4}},
    };
    for (const auto& [name, options] : variants) {
        SCOPED_TRACE(name);
        const PointList L = Landmarks(options);
        ZRUFaceFeature f = FeatureWith(L);
        f.ExtentionFaceMaskPoints1 = {{1, 2}, {3, 4}};  // refilled, not appended to
        model.CreatMaskPoint1(f);
        const PointList& M = f.ExtentionFaceMaskPoints1;
        ASSERT_EQ(M.size(), 612u);
        for (int i = 0; i <= 31; ++i) EXPECT_TRUE(M[563 + i].Equals(L[i])) << i;
        for (int i = 43; i <= 51; ++i) EXPECT_TRUE(M[595 + i - 43].Equals(L[i])) << i;
        for (int i = 78; i <= 83; ++i) EXPECT_TRUE(M[604 + i - 78].Equals(L[i])) << i;
        EXPECT_TRUE(M[610].Equals(L[104]));
        EXPECT_TRUE(M[611].Equals(L[105]));
        for (int i = 0; i < 612; ++i) EXPECT_TRUE(std::isfinite(M[i].x) && std::isfinite(M[i].y)) << i;
        ASSERT_EQ(f.OrgPoints.size(), 106u);
        for (int i = 0; i < 106; ++i) EXPECT_TRUE(f.OrgPoints[i].Equals(L[i])) << i;
    }
}

// Points of the symmetric face computed by hand in its upright frame (see SyntheticFace.h), then
// placed by the same rotation: width line y = 30, nose line x = 0, so X = (0, 30).
TEST(FullFaceMask, HandComputedPointsOfTheSymmetricFace) {
    FaceDetectedModel model;
    const FaceOptions o{.angleDegrees = 3};
    ZRUFaceFeature f = FeatureWith(Landmarks(o));
    model.CreatMaskPoint1(f);
    const PointList& M = f.ExtentionFaceMaskPoints1;
    const float tol = 0.01f;
    // Q = E(mid(L43, X), L49, 0.58) = ((0, 36) + 0.58 (0, 53)) / 0.42; H = Q.y - 30 = 128.90476.
    ExpectNear(M[0], Place({0, 158.904762f}, o), tol);
    // Arch: base (x_t, 30), height H (1 - 2^(-10 t)); t = 0.02 and 0.75 from L32, 0.75 from L0.
    ExpectNear(M[1], Place({156.8f, 46.686649f}, o), tol);
    ExpectNear(M[8], Place({40, 158.192657f}, o), tol);
    ExpectNear(M[9], Place({-40, 158.192657f}, o), tol);
    // Contour ring: L_i moved 0.2 |L55 - L58| = 20 away from L46 = (0, -28).
    ExpectNear(M[24], Place({-178.802721f, 36.815986f}, o), tol);  // L0 + (-160, 58) 20 / |(-160, 58)|
    ExpectNear(M[40], Place({0, -190}, o), tol);                   // the chin L16
    // N = mid(L44, L45); lips E(L85, L97, 0.5) and E(L86, L98, 0.4).
    ExpectNear(M[110], Place({0, 7.5f}, o), tol);
    ExpectNear(M[312], Place({-50, -81}, o), tol);
    ExpectNear(M[313], Place({-25, -73.333333f}, o), tol);
    // Brows start at their outer ends; T = 0.7 L78 + 0.3 L67 and its mirror image.
    ExpectNear(M[412], Place({-130, 75}, o), tol);
    ExpectNear(M[437], Place({130, 75}, o), tol);
    ExpectNear(M[462], Place({-26.8f, 49.7f}, o), tol);
    ExpectNear(M[478], Place({26.8f, 49.7f}, o), tol);
    // Eye contours start at L52 + 0.02 (L72 - L73) and L61 + 0.02 (L75 - L76).
    ExpectNear(M[494], Place({-110, 40.48f}, o), tol);
    ExpectNear(M[526], Place({110, 40.48f}, o), tol);
    // Nose: G = mid(L45, L46), mid(L46, L82).
    ExpectNear(M[558], Place({0, -16.5f}, o), tol);
    ExpectNear(M[561], Place({-17, -31.5f}, o), tol);
}

TEST(FullFaceMask, FollowsTheFaceWhenItTurns) {
    FaceDetectedModel model;
    const FaceOptions a{.angleDegrees = 3, .jitter = 3};
    const FaceOptions b{.angleDegrees = 40, .offset = {120, -60}, .jitter = 3};
    ZRUFaceFeature fa = FeatureWith(Landmarks(a));
    ZRUFaceFeature fb = FeatureWith(Landmarks(b));
    model.CreatMaskPoint1(fa);
    model.CreatMaskPoint1(fb);
    // Every construction is geometric: the turned face's mask is the turned mask.
    for (int i = 0; i < 612; ++i) {
        const Vector2 p = fa.ExtentionFaceMaskPoints1[i];
        const float t = 37.0f * 3.14159265f / 180.0f;
        const Vector2 q(p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t));
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectNear(fb.ExtentionFaceMaskPoints1[i], q + Vector2(120, -60), 0.05f);
    }
}

TEST(FullFaceMask, ClosedMouthAndEyesShapeOnlyTheirArcs) {
    FaceDetectedModel model;
    const FaceOptions o{.eyesClosed = true, .mouthClosed = true};
    const PointList L = Landmarks(o);
    ZRUFaceFeature f = FeatureWith(L);
    model.CreatMaskPoint1(f);
    const PointList& M = f.ExtentionFaceMaskPoints1;
    const Vector2 nudge(0.001f, 0.001f);
    // The lip points before the check use the landmarks as taken in: E(L86, L98, 0.4).
    ExpectNear(M[313], (L[86] - L[98] * 0.4f) / 0.6f, 1e-3f);
    // Inner lip arcs: the second starts at the moved L98 = L102 + (0.001, 0.001).
    ExpectNear(M[376], L[96], 1e-4f);
    ExpectNear(M[385], L[102] + nudge, 1e-4f);
    ExpectNear(M[394], L[100], 1e-4f);
    // Both eyes shut: the second arc of each eye starts at the moved upper-lid middle
    // L72' = 0.999 L73 + 0.001 L72, shifted by 0.02 (L72' - L73).
    const Vector2 l72 = L[73] * 0.999f + L[72] * 0.001f;
    ExpectNear(M[502], l72 + (l72 - L[73]) * 0.02f, 1e-3f);
    const Vector2 l75 = L[76] * 0.999f + L[75] * 0.001f;
    ExpectNear(M[534], l75 + (l75 - L[76]) * 0.02f, 1e-3f);
    // The feature keeps its landmarks.
    for (int i = 0; i < 106; ++i) EXPECT_TRUE(f.OrgPoints[i].Equals(L[i])) << i;
}

TEST(FullFaceMask, FewerThan106LandmarksFailBeforeAnythingChanges) {
    FaceDetectedModel model;
    PointList L = Landmarks();
    L.resize(105);
    ZRUFaceFeature f = FeatureWith(L);
    f.ExtentionFaceMaskPoints1 = {{1, 2}};
    try {
        model.CreatMaskPoint1(f);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("OrgPoints"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("106"), std::string::npos) << e.what();
    }
    ASSERT_EQ(f.ExtentionFaceMaskPoints1.size(), 1u);
    EXPECT_TRUE(f.ExtentionFaceMaskPoints1[0].Equals({1, 2}));
    EXPECT_THROW(model.ComputeEyeOpenFactor(L), std::invalid_argument);
    EXPECT_THROW(model.CheckIsMouthClosed(L), std::invalid_argument);
    EXPECT_THROW(model.CheckIsEyeClosed(L), std::invalid_argument);
}

TEST(SyntheticFaceFixture, IsMirrorSymmetricByTheLandmarkMirrorTable) {
    const PointList L = UprightLandmarks();
    for (int i = 0; i < 106; ++i) {
        const Vector2 partner = L[FaceDetectedModel::mirrorReflection[i]];
        EXPECT_NEAR(partner.x, -L[i].x, 1e-3f) << i;
        EXPECT_NEAR(partner.y, L[i].y, 1e-3f) << i;
    }
}

}  // namespace face_mask_points_test
