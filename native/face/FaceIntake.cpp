// Landmark intake of the face model: native face records become ZRUFaceFeature records with their
// landmarks in the working space, their full-face masks and mask meshes; the editor's test faces.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/ExtensionMethold.h"
#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceTables.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;
using orvik::Vector3;

namespace {

constexpr int kLandmarks = 106;
constexpr int kMaxFaces = 6;
// CreatMaskPoint1 builds this many points, so the vertex map needs at least as many entries before
// a mask can go into a mesh.
constexpr std::size_t kMaskPoints = 612;

float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

// Text split at a separator; with dropEmpty, empty pieces are left out.
std::vector<std::string_view> Split(std::string_view text, char separator, bool dropEmpty) {
    // The pieces are views into text, so the caller's string must outlive them. With ',' the text
    // "a,,b" gives "a", "" and "b", or just "a" and "b" with dropEmpty; an empty text gives one
    // empty piece or none.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!dropEmpty || !piece.empty()) pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

// One face of a landmark text: "yaw,pitch,roll,x0,y0,...,x105,y105". Angles into `item`, the 212
// coordinates into points[offset ...] (0 where the text has fewer values). Throws for a face with
// fewer than three values (no angles) and for a malformed number.
void ParseFaceText(std::string_view text, int faceID, NativeFaceDataItem& item, std::vector<float>& points,
                   std::size_t offset) {
    // Empty pieces are kept so that a gap between two commas cannot shift the later coordinates
    // into the wrong places.
    const auto values = Split(text, ',', false);
    if (values.size() < 3)
        throw std::invalid_argument("FaceDetectedModel::UpdateUserLocalFaceDate: a face needs yaw, pitch and roll, got " +
                                    std::to_string(values.size()) + " values in \"" + std::string(text) + "\"");
    item.yaw = ExtensionMethold::floatValue(values[0]);
    item.pitch = ExtensionMethold::floatValue(values[1]);
    item.roll = ExtensionMethold::floatValue(values[2]);
    item.faceID = faceID;
    for (int j = 0; j < kFloatsPerFace; ++j) {
        // The three angles come first, so coordinate j sits at value j + 3: x0 is value 3 and y105
        // is value 214, which makes 215 values for a complete face.
        const std::size_t k = static_cast<std::size_t>(j) + 3;
        points[offset + static_cast<std::size_t>(j)] = k < values.size() ? ExtensionMethold::floatValue(values[k]) : 0.0f;
    }
}

// Gives access by zero-based slot to the record's six separate fields. Any slot outside 0..4 lands
// on face6, so callers must keep to 0..5.
NativeFaceDataItem& ItemSlot(NativeFacesDataCopy& record, int slot) {
    switch (slot) {
        case 0: return record.face1;
        case 1: return record.face2;
        case 2: return record.face3;
        case 3: return record.face4;
        case 4: return record.face5;
        default: return record.face6;
    }
}

}  // namespace

void FaceDetectedModel::DetectedFaceData(const NativeFacesData& datas) { DetectedFaceData(CopyFacesData(datas)); }

void FaceDetectedModel::DetectedFaceData(const NativeFacesDataCopy& datas) {
    if (datas.faceCount < 0)
        throw std::invalid_argument("FaceDetectedModel::DetectedFaceData: faceCount " + std::to_string(datas.faceCount) +
                                    " is negative");
    // This path skips the landmark and mesh checks, so an empty frame is accepted before
    // SetBaseMesh. The list is replaced, not emptied: whoever still holds the old one keeps its
    // faces.
    if (datas.faceCount == 0 || FullTextureSize.x < 1.0f) {
        FacesData = std::make_shared<FaceList>();
    } else {
        // Faces beyond the sixth are ignored: a count of 8 is handled as 6, and the checks below
        // ask for the data of six faces.
        const int faces = std::min(datas.faceCount, kMaxFaces);
        // Everything the intake needs is checked before any record changes.
        const std::size_t needed = static_cast<std::size_t>(faces) * kFloatsPerFace;
        if (datas.points.size() < needed)
            throw std::invalid_argument("FaceDetectedModel::DetectedFaceData: the landmarks hold " +
                                        std::to_string(datas.points.size()) + " floats, " + std::to_string(faces) +
                                        " faces need " + std::to_string(needed));
        // The slots that this frame will fill are the ones tested, so a null mesh in a later slot
        // does not matter here.
        if (AllFaceMesh.size() < static_cast<std::size_t>(faces) ||
            std::any_of(AllFaceMesh.begin(), AllFaceMesh.begin() + faces, [](const auto& mesh) { return !mesh; }))
            throw std::logic_error("FaceDetectedModel::DetectedFaceData: no face-mask mesh for " + std::to_string(faces) +
                                   " faces (SetBaseMesh has not run)");
        if (allFaceDic.size() < kMaskPoints)
            throw std::logic_error("FaceDetectedModel::DetectedFaceData: the full-face vertex map holds " +
                                   std::to_string(allFaceDic.size()) + " entries, the mask has " +
                                   std::to_string(kMaskPoints) + " points (SetBaseMesh has not run)");

        FaceList& list = *FacesData;
        // Surplus records go from the front: with three held and one face now, the first two are
        // dropped and the third becomes index 0. Its old contents do not matter, because the loop
        // clears and refills each record it uses.
        if (list.size() > static_cast<std::size_t>(datas.faceCount))
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - datas.faceCount));

