#pragma once
// ETFlyingBricksEffect: what the broken brick (8_3_0) and the radial laser (8_5_0) share. The
// picture is cut into `_Row` x `_Col` bricks; every brick is one draw of one small quad mesh on the
// render session's command list, with its own model matrix and its own "_Position" (row i,
// column j) in the effect's property block, so the class shader samples the brick's own part of
// the picture. During a cycle of 1 / `_Speed` seconds the angle A runs from 0 to pi/2: each brick
// grows from size 0 to full size while it swings, with a damped oscillation of odd frequencies,
// from a scattered place onto its place in the grid (at A = pi/2 every brick is in place).
//
// The keys differ in the scatter of a brick (EnhancePositionRandom), the choice of its
// frequencies (Frequencies) and the scale factor at the end (ScaleFactor).
//
// `_Speed` 0 (no motion at all) shows the end state, the assembled picture: the cycle length
// 1 / `_Speed` would be infinite and the angle undefined.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETFlyingBricksEffect : public ETEffect {
public:
    // The place of one brick in the grid and where it has flown to, both at the brick's depth.
    struct MeshPosition {
        orvik::Vector3 originPosition;
        orvik::Vector3 destinationPosition;
    };

    // The angle, scale and swing amplitude of one frame.
    struct Motion {
        double A = 0;
        float s = 0;
        float g = 0;
    };

    // Rows and columns are held to the slider range 1 to 100: one draw per brick, and 100 x 100
    // is the most the effect is made for.
    static constexpr std::int32_t kMinGrid = 1;
    static constexpr std::int32_t kMaxGrid = 100;
    static std::int32_t HeldGridCount(std::int32_t v);

    // The schema rows "_Row" to "_Rigidity" both keys have, in their order.
    static void AddGridMotionParams(ETEffectParamList& list);
    // The two hash angles of the brick at column x, row y (single precision):
    // a = x 127.1 + y 311.7 + 35.7, b = x 269.5 + y 183.3 - 47.5.
    static std::pair<float, float> ScatterAngles(const orvik::Vector2& p);
    static double Frac(double a) { return a - std::floor(a); }
    // n, or n + 1 when n is even.
    static double MakeOdd(double n) { return std::fmod(n, 2.0) == 0.0 ? n + 1.0 : n; }

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // "_Row" or "_Col" (held to 1 to 100) that differs from the material's current value releases
    // the brick mesh and asks for a new one; then the value is stored.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void InitEffect() override;
    // Releases the mesh and asks for a new one, then the base behaviour.
    void DoClear() override;
    // Releases the mesh, then the base behaviour.
    void DoRelease() override;

    // The angle A of the cycle at `seconds` (double precision): 0 at the start of a fly-in, pi/2
    // when every brick is in place; `_Style` 0 stops at the end of the first fly-in, 1 goes back
    // and forth with a hold of interval / speed seconds between cycles; phase shifts the start by
    // phase x 2 x (interval + 1) cycle lengths. Speed 0 gives pi/2.
    static double CycleAngle(double speed, std::int32_t style, double interval, double phase, double seconds);
    // A with s = (1 - cos 2A) x scaleFactor and g = amplitude x exp(-A x rigidity).
    static Motion MotionAt(double A, double scaleFactor, double amplitude, double rigidity);

    // The brick mesh of `mesh_X` x `mesh_Y` points `innX` (rows of points from the bottom, each
    // from the left): vertices (x, y, 0), texture coordinates (j / (mesh_X - 1), i / (mesh_Y - 1))
    // for grid row i and column j, the two triangles (1, 2, 0) and (1, 3, 2); normals and bounds
    // recomputed.
    static std::shared_ptr<orvik::gpu::Mesh> Build(const std::vector<orvik::Vector2>& innX, std::int32_t mesh_X,
                                                   std::int32_t mesh_Y);

    // The scatter of the brick at column x, row y (each key its own).
    virtual orvik::Vector2 EnhancePositionRandom(const orvik::Vector2& originPosition) const = 0;
    // The swing frequencies (N, O) of a brick from its scatter (rx, ry); both odd.
    virtual std::pair<double, double> Frequencies(const orvik::Vector2& r, double frequency) const = 0;
    // The scale of a brick at A = pi/2 over 2.
    virtual double ScaleFactor() const = 0;

    // The camera for `m_outputSize`: the front view (field of view 46) and the perspective
    // projection P(46, width / height, 0.001, 10000).
    orvik::Matrix4x4 ViewMatrix() const;
    orvik::Matrix4x4 ProjMatrix() const;

    // What the last render left (for inspection).
    bool NeedInitMesh() const { return m_needInitMesh; }
    // The built brick mesh, or null.
    const orvik::gpu::Mesh* BrickMesh() const { return m_Mesh.built.get(); }
    const orvik::Vector2& OutputSize() const { return m_outputSize; }
    const std::vector<MeshPosition>& MeshPositions() const { return m_positions; }

private:
    // A mesh built by its builder at its first use.
    struct LazyMesh {
        std::function<std::shared_ptr<orvik::gpu::Mesh>()> builder;
        std::shared_ptr<orvik::gpu::Mesh> built;
        bool exists() const { return static_cast<bool>(builder); }
        const std::shared_ptr<orvik::gpu::Mesh>& Value() {
            if (!built && builder) built = builder();
            return built;
        }
    };

    void ReleaseMesh();
    LazyMesh InitMesh();

    bool m_needInitMesh = true;
    LazyMesh m_Mesh;
    orvik::Vector2 m_outputSize{0.0f, 0.0f};
    orvik::Matrix4x4 m_viewMatrix;  // zero until the first render
    orvik::Matrix4x4 m_projMatrix;
    std::vector<MeshPosition> m_positions;
};

}  // namespace ET
