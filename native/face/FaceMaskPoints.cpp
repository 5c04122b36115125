// The full-face mask of the face model: 612 points built from one face's 106 landmarks, the state
// checks applied to the builder's working landmarks (closed mouth, closed eyes), the eye-open
// measure, the graded fans, the point formulas, and the mask-mesh updates.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceMaskGeometry.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;
using orvik::Vector3;
using namespace maskdetail;

namespace {

// UpdateMesh writes point i to vertex allFaceDic[i], so changing the order or number of points in
// CreatMaskPoint1 shifts the later points onto other vertices.
constexpr size_t kFullMaskPointCount = 612;

// The mesh of a full-face mask slot; throws std::logic_error when SetBaseMesh has not placed one.
orvik::gpu::Mesh& FaceMaskSlot(int index) {
    // AllFaceMesh is static, so the slots are common to all models, while FaceAt reads the face
    // list of the model it is given.
    const auto& meshes = FaceDetectedModel::AllFaceMesh;
    if (index < 0 || static_cast<size_t>(index) >= meshes.size() || !meshes[static_cast<size_t>(index)]) {
        throw std::logic_error("FaceDetectedModel: no face-mask mesh in AllFaceMesh slot " + std::to_string(index) +
                               " (SetBaseMesh has not run)");
    }
    return *meshes[static_cast<size_t>(index)];
}

ZRUFaceFeature& FaceAt(const FaceDetectedModel& model, int index) {
    const FaceList* faces = model.FacesData.get();
    if (!faces || index < 0 || static_cast<size_t>(index) >= faces->size() || !(*faces)[static_cast<size_t>(index)]) {
        throw std::out_of_range("FaceDetectedModel: no face record at index " + std::to_string(index) + " of " +
                                std::to_string(faces ? faces->size() : 0));
    }
    return *(*faces)[static_cast<size_t>(index)];
}

// Throws std::invalid_argument when the points do not fit the vertex map (more points than map
// entries, or a map entry outside the vertex array).
template <typename Point>
void RequireFitsMap(const std::vector<Point>& pointList, const std::vector<int>& faceReflection) {
    // The map size is also the vertex count. Fewer points than entries are accepted, and the
    // surplus entries go unchecked because UpdateMesh does not read them.
    if (pointList.size() > faceReflection.size()) {
        throw std::invalid_argument("FaceDetectedModel::UpdateMesh: " + std::to_string(pointList.size()) +
                                    " points but the vertex map has " + std::to_string(faceReflection.size()) +
                                    " entries");
    }
    const int n = static_cast<int>(faceReflection.size());
    for (size_t i = 0; i < pointList.size(); ++i) {
        if (faceReflection[i] < 0 || faceReflection[i] >= n) {
            throw std::invalid_argument("FaceDetectedModel::UpdateMesh: vertex map entry " + std::to_string(i) + " = " +
                                        std::to_string(faceReflection[i]) + " lies outside 0.." + std::to_string(n - 1));
        }
    }
}

}  // namespace

// ---- point formulas ---------------------------------------------------------------------------

Vector2 FaceDetectedModel::mirroPoint(Vector2 center, Vector2 p1, float delta) const {
    // Solves center = delta * p1 + (1 - delta) * result. With center 4, p1 2 and delta 0.5 the
    // result is (4 - 1) / 0.5 = 6, the plain mirror image. A delta of 1 divides by zero.
    return (center - p1 * delta) / (1.0f - delta);
}

Vector2 FaceDetectedModel::CalPointToLine(Vector2 lineP1, Vector2 lineP2, Vector2 lineP3, Vector2 lineP4) const {
    return BezierAssistant::GetCrossPoint(lineP1, lineP2, lineP3, lineP4);
}

