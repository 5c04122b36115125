#pragma once
// FaceDetectedModel: the face model. It keeps, for up to six faces of one camera or editing frame,
// the 106 landmarks of the host's face detection, the per-face state derived from them, and the
// face-mask point lists and meshes built from them.
//
// Working space: ScreenInputSize is 960 units wide and as tall as the camera texture's aspect
// demands; landmarks are placed with the frame centre at (0, 0).
//
// Two process-wide instances exist (camera and edit); Instance() is the camera one while IsCamera
// holds. The mask meshes and vertex maps are static and stay unset until SetBaseMesh.
//
// Main thread only; nothing is locked.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/face/FaceEvent.h"
#include "native/face/ZRUFaceFeature.h"
#include "native/records/NativeRecords.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Face {

// One 3D face: its mesh and the positions written into it.
struct Face3DMeshInfos {
    std::shared_ptr<orvik::gpu::Mesh> mesh;
    std::vector<orvik::Vector3> vertices;
};

using FaceList = std::vector<std::shared_ptr<ZRUFaceFeature>>;

class FaceDetectedModel {
public:
    FaceDetectedModel();

    // ---- instances and statics ------------------------------------------------------------
    // The camera instance while IsCamera holds; otherwise the edit instance, whose pointMirror is
    // set to false on every such read.
    static FaceDetectedModel& Instance();
    static FaceDetectedModel& cameraInstance();
    static FaceDetectedModel& editInstance();
    static inline bool IsCamera = true;
    static constexpr float DefaultHeadWidth = 335.6645f;
    // Left-right partner of each landmark; its own inverse.
    static const std::array<int, 106> mirrorReflection;

    // One full-face mask mesh per face slot 0..5 (copies of the base face mesh), empty until SetBaseMesh.
    static inline std::vector<std::shared_ptr<orvik::gpu::Mesh>> AllFaceMesh;
    // Five empty slots after SetBaseMesh; a caller places meshes there before UpdataEyeMask.
    static inline std::vector<std::shared_ptr<orvik::gpu::Mesh>> EyeMesh;
    // Vertex maps: mask point i becomes vertex map[i] of the mesh.
    static inline std::vector<int> allFaceDic;
    static inline std::vector<int> eyeDic;

    // ---- state ------------------------------------------------------------------------------
    std::vector<Face3DMeshInfos> face3DMeshInfos;
    std::vector<orvik::Vector2> face3DUvs;    // 3448 texture coordinates of the 3D face topology
    std::vector<int> face3DTriangles;         // 20208 vertex indices (6736 triangles)
    std::shared_ptr<FaceList> FacesData = std::make_shared<FaceList>();
    orvik::Vector2 FullTextureSize{0.0f, 0.0f};
    orvik::Vector2 OutputSize{0.0f, 0.0f};
    orvik::Vector2 ScreenInputSize{0.0f, 0.0f};
    orvik::Vector2 ScreenOutputSize{0.0f, 0.0f};
    bool IsFront = true;
    bool IsMirror = true;
    bool pointMirror = true;
    FaceEvent<orvik::Vector2> OnTextureSizeChanged;
    FaceEvent<const std::shared_ptr<FaceList>&> OnFaceDataChanged;
    std::vector<int> newAllFace1;  // the full-face vertex map (same values as allFaceDic's table)
    bool _useLocalTestFaceData = false;
    NativeFacesDataCopy _nativeFacesData;

    // ---- point formulas ---------------------------------------------------------------------
    // (center - p1 * delta) / (1 - delta).
    orvik::Vector2 mirroPoint(orvik::Vector2 center, orvik::Vector2 p1, float delta) const;
    // Crossing of line lineP1lineP2 with line lineP3lineP4 (no guard for vertical or parallel lines).
    orvik::Vector2 CalPointToLine(orvik::Vector2 lineP1, orvik::Vector2 lineP2, orvik::Vector2 lineP3,
                                  orvik::Vector2 lineP4) const;
    // A normalised point placed in the working space: ((x - 0.5) * width, (y - 0.5) * height).
    orvik::Vector2 rotatePoint(orvik::Vector2 value) const;

