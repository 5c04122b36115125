// 3D face meshes: dense native faces into meshes of the built-in topology in the working space, the
// checks of the topology, and the editor's text-file loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ZRPlainLog.h"
#include "native_face/FaceTestSupport.h"
#include "platform/runtime/Runtime.h"

namespace ZRCoreRender::Face::testing::face3d_test {
namespace {

using orvik::Vector2;
using orvik::Vector3;

// Vertices per face in the built-in topology. Native records count floats instead, three per
// vertex, so a matching record says 3 x 3448 = 10344.
constexpr int kVertices = 3448;

// One face of 3448 vertices: vertex i at (i mod 100 + offset, i / 100 + offset, i x 0.01).
std::vector<float> NativeFace(float offset) {
    // The integer division puts vertices in rows of 100: with offset 10, vertex 101 becomes (11,
    // 11, 1.01). The floats lie flat as x, y, z, x, y, z, so vertex i starts at index 3i.
    std::vector<float> v;
    for (int i = 0; i < kVertices; ++i) v.insert(v.end(), {static_cast<float>(i % 100) + offset,
                                                           static_cast<float>(i / 100) + offset, i * 0.01f});
    return v;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own model
// and no meshes left over from another.
class Face3DTest : public FaceModelTest {
protected:
    void SetUp() override {
        FaceModelTest::SetUp();
        // The expected coordinates below depend on this size: an image coordinate is turned into a
        // ratio, shifted by half and multiplied by 960 or 1280.
        model.UpdateRenderSize(CameraSession(1080, 1440, 1080, 1440));  // working space 960 x 1280
    }
    // Takes faceCount separately from the vertex arrays so that a record can announce zero faces,
    // or more faces than it has pointers for.
    NativeFace3DInfos Record(int faceCount, const std::vector<std::vector<float>>& faces) {
        NativeFace3DInfos d{};
        // Value initialization leaves unused vertex pointers null.
        d.verticesCount = 3 * kVertices;
        d.faceCount = faceCount;
        // The record has six separate pointer fields; this table of their addresses lets the loop
        // fill them by index, face 0 into vertices1 and face 5 into vertices6.
        const float** slots[] = {&d.vertices1, &d.vertices2, &d.vertices3, &d.vertices4, &d.vertices5, &d.vertices6};
        // Stores the address of the caller's floats without copying them, and stops at the sixth
        // slot however many arrays are passed.
        for (std::size_t k = 0; k < faces.size() && k < 6; ++k) *slots[k] = faces[k].data();
        return d;
    }
    FaceDetectedModel model;
};

// An announced count of zero is not an error: the earlier mesh stays the very same object and one
// log line reports the case.
TEST_F(Face3DTest, NoFacesKeepTheMeshesAndTellThePlainLog) {
    const auto face = NativeFace(0);
    model.Analysis3DFaceData(Record(1, {face}), {200, 100});
    ASSERT_EQ(model.face3DMeshInfos.size(), 1u);
    const auto mesh = model.face3DMeshInfos[0].mesh;

    std::vector<std::string> logged;
    ZRPlainLog::SetObserver([&](const std::string& text) { logged.push_back(text); });
    model.Analysis3DFaceData(Record(0, {}), {200, 100});
    // The observer captures a local by reference, so it is removed before that local dies, and
    // ahead of the ASSERT below, which can leave the test early.
    ZRPlainLog::SetObserver(nullptr);
    EXPECT_EQ(logged, std::vector<std::string>{"不存在3D人脸!"});
    ASSERT_EQ(model.face3DMeshInfos.size(), 1u);
    EXPECT_EQ(model.face3DMeshInfos[0].mesh, mesh);
}

TEST_F(Face3DTest, EachFaceBecomesAMeshOfTheBuiltInTopologyFromItsOwnVertices) {
    // Offsets that differ by 10 make a face built from another face's pointer show up as wrong
    // coordinates.
    const std::vector<std::vector<float>> faces = {NativeFace(0), NativeFace(10), NativeFace(20), NativeFace(30)};
    const Vector2 orgSize{200, 100};
    model.Analysis3DFaceData(Record(4, faces), orgSize);
    ASSERT_EQ(model.face3DMeshInfos.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const Face3DMeshInfos& info = model.face3DMeshInfos[k];
        ASSERT_NE(info.mesh, nullptr);
        ASSERT_EQ(info.vertices.size(), 3448u);
        EXPECT_EQ(info.mesh->vertices(), info.vertices);
        // Vertex 101 of face k: native (1 + 10k, 1 + 10k, 1.01).
        const float a = 1.0f + 10.0f * k;
        // For face 1, a is 11: x = (11 / 200 - 0.5) x 960 = -427.2 and y = (11 / 100 - 0.5) x 1280
        // = -499.2. Depth passes through unscaled.
        const Vector3 expected{(a / 200.0f - 0.5f) * 960.0f, (a / 100.0f - 0.5f) * 1280.0f, 1.01f};
        EXPECT_NEAR(info.vertices[101].x, expected.x, 1e-3f) << "face " << k;
        EXPECT_NEAR(info.vertices[101].y, expected.y, 1e-3f) << "face " << k;
        EXPECT_NEAR(info.vertices[101].z, expected.z, 1e-6f) << "face " << k;
        EXPECT_EQ(info.mesh->uv(), model.face3DUvs);
        const auto& triangles = info.mesh->GetTriangles();
        // 20208 indices make 6736 triangles. The built-in table holds signed ints and the mesh
        // unsigned ones, hence the cast in the comparison that follows.
        ASSERT_EQ(triangles.size(), 20208u);
        EXPECT_TRUE(std::equal(triangles.begin(), triangles.end(), model.face3DTriangles.begin(),
                               [](uint32_t t, int m) { return t == static_cast<uint32_t>(m); }));
        EXPECT_EQ(info.mesh->normals().size(), 3448u) << "normals recomputed";
        EXPECT_NE(info.mesh->bounds().size(), Vector3(0, 0, 0)) << "bounds recomputed";
    }
    // Faces share a topology but not a mesh object; otherwise the last face written would
    // overwrite the others.
    EXPECT_NE(model.face3DMeshInfos[0].mesh, model.face3DMeshInfos[1].mesh);
}

TEST_F(Face3DTest, TheImageCentreLandsAtTheOriginWithItsDepth) {
    std::vector<float> face(3 * kVertices, 0.0f);
    face[0] = 100.0f, face[1] = 50.0f, face[2] = -7.5f;   // the centre of a 200 x 100 image
    face[3] = 200.0f, face[4] = 0.0f, face[5] = 2.0f;     // its upper right corner
    // Called directly, this method takes the number of vertices, 3448, and not the float count
    // that a record carries.
    const Face3DMeshInfos info = model.Package3DMeshInfos(kVertices, face.data(), {200, 100});
    EXPECT_EQ(info.vertices[0], Vector3(0.0f, 0.0f, -7.5f));
    // x = (200 / 200 - 0.5) x 960 = 480 and y = (0 / 100 - 0.5) x 1280 = -640, so image row 0
    // lands at negative y.
    EXPECT_EQ(info.vertices[1], Vector3(480.0f, -640.0f, 2.0f));
    // Vertex 2 was left at zero, so it shows where the image origin goes. The ratios 0, 0.5 and 1
    // are exact in float, which allows comparison without a tolerance.
    EXPECT_EQ(info.vertices[2], Vector3(-480.0f, -640.0f, 0.0f));
}

TEST_F(Face3DTest, MoreThanSixFacesLeaveTheEntriesBeyondTheSixthEmpty) {
    std::vector<std::vector<float>> faces(6, NativeFace(0));
    // The list takes its length from the announced 7, while the record has pointers for six, so
    // the seventh entry exists but stays default.
    model.Analysis3DFaceData(Record(7, faces), {200, 100});
    ASSERT_EQ(model.face3DMeshInfos.size(), 7u);
    for (int k = 0; k < 6; ++k) EXPECT_NE(model.face3DMeshInfos[k].mesh, nullptr);
    EXPECT_EQ(model.face3DMeshInfos[6].mesh, nullptr);
    EXPECT_TRUE(model.face3DMeshInfos[6].vertices.empty());
}

TEST_F(Face3DTest, AFaceOutsideTheTopologyOrWithoutVerticesFailsBeforeTheMeshesChange) {
    const auto face = NativeFace(0);
    model.Analysis3DFaceData(Record(1, {face}), {200, 100});
    const auto held = model.face3DMeshInfos[0].mesh;

    struct Case {
        const char* what;
        // Counted in floats, as in the native record.
        int verticesCount;
        int faceCount;
        int nullFace;  // 1-based pointer left null, or 0
        // Text the error must contain: the offending float count, such as 3 x 3447 = 10341, or the
        // name of the null pointer field.
        const char* named;
    };
    const std::vector<float> shortFace(3 * 3447, 0.0f);
    // The second case, 10344 + 1 = 10345, is not a multiple of three, so dividing by three and
    // dropping the remainder would wrongly accept it. In the third case two faces come before the
    // null one.
    for (const Case c : {Case{"3447 vertices", 3 * 3447, 2, 0, "10341"}, Case{"a float too many", 3 * kVertices + 1, 1, 0, "10345"},
                         Case{"null third face", 3 * kVertices, 3, 3, "vertices3"}}) {
        NativeFace3DInfos d = Record(c.faceCount, {face, face, face});
        d.verticesCount = c.verticesCount;
        if (c.nullFace == 3) d.vertices3 = nullptr;
        try {
            model.Analysis3DFaceData(d, {200, 100});
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
        }
        // One entry with the same mesh means that nothing was resized or replaced before the
        // throw, even when the fault lies in a later face.
        ASSERT_EQ(model.face3DMeshInfos.size(), 1u) << c.what;
        EXPECT_EQ(model.face3DMeshInfos[0].mesh, held) << c.what;
    }
    // The packaging method rejects a wrong vertex count and a null pointer by itself, without the
    // record checks in front of it.
    EXPECT_THROW(model.Package3DMeshInfos(3447, shortFace.data(), {200, 100}), std::invalid_argument);
    EXPECT_THROW(model.Package3DMeshInfos(kVertices, nullptr, {200, 100}), std::invalid_argument);
}

// The editor loader's folder under a temporary data folder.
class Test3DFilesTest : public Face3DTest {
protected:
    void SetUp() override {
        Face3DTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("face3d-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        // The u8 literal fixes the encoding of the folder names, so the path does not depend on
        // the locale.
        folder = root / std::filesystem::path(u8"Editor/制作Mesh必备/3D网格/侧头");
        std::filesystem::create_directories(folder);
        orvik::Application::SetDataPath(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        Face3DTest::TearDown();
    }
    // Opening truncates the file, so a second Write replaces the content. The temporary stream
    // closes at the end of the statement, which puts the text on disk before the loader reads it.
    void Write(const char* name, const std::string& text) { std::ofstream(folder / name) << text; }
    static std::string Vertices(int count) {
        std::string text;
        // The last number is followed by a comma too, so the loader has to cope with a trailing
        // separator.
        for (int i = 0; i < count; ++i) text += i == 0 ? "1500,2000,5," : "0,0,1,";
        return text;
    }
    std::filesystem::path root, folder;
};

TEST_F(Test3DFilesTest, MissingFilesChangeNothing) {
    // Two placeholder entries: a load that went through would leave one, so the size shows whether
    // anything happened.
    model.face3DMeshInfos.resize(2);
    model.Test3DFaceData();  // nothing there
    Write("vertices.txt", Vertices(kVertices));
    model.Test3DFaceData();  // no triangle file
    EXPECT_EQ(model.face3DMeshInfos.size(), 2u);
}

TEST_F(Test3DFilesTest, TheFilesGiveOneMeshInTheWorkingSpace) {
    Write("vertices.txt", Vertices(kVertices));
    // Three indices and one coordinate pair are far too few for the mesh; the checks below show
    // that the built-in tables are used in their place.
    Write("triangles.txt", "0,1,2,");
    Write("uvs.txt", "0.5,0.5,");
    model.Test3DFaceData();
    ASSERT_EQ(model.face3DMeshInfos.size(), 1u);
    const Face3DMeshInfos& info = model.face3DMeshInfos[0];
    ASSERT_EQ(info.vertices.size(), 3448u);
    // ((0.5 - x / 3000) x 960, (0.5 - y / 4000) x 1280, -z).
    EXPECT_EQ(info.vertices[0], Vector3(0.0f, 0.0f, -5.0f));
    // For (0, 0, 1): (0.5 - 0) x 960 = 480, (0.5 - 0) x 1280 = 640, and z is negated. All signs
    // are opposite to the native path, where the image origin lands at (-480, -640).
    EXPECT_EQ(info.vertices[1], Vector3(480.0f, 640.0f, -1.0f));
    EXPECT_EQ(info.mesh->uv(), model.face3DUvs) << "the built-in texture coordinates, not the file's";
    EXPECT_EQ(info.mesh->GetTriangles().size(), 20208u);

    Write("vertices.txt", Vertices(kVertices - 1));
    EXPECT_THROW(model.Test3DFaceData(), std::invalid_argument);
    // The failed load must leave the mesh from the earlier good load in place.
    EXPECT_EQ(model.face3DMeshInfos[0].vertices.size(), 3448u);
    Write("vertices.txt", "1,2,oops");
    // Text that is not a number must fail, but the exception type is left open.
    EXPECT_ANY_THROW(model.Test3DFaceData());
}

}  // namespace
}  // namespace ZRCoreRender::Face::testing::face3d_test