// Nothing is turned here: a 0..1 position becomes an offset from the screen centre. With a size of
// 1000 by 2000, (0.5, 0.5) gives (0, 0) and (1, 0) gives (500, -1000).
Vector2 FaceDetectedModel::rotatePoint(Vector2 value) const {
    return {(value.x - 0.5f) * ScreenInputSize.x, (value.y - 0.5f) * ScreenInputSize.y};
}

// ---- measures and state checks ------------------------------------------------------------------

void FaceDetectedModel::CreatDeltaPoint(PointList& pointList, Vector2 startPoint, Vector2 endPoint, float ratio,
                                        int count, std::optional<bool> isLeft, std::optional<Vector2> tgp) {
    const Vector2 D = endPoint - startPoint;
    Vector2 C;
    // A given tgp replaces the computed centre and is not added to the list.
    if (tgp) {
        C = *tgp;
    } else {
        C = startPoint + D * (1.0f - ratio);
        pointList.push_back(C);
    }
    const int a = count / 2;
    const float b = static_cast<float>(a * (a + 1) / 2);
    const Vector2 step = D * (ratio - 0.5f) / b;
    // Below 4 there are no steps, so at most the centre is emitted. Counts 0 and 1 make b zero,
    // but step is not used then.
    if (count < 4) return;
    const Vector2 unit = D / static_cast<float>(count);
    Vector2 F = C;
    Vector2 B = C;
    const int last = std::max(a, 2) - 1;
    for (int i = 1; i <= last; ++i) {
        F = F + unit + step * static_cast<float>(i);
        // With isLeft unset each step adds the point towards endPoint, then the one towards
        // startPoint; true keeps the first kind, false the second.
        if (!isLeft || *isLeft) pointList.push_back(F);
        B = B - unit + step * static_cast<float>(i);
        if (!isLeft || !*isLeft) pointList.push_back(B);
    }
}

Vector2 FaceDetectedModel::ComputeEyeOpenFactor(const PointList& points) const {
    RequireLandmarks(points, "FaceDetectedModel::ComputeEyeOpenFactor", "points");
    const PointList& L = points;
    const float ra = Dist(L[72], L[73]) / Dist(L[52], L[55]);
    const float rb = Dist(L[75], L[76]) / Dist(L[58], L[61]);
    // The input is lid opening over eye width, so face size cancels out. Up to 0.16 the result is
    // 0, at 0.2 it is sqrt(0.04 * 5), about 0.45, and from 0.28 it is 1.
    auto openness = [](float r) { return r >= 0.28f ? 1.0f : std::sqrt(std::max(r - 0.16f, 0.0f) * 5.0f); };
    return {openness(ra), openness(rb)};
}

void FaceDetectedModel::CheckIsMouthClosed(PointList& points) const {
    RequireLandmarks(points, "FaceDetectedModel::CheckIsMouthClosed", "points");
    PointList& L = points;
    const float ratio = Dist(L[98], L[102]) / Dist(L[43], L[49]);
    // The gap is measured against the nose line, so face size does not matter: with a nose line of
    // 100, a gap of 6 counts as closed and 8 does not. The corners L96 and L100 stay put; the
    // three points between them move to their opposites, 0.001 off.
    if (static_cast<double>(ratio) < 0.07) {
        const Vector2 nudge(0.001f, 0.001f);
        L[97] = L[103] + nudge;
        L[98] = L[102] + nudge;
        L[99] = L[101] + nudge;
    }
}

void FaceDetectedModel::CheckIsEyeClosed(PointList& points) const {
    RequireLandmarks(points, "FaceDetectedModel::CheckIsEyeClosed", "points");
    PointList& L = points;
    // Both factors are taken before any landmark moves, and each eye is judged alone. The limit
    // 0.2 corresponds to a lid ratio of 0.168, since sqrt(0.008 * 5) = 0.2.
    const Vector2 f = ComputeEyeOpenFactor(L);
    if (f.x < 0.2f) {
        L[53] = L[57] * 0.999f + L[53] * 0.001f;
        L[72] = L[73] * 0.999f + L[72] * 0.001f;
        L[54] = L[56] * 0.999f + L[54] * 0.001f;
        L[74] = L[73] * 0.999f + L[74] * 0.001f;
    }
    if (f.y < 0.2f) {
        L[59] = L[63] * 0.999f + L[59] * 0.001f;
        L[75] = L[76] * 0.999f + L[75] * 0.001f;
        L[60] = L[62] * 0.999f + L[60] * 0.001f;
        L[77] = L[76] * 0.999f + L[77] * 0.001f;
    }
}