    // ---- full-face mask and meshes ------------------------------------------------------------
    // Failures are found before anything changes: fewer than 106 landmarks (std::invalid_argument
    // naming the list), a point list longer than its vertex map or a map entry outside it
    // (std::invalid_argument), a face-mask slot that SetBaseMesh has not filled or an eye slot
    // without a placed mesh (std::logic_error), a face index without a record (std::out_of_range).
    //
    // Refills ExtentionFaceMaskPoints1 with the 612 points built from a working copy of OrgPoints
    // (the feature's landmarks are not changed). A nose line L43-L49 parallel to the y axis has an
    // infinite slope and leaves the forehead arch non-finite.
    void CreatMaskPoint1(ZRUFaceFeature& feature);
    // Appends the graded fan between startPoint and endPoint: its centre at the fraction
    // 1 - ratio (or tgp, not appended), then forward and backward points alternating; isLeft true
    // keeps only the forward chain, false only the backward one. An even count without options
    // appends count - 1 points, count < 4 only the centre.
    void CreatDeltaPoint(PointList& pointList, orvik::Vector2 startPoint, orvik::Vector2 endPoint, float ratio,
                         int count, std::optional<bool> isLeft = std::nullopt,
                         std::optional<orvik::Vector2> tgp = std::nullopt);
    // Openness of the two eyes, 0..1 (1 from a lid-to-width ratio of 0.28, 0 up to 0.16).
    orvik::Vector2 ComputeEyeOpenFactor(const PointList& points) const;
    // Lays 97..99 onto 103..101 + (0.001, 0.001) when |L98 - L102| / |L43 - L49| < 0.07.
    void CheckIsMouthClosed(PointList& points) const;
    // Shuts an eye whose openness is below 0.2 onto its lower lid.
    void CheckIsEyeClosed(PointList& points) const;
    // Vertex faceReflection[i] = point i, the other vertices (0, 0, 0); the mesh's triangles and
    // texture coordinates stay, its bounds are recomputed.
    void UpdateMesh(const PointList& pointList, const std::vector<int>& faceReflection, orvik::gpu::Mesh& mesh);
    void UpdateMesh(const std::vector<orvik::Vector3>& pointList, const std::vector<int>& faceReflection,
                    orvik::gpu::Mesh& mesh);
    void UpdataFaceMask(int index);   // FacesData[index]'s 612 points into AllFaceMesh[index]
    void UpdataEyeMask(int index);    // FacesData[index]'s eye-region points into EyeMesh[index]
    void UpdadteFaceMesh(int faceIndex);
    // CreatMaskPoint1(feature), then UpdataFaceMask(faceIndex); the mesh update's failures are
    // checked before the rebuild.
    void ExtendPoints(ZRUFaceFeature& feature, int faceIndex);

    // ---- further mask builders ----------------------------------------------------------------
    // Each appends to its list without emptying it (ClearAll does) and reads OrgPoints without
    // changing it; fewer than 106 landmarks fail before anything is appended.
    // Appends 205 points to ExtentionEyepartPoints; needs CreatMaskPoint1 first (at least 18 points
    // in ExtentionFaceMaskPoints1, else std::invalid_argument).
    void CalEyepartPoint(ZRUFaceFeature& data);
    // Appends 112 points to ExtentionLipPoints (also reads SmoothPoints, which needs 106 too).
    void CreatExtendMouth(ZRUFaceFeature& data);
    // Appends 202 points to ExtentionFaceMaskPoints: OrgPoints, then points derived from the
    // list's own first 106 entries.
    void CreatMaskPoint(ZRUFaceFeature& feature);

    // ---- landmark intake and lifecycle ----------------------------------------------------------
    // AllFaceMesh = six independent copies of faceMesh, EyeMesh = five empty slots, and the two maps.
    // eyeMesh is not used. Throws std::invalid_argument for a missing faceMesh.
    static void SetBaseMesh(const std::shared_ptr<orvik::gpu::Mesh>& faceMesh,
                            const std::shared_ptr<orvik::gpu::Mesh>& eyeMesh, std::vector<int> allFaceDicV,
                            std::vector<int> eyeDicV);
    // Mirror flags, FullTextureSize, OutputSize and the snapped working sizes of a camera session.
    void UpdateRenderSize(const HDCameraSessionResult& result);
    // OnTextureSizeChanged(FullTextureSize) when a listener exists.
    void NotificationRenderSizeChanged();
    // Takes in the faces of one frame (at most six) and raises OnFaceDataChanged. No faces (or no
    // camera texture size yet) gives a new empty FacesData. Before any record changes it fails with
    // std::invalid_argument for a negative face count or landmarks shorter than faces x 212 floats,
    // and with std::logic_error when SetBaseMesh has not provided the mask meshes and map.
    void DetectedFaceData(const NativeFacesDataCopy& datas);
    // The same on the engine's own copy of the native record (CopyFacesData; its failures first).
    void DetectedFaceData(const NativeFacesData& datas);
    // The 612 mask points of orgPoints as a vertex array in mesh order (newAllFace1), with the faceId
    // of record faceIndex; the model is not changed. std::out_of_range without that record,
    // std::invalid_argument for fewer than 106 landmarks.
    std::vector<orvik::Vector3> DetectedFaceDataWithEditMakeup(int faceIndex, const PointList& orgPoints);
    void ResetData();  // empties FacesData in place
    // The stored landmark-text record when _useLocalTestFaceData, else one built-in test face.
    NativeFacesDataCopy TestData() const;
    // Switches the test source; with usrLocal, parses "yaw,pitch,roll,x0,y0,..." faces separated by
    // "|" (at most three read). A malformed text throws and leaves the stored record without faces.
    void UpdateUserLocalFaceDate(bool usrLocal, const std::string& datas);

    // ---- 3D face meshes ----------------------------------------------------------------------
    // Faces in the built-in topology of 3448 vertices only: a record whose verticesCount is not
    // 3 x 3448 floats, or with a null vertex pointer among its first six faces, fails with
    // std::invalid_argument before face3DMeshInfos changes. No faces: a plain log and no change.
    void Analysis3DFaceData(const NativeFace3DInfos& datas, orvik::Vector2 orgSize);
    // One mesh of verticesCount (3448) vertices of three floats at `vertices`, placed in the working
    // space; std::invalid_argument for another count or a null pointer.
    Face3DMeshInfos Package3DMeshInfos(int verticesCount, const float* vertices, orvik::Vector2 orgSize);
    // The editor's test mesh from the text files under Application::dataPath(); nothing when the vertex
    // or triangle file is missing.
    void Test3DFaceData();
};

}  // namespace ZRCoreRender::Face