        const Vector2 size = ScreenInputSize;
        for (int index = 0; index < faces; ++index) {
            // One push is enough, because index grows by one per pass and the earlier passes have
            // already filled the lower places.
            if (list.size() <= static_cast<std::size_t>(index)) list.push_back(std::make_shared<ZRUFaceFeature>());
            ZRUFaceFeature& feature = *list[static_cast<std::size_t>(index)];
            // Records are reused from frame to frame and several mask builders append to their
            // lists, so without this the points of earlier frames would pile up.
            feature.ClearAll();

            const float* p = datas.points.data() + static_cast<std::size_t>(index) * kFloatsPerFace;
            PointList points;
            points.reserve(kLandmarks);
            for (int k = 0; k < kLandmarks; ++k) {
                // Moves the normalised 0..1 position to a centred one in working units: with a
                // width of 960, x = 0.75 becomes 240, and the mirror step then turns it into -239.
                float x = (p[2 * k] - 0.5f) * size.x;
                if (pointMirror) x = 1.0f - x;  // about x = 0.5 units, as the host's mirror expects
                points.push_back({x, (p[2 * k + 1] - 0.5f) * size.y});
            }
            // After the flip, a landmark of the left side lies on the right, so each index takes
            // its partner's point to keep its meaning. A second list is needed because swapping in
            // place would overwrite points not yet read.
            if (pointMirror) {
                PointList mirrored;
                mirrored.reserve(kLandmarks);
                for (int k = 0; k < kLandmarks; ++k) mirrored.push_back(points[static_cast<std::size_t>(mirrorReflection[k])]);
                points = std::move(mirrored);
            }
            auto L = [&points](int i) -> Vector2& { return points[static_cast<std::size_t>(i)]; };
            if (IsCamera) {
                // Eye corrections along and across the line from L74 to L77, measured before the step.
                const Vector2 d = L(77) - L(74);
                // u runs along the line and n at right angles to it, both scaled to its length, so
                // the corrections grow with the face. For d = (100, 0), u is about (0.42, 0) and n
                // about (0, -0.42), which moves L58 by about (1.68, 0.84).
                const Vector2 u = d * 0.004207443f;
                const Vector2 n{0.004207443f * d.y, -0.004207443f * d.x};
                L(58) += u * 4.0f - n * 2.0f;
                L(59) += n * 1.5f;
                L(75) += n * 3.5f;
                L(72) += n * 2.0f;
                L(80) += n * 2.5f;
                L(61) += u * 2.0f - n * 4.0f;
                L(52) -= n * 3.0f;
                L(63) -= n * 2.0f;
                L(57) -= n;
                L(56) += u;
            }
            // Moves each of these three lip points 12% of the way towards its opposite: a gap of
            // 10 units shrinks to 8.8.
            L(103) += (L(97) - L(103)) * 0.12f;
            L(102) += (L(98) - L(102)) * 0.12f;
            L(101) += (L(99) - L(101)) * 0.12f;

            // Copy first, move second: points is empty or unspecified after the next line, so
            // neither it nor L may be used from there on.
            feature.OrgPoints = points;
            feature.SmoothPoints = std::move(points);
            feature.EyeOpenFactor = ComputeEyeOpenFactor(feature.OrgPoints);
            const NativeFaceDataItem& item = datas.item(index);
            feature.faceId = std::to_string(item.faceID);
            feature.isValid = true;
            auto state = std::make_shared<ZRUFaceState>();
            state->headPitch = item.pitch;
            state->headYaw = item.yaw;
            // A left-right flip reverses the tilt within the image plane, so a roll of 10 is
            // stored as -10 when the points were mirrored.
            state->headRoll = pointMirror ? -item.roll : item.roll;
            feature.FaceState = std::move(state);
            // Holds a plain distance in working units between the landmarks 0 and 32, not a
            // quotient.
            feature.HeadWidthRatio = Distance(feature.OrgPoints[0], feature.OrgPoints[32]);
            // The order matters: UpdataFaceMask copies the 612 points that this call has just
            // built into the mesh of the same index.
            CreatMaskPoint1(feature);
            UpdataFaceMask(index);
        }
    }
    // Listeners also hear of frames without faces. They get the model's own list, which later
    // frames with faces change in place, so a listener that needs this frame's values afterwards
    // must copy them.
    if (OnFaceDataChanged.HasListener()) OnFaceDataChanged.Invoke(FacesData);
}