// ---- full-face mask ------------------------------------------------------------------------------

void FaceDetectedModel::CreatMaskPoint1(ZRUFaceFeature& feature) {
    RequireLandmarks(feature.OrgPoints, "FaceDetectedModel::CreatMaskPoint1", "OrgPoints");
    PointList L(feature.OrgPoints);  // the working copy; the feature's landmarks stay as taken in
    PointList M;
    M.reserve(kFullMaskPointCount);

    // Forehead top (M0) and arch (M1..M16).
    AppendForehead(M, L);

    // M17..M23: between the brows, above the nose bridge.
    const Vector2 K = E(Mid(L[37], L[38]), L[46], 0.3f, 0.7f);
    // The fans read arch points, so the forehead has to be built first. M3 and M14, M5 and M12, M1
    // and M16 are pairs with equal arch factors on the L32 and L0 sides.
    const float r1 = Dist(M[3], K) / Dist(M[3], M[14]);
    CreatDeltaPoint(M, M[12], M[5], r1, 6);
    const Vector2 m22 = L[37] * r1 + L[38] * (1.0f - r1);
    M.push_back(m22);
    M.push_back(Mid(m22, L[43]));

    // Contour ring, M24..M56.
    AppendContourRing(M, L);

    // Fans from the first side of the contour towards the inner features, M57..M184.
    const float r2 = Dist(L[43], L[52]) / Dist(L[43], L[1]);
    // Fans leave out both ends, which other steps mostly supply: the landmark copies from M563 on,
    // or, for the blend of L52 and L33, the first sample of the arc around the eye.
    CreatDeltaPoint(M, M[16], L[33], r2, 6);
    CreatDeltaPoint(M, L[0], L[52] * 0.6f + L[33] * 0.4f, r2, 10);
    CreatDeltaPoint(M, L[1], L[52], r2, 10);
    const float r3 = Dist(L[44], L[52]) / Dist(L[43], L[1]);
    const Vector2 N = Mid(L[44], L[45]);
    CreatDeltaPoint(M, L[2], L[44], r3, 16);
    CreatDeltaPoint(M, L[3], N, r3, 16);
    // N ends a fan from either side but is added once, which is why this side has 128 points and
    // the other 127.
    M.push_back(N);
    CreatDeltaPoint(M, L[4], L[45], r3, 16);
    CreatDeltaPoint(M, L[5], L[80], r3, 14);
    CreatDeltaPoint(M, L[6], L[82], r3, 14);
    CreatDeltaPoint(M, L[7], L[49], r3, 16);
    CreatDeltaPoint(M, L[8], Mid(L[84], L[47]), r3, 12);
    CreatDeltaPoint(M, L[9], L[84], r3, 8);

    // The same from the second side, M185..M311.
    const float r4 = Dist(L[43], L[61]) / Dist(L[43], L[31]);
    CreatDeltaPoint(M, M[1], L[42], r4, 6);
    CreatDeltaPoint(M, L[32], L[61] * 0.6f + L[42] * 0.4f, r4, 10);
    CreatDeltaPoint(M, L[31], L[61], r4, 10);
    const float r5 = Dist(L[44], L[61]) / Dist(L[43], L[31]);
    CreatDeltaPoint(M, L[30], L[44], r5, 16);
    CreatDeltaPoint(M, L[29], N, r5, 16);
    CreatDeltaPoint(M, L[28], L[45], r5, 16);
    CreatDeltaPoint(M, L[27], L[81], r5, 14);
    CreatDeltaPoint(M, L[26], L[83], r5, 14);
    CreatDeltaPoint(M, L[25], L[49], r5, 16);
    CreatDeltaPoint(M, L[24], Mid(L[100], L[51]), r5, 12);
    CreatDeltaPoint(M, L[23], L[100], r5, 8);

    // Around the lips, M312..M323.
    M.push_back(E(L[85], L[97], 0.5f, 0.5f));
    // Each point lies beyond the first landmark as seen from the second, by w / (1 - w) of their
    // distance: 0.4 gives 0.667. The inner-lip landmarks must still be as taken in, hence the
    // place before the closed-mouth check.
    M.push_back(E(L[86], L[98], 0.4f, 0.6f));
    M.push_back(E(L[87], L[98], 0.55f, 0.45f));
    M.push_back(E(L[88], L[98], 0.4f, 0.6f));
    M.push_back(E(L[89], L[99], 0.5f, 0.5f));
    M.push_back(E(L[95], L[103], 0.4f, 0.6f));
    M.push_back(E(L[94], L[102], 0.3f, 0.7f));
    M.push_back(E(L[94], L[103], 0.4f, 0.6f));
    M.push_back(E(L[93], L[102], 0.4f, 0.6f));
    M.push_back(E(L[92], L[101], 0.4f, 0.6f));
    M.push_back(E(L[92], L[102], 0.3f, 0.7f));
    M.push_back(E(L[91], L[101], 0.4f, 0.6f));

    // Outer lip line M324..M375; inner lip line M376..M411 (after the closed-mouth check).
    AppendOuterLip(M, L);
    CheckIsMouthClosed(L);
    AppendInnerLip(M, L);

    // Eyebrows, M412..M461.
    AppendEyebrows(M, L);

    // Eye surroundings, M462..M493.
    const Vector2 S = (L[44] - L[43]) * 0.7f;
    const float s = Dist(L[43], L[44]) * 0.5f;
    {
        // The last argument shrinks when brow and lid are close, being at most half the distance
        // from L66 to L72. The lids are still as taken in, since the closed-eye check runs later.
        const Vector2 P = BezierAssistant::ExtensionPoint(S + L[73], L[72], std::min(s, Dist(L[66], L[72]) * 0.5f));
        const Vector2 T = L[78] * 0.7f + L[67] * 0.3f;
        // T is added separately because the arc's 15 samples stop at t = 14/15, short of its end;
        // together they make 16 points per eye.
        M.push_back(T);
        ArcD(M, L[52] * 0.6f + L[33] * 0.4f, P, T, Vector2(), 15);
    }
    {
        const Vector2 P = BezierAssistant::ExtensionPoint(S + L[76], L[75], std::min(s, Dist(L[69], L[75]) * 0.5f));
        const Vector2 T = L[79] * 0.7f + L[68] * 0.3f;
        M.push_back(T);
        ArcD(M, L[61] * 0.6f + L[42] * 0.4f, P, T, Vector2(), 15);
    }

    // Eye contours M494..M557 (after the closed-eye check).
    CheckIsEyeClosed(L);
    AppendEyeContours(M, L);

    // Nose, M558..M562.
    const Vector2 G = Mid(L[45], L[46]);
    M.push_back(G);
    M.push_back(Mid(G, L[80]));
    M.push_back(Mid(G, L[81]));
    M.push_back(Mid(L[46], L[82]));
    M.push_back(Mid(L[46], L[83]));

    // Landmark copies, M563..M611 (L32 is not copied).
    for (int i = 0; i <= 31; ++i) M.push_back(L[i]);
    for (int i = 43; i <= 51; ++i) M.push_back(L[i]);
    for (int i = 78; i <= 83; ++i) M.push_back(L[i]);
    M.push_back(L[104]);
    M.push_back(L[105]);

    // Every step adds a fixed number of points whatever the landmark values, so a mismatch means
    // that a count in the code changed. The feature then keeps its earlier mask, because M is
    // moved in only afterwards.
    if (M.size() != kFullMaskPointCount) {
        throw std::logic_error("FaceDetectedModel::CreatMaskPoint1: built " + std::to_string(M.size()) +
                               " points instead of 612");
    }
    feature.ExtentionFaceMaskPoints1 = std::move(M);
}

