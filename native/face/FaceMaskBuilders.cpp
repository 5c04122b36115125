// The further mask builders of the face model: the eye-region mask (205 points), the lip mask
// (112 points) and the earlier full-face mask (202 points). Each appends to its list of the
// feature without emptying it first (ClearAll empties them) and reads the landmarks of OrgPoints
// (and SmoothPoints for the lips) without changing them.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceMaskGeometry.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;
using namespace maskdetail;

namespace {

// Rotations by +108 and -108 degrees.
Vector2 RotatePlus108(Vector2 v) { return {-0.309017f * v.x - 0.9510565f * v.y, 0.9510565f * v.x - 0.309017f * v.y}; }
Vector2 RotateMinus108(Vector2 v) { return {-0.309017f * v.x + 0.9510565f * v.y, -0.9510565f * v.x - 0.309017f * v.y}; }

// One eye surround (34 points). outer/outerLid: the outer eye corner and the upper-lid landmark
// beside it; inner/innerLid: the inner corner and its upper-lid neighbour; lidUp/lidLow: the
// middles of the upper and lower lid; lowLid: the lower-lid landmark beside the outer corner;
// nose: the nose-side landmark the lower arcs end at; openness: the eye's open factor; d0: the
// surround's distance. outerTurn and innerTurn turn the lid directions away from the eye.
struct EyeSurround {
    Vector2 outer, outerLid, inner, innerLid, lidUp, lidLow, lowLid, nose;
    float openness, d0;
};

void AppendEyeSurround(PointList& out, const EyeSurround& e, Vector2 S, Vector2 (*outerTurn)(Vector2),
                       Vector2 (*innerTurn)(Vector2)) {
    const float d1 = e.d0 * (0.35f * e.openness + 0.65f);
    const Vector2 R1 = e.outer + outerTurn(e.outerLid - e.outer).normalized() * d1;
    const Vector2 R2 = e.inner + innerTurn(e.innerLid - e.inner).normalized() * e.d0;
    const Vector2 P = BezierAssistant::ExtensionPoint(S + e.lidLow, e.lidUp, e.d0);
    out.push_back(R2);
    ArcD(out, R1, P, R2, Vector2(), 15);
    const Vector2 P2 = BezierAssistant::ExtensionPoint(P, Mid(R1, e.outer), 1.2f * e.d0);
    out.push_back(e.nose);
    ArcD1(out, P2, S + e.lowLid, e.nose, Vector2(), 10);
    const Vector2 P3 = BezierAssistant::ExtensionPoint(out[out.size() - 2], e.outer, 3.0f * e.d0);
    ArcD(out, P3, S * 1.8f + e.lowLid, e.nose, Vector2(), 8);
}

}  // namespace

void FaceDetectedModel::CalEyepartPoint(ZRUFaceFeature& data) {
    RequireLandmarks(data.OrgPoints, "FaceDetectedModel::CalEyepartPoint", "OrgPoints");
    const PointList& F = data.ExtentionFaceMaskPoints1;
    if (F.size() < 18) {
        throw std::invalid_argument("FaceDetectedModel::CalEyepartPoint: ExtentionFaceMaskPoints1 holds " +
                                    std::to_string(F.size()) + " points, 18 needed (run CreatMaskPoint1 first)");
    }
    const PointList& L = data.OrgPoints;
    PointList O;
    O.reserve(205);

    AppendEyebrows(O, L);
    AppendEyeContours(O, L);

    const Vector2 S = (L[44] - L[43]) * 0.7f;
    const float half = Dist(L[43], L[44]) * 0.5f;
    AppendEyeSurround(O,
                      {L[52], L[53], L[55], L[54], L[72], L[73], L[57], L[78], data.EyeOpenFactor.x,
                       std::min(half, Dist(L[66], L[72]) * 0.5f)},
                      S, RotatePlus108, RotateMinus108);
    AppendEyeSurround(O,
                      {L[61], L[60], L[58], L[59], L[75], L[76], L[62], L[79], data.EyeOpenFactor.y,
                       std::min(half, Dist(L[69], L[75]) * 0.5f)},
                      S, RotateMinus108, RotatePlus108);

    for (int i : {0, 1, 2, 3, 4, 28, 29, 30, 31, 32, 43, 44}) O.push_back(L[i]);
    ArcD1(O, L[31], F[3], F[17], Vector2(), 6);
    ArcD1(O, L[0], F[14], F[17], Vector2(), 6);
    O.push_back(F[17]);

    data.ExtentionEyepartPoints.insert(data.ExtentionEyepartPoints.end(), O.begin(), O.end());
}