std::vector<Vector3> FaceDetectedModel::DetectedFaceDataWithEditMakeup(int faceIndex, const PointList& orgPoints) {
    if (faceIndex < 0 || static_cast<std::size_t>(faceIndex) >= FacesData->size())
        throw std::out_of_range("FaceDetectedModel::DetectedFaceDataWithEditMakeup: no face record " +
                                std::to_string(faceIndex) + " (" + std::to_string(FacesData->size()) + " held)");
    if (orgPoints.size() < static_cast<std::size_t>(kLandmarks))
        throw std::invalid_argument("FaceDetectedModel::DetectedFaceDataWithEditMakeup: " +
                                    std::to_string(orgPoints.size()) + " landmarks, 106 needed");
    const ZRUFaceFeature& record = *(*FacesData)[static_cast<std::size_t>(faceIndex)];
    // The work is done on a local feature, and the stored record lends just its faceId. The given
    // landmarks are used as they are, without mirroring or eye and lip corrections, so they must
    // already be in the working space.
    ZRUFaceFeature feature;
    feature.OrgPoints = orgPoints;
    feature.SmoothPoints = orgPoints;
    feature.EyeOpenFactor = ComputeEyeOpenFactor(orgPoints);
    feature.faceId = record.faceId;
    feature.isValid = true;
    feature.HeadWidthRatio = Distance(orgPoints[0], orgPoints[32]);
    CreatMaskPoint1(feature);
    std::vector<Vector3> vertices(newAllFace1.size(), Vector3{0.0f, 0.0f, 0.0f});
    const PointList& mask = feature.ExtentionFaceMaskPoints1;
    // Mask point i goes to vertex newAllFace1[i]; if entry 5 were 20, point 5 would become vertex
    // 20. Vertices that no entry names stay at the origin, and at() throws on an index outside
    // either array.
    for (std::size_t i = 0; i < mask.size(); ++i)
        vertices.at(static_cast<std::size_t>(newAllFace1.at(i))) = {mask[i].x, mask[i].y, 0.0f};
    return vertices;
}

NativeFacesDataCopy FaceDetectedModel::TestData() const {
    if (_useLocalTestFaceData) return _nativeFacesData;
    NativeFacesDataCopy record;
    NativeFaceDataItem item{};
    item.yaw = kTestFaceValues[0];
    item.pitch = kTestFaceValues[1];
    item.roll = kTestFaceValues[2];
    // The last value of the table is the face's ID, stored there as a float like the angles.
    item.faceID = static_cast<int32_t>(kTestFaceValues[kTestFaceValues.size() - 1]);
    record.face1 = item;
    record.face2 = item;
    record.points.assign(kTestFacePoints.begin(), kTestFacePoints.end());
    record.faceCount = 1;
    return record;
}

void FaceDetectedModel::UpdateUserLocalFaceDate(bool usrLocal, const std::string& datas) {
    // The switch is set before parsing, so it stays on even when the text is rejected; TestData
    // then returns the record without faces.
    _useLocalTestFaceData = usrLocal;
    if (!usrLocal) return;
    _nativeFacesData = NativeFacesDataCopy{};
    // Parsed into a record of its own: a malformed text leaves the stored record without faces.
    NativeFacesDataCopy record;
    const std::size_t bar = datas.find('|');
    if (bar != std::string::npos && bar >= 1) {
        // Dropping empty pieces lets a trailing or doubled bar pass without adding a face. The
        // faces read get the IDs 1, 2 and 3 in text order.
        const auto pieces = Split(datas, '|', true);
        record.faceCount = static_cast<int32_t>(pieces.size());
        record.points.assign(pieces.size() * kFloatsPerFace, 0.0f);
        for (std::size_t k = 0; k < pieces.size() && k < 3; ++k)
            ParseFaceText(pieces[k], static_cast<int>(k) + 1, ItemSlot(record, static_cast<int>(k)), record.points,
                          k * kFloatsPerFace);
    } else if (datas.size() >= 11) {
        record.faceCount = 1;
        record.points.assign(kFloatsPerFace, 0.0f);
        ParseFaceText(datas, 1, record.face1, record.points, 0);
    } else {
        // A text under 11 characters with no bar after its first character is no error: the stored
        // record just stays without faces.
        return;
    }
    // Reached once every piece read has parsed, so a half-filled record is not stored.
    _nativeFacesData = std::move(record);
}

}  // namespace ZRCoreRender::Face