// ---- mask meshes -----------------------------------------------------------------------------------

void FaceDetectedModel::UpdateMesh(const PointList& pointList, const std::vector<int>& faceReflection,
                                   orvik::gpu::Mesh& mesh) {
    RequireFitsMap(pointList, faceReflection);
    // Vertices that no point maps to stay at Vector3(), and when two points share a map entry the
    // later one wins.
    std::vector<Vector3> vertices(faceReflection.size(), Vector3());
    for (size_t i = 0; i < pointList.size(); ++i) {
        vertices[static_cast<size_t>(faceReflection[i])] = Vector3(pointList[i].x, pointList[i].y, 0.0f);
    }
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateBounds();
}

void FaceDetectedModel::UpdateMesh(const std::vector<Vector3>& pointList, const std::vector<int>& faceReflection,
                                   orvik::gpu::Mesh& mesh) {
    RequireFitsMap(pointList, faceReflection);
    std::vector<Vector3> vertices(faceReflection.size(), Vector3());
    for (size_t i = 0; i < pointList.size(); ++i) vertices[static_cast<size_t>(faceReflection[i])] = pointList[i];
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateBounds();
}

void FaceDetectedModel::UpdataFaceMask(int index) {
    orvik::gpu::Mesh& mesh = FaceMaskSlot(index);
    // Uploads the list as it stands. A record whose mask was not built has an empty list, which
    // passes the map check and leaves all vertices at Vector3().
    UpdateMesh(FaceAt(*this, index).ExtentionFaceMaskPoints1, allFaceDic, mesh);
}