void FaceDetectedModel::CreatExtendMouth(ZRUFaceFeature& data) {
    RequireLandmarks(data.OrgPoints, "FaceDetectedModel::CreatExtendMouth", "OrgPoints");
    RequireLandmarks(data.SmoothPoints, "FaceDetectedModel::CreatExtendMouth", "SmoothPoints");
    const PointList& L = data.OrgPoints;
    const PointList& S = data.SmoothPoints;
    PointList O;
    O.reserve(112);

    for (int i : {7, 9, 11, 13, 16, 19, 21, 23, 25, 46}) O.push_back(S[i]);

    PointList W(L);
    for (int i = 83; i <= 104; ++i) W[i] = S[i] * 0.2f + L[i] * 0.8f;

    O.push_back(E(W[84], W[96], 0.6f, 0.39999998f));
    O.push_back(E(W[85], W[97], 0.5f, 0.5f));
    O.push_back(E(W[86], W[98], 0.4f, 0.6f));
    O.push_back(E(W[87], W[98], 0.55f, 0.45f));
    O.push_back(E(W[88], W[98], 0.4f, 0.6f));
    O.push_back(E(W[89], W[99], 0.5f, 0.5f));
    O.push_back(E(W[90], W[100], 0.6f, 0.39999998f));
    O.push_back(E(W[95], W[103], 0.4f, 0.6f));
    O.push_back(E(W[94], W[102], 0.3f, 0.7f));
    O.push_back(E(W[94], W[103], 0.4f, 0.6f));
    O.push_back(E(W[93], W[102], 0.4f, 0.6f));
    O.push_back(E(W[92], W[101], 0.4f, 0.6f));
    O.push_back(E(W[92], W[102], 0.3f, 0.7f));
    O.push_back(E(W[91], W[101], 0.4f, 0.6f));

    AppendOuterLip(O, W);
    AppendInnerLip(O, W);

    PointList& list = data.ExtentionLipPoints;
    list.insert(list.end(), O.begin(), O.end());
    // Closed lips: the upper inner-lip arcs (after their first point) take the lower inner-lip
    // points in reverse order. The indices are those of the whole list.
    const float ratio = Dist(S[98], S[102]) / Dist(S[43], S[49]);
    if (static_cast<double>(ratio) < 0.102) {
        for (size_t n = 77; n <= 93; ++n) list[n] = list[188 - n];
    }
}

void FaceDetectedModel::CreatMaskPoint(ZRUFaceFeature& feature) {
    RequireLandmarks(feature.OrgPoints, "FaceDetectedModel::CreatMaskPoint", "OrgPoints");
    PointList& list = feature.ExtentionFaceMaskPoints;
    const size_t start = list.size();
    PointList O(list);  // built aside, so that a failure leaves the list as it was
    O.reserve(start + 202);
    O.insert(O.end(), feature.OrgPoints.begin(), feature.OrgPoints.begin() + kLandmarkCount);
    // The list itself is the landmark source: its first 106 points.
    const PointList L(O.begin(), O.begin() + kLandmarkCount);

    AppendForehead(O, L);

    const Vector2 K = E(Mid(L[38], L[37]), L[46], 0.3f, 0.7f);
    O.push_back(K);
    O.push_back(E(L[65], L[46], 0.3f, 0.7f));
    O.push_back(E(L[70], L[46], 0.3f, 0.7f));
    const Vector2 A = (L[78] + L[80] + L[44]) / 3.0f;
    const Vector2 A1 = E(A, L[44], 0.3f, 0.7f);
    const Vector2 A2 = E(L[80], L[45], 0.2f, 0.8f);
    const Vector2 A3 = E(L[82], L[46], 0.2f, 0.8f);
    const Vector2 A4 = E(L[48], L[46], 0.2f, 0.8f);
    O.push_back(A);
    O.push_back(A1);
    O.push_back(A2);
    O.push_back(A3);
    O.push_back(E(L[47], L[46], 0.2f, 0.8f));
    O.push_back(A4);
    O.push_back(E(L[49], L[46], 0.2f, 0.8f));
    const Vector2 B = (L[79] + L[81] + L[44]) / 3.0f;
    const Vector2 B1 = E(B, L[44], 0.3f, 0.7f);
    const Vector2 B2 = E(L[81], L[45], 0.2f, 0.8f);
    const Vector2 B3 = E(L[83], L[46], 0.2f, 0.8f);
    const Vector2 B4 = E(L[50], L[46], 0.2f, 0.8f);
    O.push_back(B);
    O.push_back(B1);
    O.push_back(B2);
    O.push_back(B3);
    O.push_back(E(L[51], L[46], 0.2f, 0.8f));
    O.push_back(B4);

    const auto cross = BezierAssistant::GetCrossPoint;
    const Vector2 C1 = cross(A1, B1, L[33], L[10]);
    O.push_back(C1);
    O.push_back(cross(A2, B2, L[33], Mid(L[10], L[11])));
    O.push_back(cross(A3, B3, L[33], Mid(L[11], L[12])));
    O.push_back(cross(A4, B4, L[33], L[12]));
    const Vector2 C2 = cross(A1, B1, L[42], L[22]);
    O.push_back(C2);
    O.push_back(cross(A2, B2, L[42], Mid(L[21], L[22])));
    O.push_back(cross(A3, B3, L[42], Mid(L[20], L[21])));
    O.push_back(cross(A4, B4, L[42], L[20]));
    O.push_back(cross(C1, L[33], L[55], L[57]));
    O.push_back(cross(C2, L[42], L[58], L[62]));

    const float h = Dist(L[43], K);
    const float width = Dist(L[0], L[32]);
    const Vector2 up = (K - L[43]) * (0.25f * h / width);
    const Vector2 down = (L[43] - K) * (0.3f * h / width);
    O.push_back(L[52] + up * 1.5f);
    O.push_back(L[53] + up * 1.2f);
    O.push_back(L[72] + up);
    O.push_back(L[54] + up);
    O.push_back(L[55] + up);
    O.push_back(L[61] + up * 1.5f);
    O.push_back(L[60] + up * 1.2f);
    O.push_back(L[75] + up);
    O.push_back(L[59] + up);
    O.push_back(L[58] + up);
    O.push_back(L[52] + down * 2.0f);
    O.push_back(L[57] + down * 1.5f);
    O.push_back(L[73] + down * 1.5f);
    O.push_back(L[56] + down * 1.2f);
    O.push_back(L[55] + down);
    O.push_back(L[61] + down * 2.0f);
    O.push_back(L[62] + down * 1.5f);
    O.push_back(L[76] + down * 1.5f);
    O.push_back(L[63] + down * 1.2f);
    O.push_back(L[58] + down);

    AppendContourRing(O, L);

    list = std::move(O);
}

}  // namespace ZRCoreRender::Face
