// The further mask builders: eye region (205 points), lips (112) and the earlier full-face mask
// (202).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native_facemask/SyntheticFace.h"

namespace face_mask_builders_test {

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

// A cleared feature given the landmarks (OrgPoints and SmoothPoints), its eye openness and the
// full-face mask.
ZRUFaceFeature Prepared(FaceDetectedModel& model, const PointList& landmarks) {
    ZRUFaceFeature f;
    f.ExtentionEyepartPoints = {{1, 1}};
    f.ExtentionLipPoints = {{1, 1}};
    f.ExtentionFaceMaskPoints = {{1, 1}};
    f.ClearAll();
    f.OrgPoints = landmarks;
    f.SmoothPoints = landmarks;
    f.EyeOpenFactor = model.ComputeEyeOpenFactor(landmarks);
    model.CreatMaskPoint1(f);
    return f;
}

}  // namespace

TEST(FurtherMaskBuilders, SizesOnAClearedFeature) {
    FaceDetectedModel model;
    for (const FaceOptions& o : {FaceOptions{}, FaceOptions{.angleDegrees = 25, .eyesClosed = true},
                                 FaceOptions{.angleDegrees = -12, .mouthClosed = true, .jitter = 3}}) {
        ZRUFaceFeature f = Prepared(model, Landmarks(o));
        model.CalEyepartPoint(f);
        model.CreatExtendMouth(f);
        model.CreatMaskPoint(f);
        EXPECT_EQ(f.ExtentionEyepartPoints.size(), 205u);
        EXPECT_EQ(f.ExtentionLipPoints.size(), 112u);
        EXPECT_EQ(f.ExtentionFaceMaskPoints.size(), 202u);
        for (const PointList* list : {&f.ExtentionEyepartPoints, &f.ExtentionLipPoints, &f.ExtentionFaceMaskPoints}) {
            for (const Vector2& p : *list) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

// Hand-computed points of the symmetric face in its upright frame (SyntheticFace.h), placed by
// the face's rotation.
TEST(EyeRegionMask, HandComputedPoints) {
    FaceDetectedModel model;
    const FaceOptions o{.angleDegrees = 3};
    const PointList L = Landmarks(o);
    ZRUFaceFeature f = Prepared(model, L);
    model.CalEyepartPoint(f);
    const PointList& O = f.ExtentionEyepartPoints;
    const PointList& F = f.ExtentionFaceMaskPoints1;
    ASSERT_EQ(O.size(), 205u);
    const float tol = 0.01f;
    ExpectNear(O[0], L[33], 1e-4f);
    ExpectNear(O[25], L[42], 1e-4f);
    ExpectNear(O[50], Place({-110, 40.48f}, o), tol);  // L52 + 0.02 (L72 - L73)
    // R2 = L55 + d0 unit((L54 - L55) turned by -108 degrees), d0 = min(|L43 - L44|, |L66 - L72|) / 2
    // = 11: (-15, 10) turns to (14.14572, 11.17558), of length 18.02765.
    ExpectNear(O[114], Place({-41.368642f, 46.819066f}, o), tol);
    ExpectNear(O[148], Place({41.368642f, 46.819066f}, o), tol);  // the mirror image
    ExpectNear(O[130], L[78], 1e-4f);
    ExpectNear(O[164], L[79], 1e-4f);
    const int copies[] = {0, 1, 2, 3, 4, 28, 29, 30, 31, 32, 43, 44};
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(O[182 + k].Equals(L[copies[k]])) << k;
    // Arcs from L31 and L0 to the mask's point 17 (without their first points), then that point.
    EXPECT_TRUE(O[204].Equals(F[17]));
    EXPECT_GT(Vector2::Distance(O[194], L[31]), 1.0f);
    EXPECT_GT(Vector2::Distance(O[199], L[0]), 1.0f);
}

TEST(EyeRegionMask, NeedsTheFullFaceMaskFirst) {
    FaceDetectedModel model;
    ZRUFaceFeature f;
    f.OrgPoints = Landmarks();
    f.ExtentionFaceMaskPoints1.assign(17, Vector2(1, 1));
    try {
        model.CalEyepartPoint(f);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("ExtentionFaceMaskPoints1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("18"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(f.ExtentionEyepartPoints.empty());  // nothing appended
    f.ExtentionFaceMaskPoints1.assign(18, Vector2(1, 1));
    model.CalEyepartPoint(f);
    EXPECT_EQ(f.ExtentionEyepartPoints.size(), 205u);
}

TEST(LipMask, ClosedLipsCoincide) {
    FaceDetectedModel model;
    // Scaled so that |L43 - L49| = 1; the inner lip middles 0.1 apart (below 0.102).
    PointList L = UprightLandmarks();
    for (Vector2& p : L) p = p / 95.0f;
    L[43] = {0.01f, 0.5f};
    L[49] = {0.01f, -0.5f};
    L[102] = {0, -1.0f};
    L[98] = {0, -0.9f};
    ZRUFaceFeature f;
    f.OrgPoints = L;
    f.SmoothPoints = L;
    model.CreatExtendMouth(f);
    const PointList& O = f.ExtentionLipPoints;
    ASSERT_EQ(O.size(), 112u);
    for (int n = 77; n <= 93; ++n) EXPECT_TRUE(O[n].Equals(O[188 - n])) << n;

    // 0.2 apart: the upper arcs keep their own points.
    L[98] = {0, -0.8f};
    ZRUFaceFeature g;
    g.OrgPoints = L;
    g.SmoothPoints = L;
    model.CreatExtendMouth(g);
    EXPECT_GT(Vector2::Distance(g.ExtentionLipPoints[85], g.ExtentionLipPoints[103]), 0.05f);
}

TEST(LipMask, BlendsTheSmoothedLandmarks) {
    FaceDetectedModel model;
    const PointList L = Landmarks({.angleDegrees = 0});
    PointList S = L;
    for (Vector2& p : S) p += Vector2(10, 0);
    ZRUFaceFeature f;
    f.OrgPoints = L;
    f.SmoothPoints = S;
    model.CreatExtendMouth(f);
    const PointList& O = f.ExtentionLipPoints;
    ASSERT_EQ(O.size(), 112u);
    const int contour[] = {7, 9, 11, 13, 16, 19, 21, 23, 25, 46};
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(O[k].Equals(S[contour[k]])) << k;
    // W = 0.2 S + 0.8 L moves the lips by (2, 0): E(W85, W97, 0.5) = 2 W85 - W97 = (-50, -81) + (2, 0).
    ExpectNear(O[11], {-48, -81}, 1e-3f);
    // E(W84, W96, 0.6) with the divisor 0.39999998: ((-48, -95) - 0.6 (-40, -95)) / 0.39999998.
    ExpectNear(O[10], {-60, -95}, 1e-3f);
    // The outer lip line starts at W84.
    ExpectNear(O[24], {-48, -95}, 1e-4f);
    ExpectNear(O[76], {-40, -95}, 1e-4f);  // the inner one at W96
}

TEST(EarlierFaceMask, LandmarksThenDerivedPoints) {
    FaceDetectedModel model;
    const FaceOptions o{.angleDegrees = 3};
    const PointList L = Landmarks(o);
    ZRUFaceFeature f = Prepared(model, L);
    model.CreatMaskPoint(f);
    const PointList& O = f.ExtentionFaceMaskPoints;
    const PointList& M = f.ExtentionFaceMaskPoints1;
    ASSERT_EQ(O.size(), 202u);
    for (int i = 0; i < 106; ++i) EXPECT_TRUE(O[i].Equals(L[i])) << i;
    // Forehead top and arch as in the full-face mask; the contour ring as there too.
    for (int i = 0; i <= 16; ++i) ExpectNear(O[106 + i], M[i], 1e-3f);
    for (int i = 0; i <= 32; ++i) ExpectNear(O[169 + i], M[24 + i], 1e-3f);
    const float tol = 0.01f;
    ExpectNear(O[106], Place({0, 158.904762f}, o), tol);
    // K = E(mid(L38, L37), L46, 0.3) = ((0, 85) + 0.3 (0, 28)) / 0.7.
    ExpectNear(O[123], Place({0, 133.428571f}, o), tol);
    // A = (L78 + L80 + L44) / 3 and B its mirror image.
    ExpectNear(O[126], Place({-47.0f / 3, 53.0f / 3}, o), tol);
    ExpectNear(O[133], Place({47.0f / 3, 53.0f / 3}, o), tol);
    // up = (K - L43) 0.25 h / W with h = 91.428571 and W = 320: L52 + 1.5 up.
    ExpectNear(O[149], Place({-110, 49.795918f}, o), tol);
    // down = (L43 - K) 0.3 h / W: L55 + down.
    ExpectNear(O[163], Place({-50, 40 - 91.428571f * 0.3f * 91.428571f / 320}, o), tol);
}

TEST(EarlierFaceMask, SecondRunAppendsTheSameBlock) {
    FaceDetectedModel model;
    ZRUFaceFeature f = Prepared(model, Landmarks({.angleDegrees = 20, .jitter = 2}));
    model.CreatMaskPoint(f);
    model.CreatMaskPoint(f);
    const PointList& O = f.ExtentionFaceMaskPoints;
    ASSERT_EQ(O.size(), 404u);
    for (int i = 0; i < 202; ++i) EXPECT_TRUE(O[202 + i].Equals(O[i])) << i;
}

TEST(FurtherMaskBuilders, FewerThan106LandmarksFailBeforeAnythingChanges) {
    FaceDetectedModel model;
    ZRUFaceFeature full = Prepared(model, Landmarks());
    ZRUFaceFeature f = full;
    f.OrgPoints.resize(50);
    EXPECT_THROW(model.CalEyepartPoint(f), std::invalid_argument);
    EXPECT_THROW(model.CreatExtendMouth(f), std::invalid_argument);
    EXPECT_THROW(model.CreatMaskPoint(f), std::invalid_argument);
    EXPECT_TRUE(f.ExtentionEyepartPoints.empty());
    EXPECT_TRUE(f.ExtentionLipPoints.empty());
    EXPECT_TRUE(f.ExtentionFaceMaskPoints.empty());
    // The lips also read SmoothPoints.
    ZRUFaceFeature g = full;
    g.SmoothPoints.resize(105);
    try {
        model.CreatExtendMouth(g);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("SmoothPoints"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(g.ExtentionLipPoints.empty());
}

}  // namespace face_mask_builders_test