void FaceDetectedModel::UpdataEyeMask(int index) {
    if (index < 0 || static_cast<size_t>(index) >= EyeMesh.size() || !EyeMesh[static_cast<size_t>(index)]) {
        throw std::logic_error("FaceDetectedModel::UpdataEyeMask: no mesh placed in EyeMesh slot " +
                               std::to_string(index));
    }
    UpdateMesh(FaceAt(*this, index).ExtentionEyepartPoints, eyeDic, *EyeMesh[static_cast<size_t>(index)]);
}

void FaceDetectedModel::UpdadteFaceMesh(int faceIndex) { UpdataFaceMask(faceIndex); }

void FaceDetectedModel::ExtendPoints(ZRUFaceFeature& feature, int faceIndex) {
    // Every failure of the mesh update is found before the mask is rebuilt. The mask written into
    // the mesh is the one of the record at faceIndex, which is usually `feature` itself.
    FaceMaskSlot(faceIndex);
    const ZRUFaceFeature& target = FaceAt(*this, faceIndex);
    RequireLandmarks(feature.OrgPoints, "FaceDetectedModel::ExtendPoints", "OrgPoints");
    // When feature is the target, its list is about to be replaced, so the coming size of 612 is
    // tested. CreatMaskPoint1 does not touch another record, so there the present size counts.
    const size_t written = &target == &feature ? kFullMaskPointCount : target.ExtentionFaceMaskPoints1.size();
    if (written > allFaceDic.size()) {
        throw std::invalid_argument("FaceDetectedModel::ExtendPoints: " + std::to_string(written) +
                                    " mask points but allFaceDic has " + std::to_string(allFaceDic.size()) +
                                    " entries");
    }
    CreatMaskPoint1(feature);
    UpdataFaceMask(faceIndex);
}

}  // namespace ZRCoreRender::Face
