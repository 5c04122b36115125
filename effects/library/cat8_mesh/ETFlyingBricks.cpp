/*
 * Renders a picture as a grid of flying quads, one recorded draw per brick. DoBlit drives each
 * frame: it refreshes the size-dependent camera matrices and mesh, turns the frame number into one
 * angle with CycleAngle and one scale and swing with MotionAt, then places the bricks from the
 * subclass's scatter and frequencies. The mesh is lazy: a changed grid, a changed output size or
 * DoClear drops it and raises m_needInitMesh, the next DoBlit installs a builder, and the first
 * Value() call runs it. ReleaseMesh discards the builder too, so the flag is what brings the mesh
 * back.
 */
#include "effects/library/cat8_mesh/ETFlyingBricks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/math/Quaternion.h"
#include "platform/runtime/Random.h"

namespace ET {
namespace flying_bricks_detail {

using F = ETShaderFactory;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
// Passed to both the view and the projection matrix, so the two stay matched when it changes.
constexpr float kFieldOfView = 46.0f;
// The depth of a brick is drawn from this range, per brick and frame.
constexpr float kMinDepth = 0.001f;
constexpr float kMaxDepth = 0.01f;

// The key is built once, on the first call, so a frame of up to 10,000 bricks does not construct a
// string for each one.
const std::string& PositionKey() {
    static const std::string key = "_Position";
    return key;
}

}  // namespace flying_bricks_detail

using namespace flying_bricks_detail;

// Both the brick count and the brick size divide by this result, so the lower bound keeps 0 out of
// the divisors: 0 becomes 1, and 250 becomes 100.
std::int32_t ETFlyingBricksEffect::HeldGridCount(std::int32_t v) { return std::clamp(v, kMinGrid, kMaxGrid); }

void ETFlyingBricksEffect::AddGridMotionParams(ETEffectParamList& list) {
    AddParamDesc(list, "_Row", ETParamType::Int, "50", "行数", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Col", ETParamType::Int, "50", "列数", CreateSliderStyle(1, 100));
    // The slider reaches 0, which CycleAngle handles before it takes 1 / speed.
    AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Interval", ETParamType::Double, "0.0", "间隔", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amplitude", ETParamType::Double, "1.0", "振幅", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "1.0", "频率", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Rigidity", ETParamType::Double, "3.0", "衰减强度", CreateSliderStyle(0, 10));
}

// Brick (1, 2) gives 786.2 and 588.6. In the far corner of a 100 x 100 grid the first angle passes
// 43,000, where neighbouring floats lie about 0.004 apart, so evaluating this in double would
// change whatever is hashed from it.
std::pair<float, float> ETFlyingBricksEffect::ScatterAngles(const orvik::Vector2& p) {
    return {p.x * 127.1f + p.y * 311.7f + 35.7f, p.x * 269.5f + p.y * 183.3f - 47.5f};
}

void ETFlyingBricksEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == "_Col" || key == "_Row") {
        value = HeldGridCount(value);
        // Read before the base call stores the new value; afterwards the two would match and the
        // old brick size would stay. The clamp comes first, so 250 sent to a grid already at 100
        // rebuilds nothing.
        const std::int32_t current = GetMatInteger(key == "_Col" ? F::P_Col : F::P_Row);
        if (value != current) {
            ReleaseMesh();
            m_needInitMesh = true;
        }
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETFlyingBricksEffect::InitEffect() { ETEffect::InitEffect(); }

void ETFlyingBricksEffect::DoClear() {
    ReleaseMesh();
    m_needInitMesh = true;
    ETEffect::DoClear();
}

void ETFlyingBricksEffect::DoRelease() {
    ReleaseMesh();
    ETEffect::DoRelease();
}

void ETFlyingBricksEffect::ReleaseMesh() {
    // The mesh's GL objects go with its last owner; the command list holds none after its run.
    m_Mesh = LazyMesh{};
}

ETFlyingBricksEffect::LazyMesh ETFlyingBricksEffect::InitMesh() {
    LazyMesh lazy;
    // Runs at the first Value() call, so it reads the grid and m_outputSize as they are then, and
    // the captured pointer needs this effect to be alive.
    lazy.builder = [this]() {
        const std::int32_t rows = HeldGridCount(GetMatInteger(F::P_Row)), cols = HeldGridCount(GetMatInteger(F::P_Col));
        // Half a cell, in output pixels: 1920 wide with 50 columns gives 19.2. Centring the quad
        // on the origin makes the model matrix scale a brick about its own middle.
        const float hx = m_outputSize.x / static_cast<float>(cols) * 0.5f;
        const float hy = m_outputSize.y / static_cast<float>(rows) * 0.5f;
        return Build({{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}}, 2, 2);
    };
    return lazy;
}

std::shared_ptr<orvik::gpu::Mesh> ETFlyingBricksEffect::Build(const std::vector<orvik::Vector2>& innX,
                                                               std::int32_t mesh_X, std::int32_t mesh_Y) {
    // At least two points each way keeps the divisors mesh_X - 1 and mesh_Y - 1 above zero.
    // Testing that first also means no negative count reaches the size_t casts.
    if (mesh_X < 2 || mesh_Y < 2 || innX.size() != static_cast<size_t>(mesh_X) * static_cast<size_t>(mesh_Y))
        throw std::invalid_argument("ETFlyingBricksEffect::Build: " + std::to_string(innX.size()) +
                                    " points for a grid of " + std::to_string(mesh_X) + " x " + std::to_string(mesh_Y));
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Vector2> uvs;
    vertices.reserve(innX.size());
    uvs.reserve(innX.size());
    for (const orvik::Vector2& p : innX) vertices.emplace_back(p.x, p.y, 0.0f);
    for (std::int32_t i = 0; i < mesh_Y; ++i)
        for (std::int32_t j = 0; j < mesh_X; ++j)
            uvs.emplace_back(static_cast<float>(j) / static_cast<float>(mesh_X - 1),
                             static_cast<float>(i) / static_cast<float>(mesh_Y - 1));
    // Points 0 to 3 are bottom left, bottom right, top left and top right. The triangles share the
    // diagonal 1-2 and both run counterclockwise with y up.
    static constexpr std::array<std::uint32_t, 6> kTriangles = {1, 2, 0, 1, 3, 2};
    return ETRayMeshCache::MakeMesh("ETFlyingBricks", std::move(vertices), std::move(uvs),
                                    std::vector<std::uint32_t>(kTriangles.begin(), kTriangles.end()));
}

// With speed 2, interval 0.5 and phase 0, T is 0.5 s and a stroke with its hold lasts 0.75 s. At
// 0.6 s m is capped at 0.5, giving pi/2 (held); at 1.0 s k is 1 and m is 0.75, giving pi/4 on the
// way back.
double ETFlyingBricksEffect::CycleAngle(double speed, std::int32_t style, double interval, double phase,
                                        double seconds) {
    const double v = speed;
    // No motion: the bricks stay where a finished fly-in leaves them.
    if (v == 0.0) return kHalfPi;
    const double T = 1.0 / v;
    double t = seconds;
    // Freezing the time at T makes every later frame repeat the one at T.
    if (style == 0) t = std::min(T, t);
    // A phase of 1 adds a whole out-and-back period, holds included, so in style 1 it looks the
    // same as phase 0.
    const double tp = T * ((interval + 1.0) * phase * 2.0) + t;
    const double k = std::floor(tp / (T * (interval + 1.0)));
    // Subtracts the holds already passed, then caps at the end of stroke k so that the angle
    // stands still during the current hold.
    const double m = std::min(T * (k + 1.0), tp - T * (k * interval));
    // A triangle wave over 2T: it rises from 0 to T, falls back, and is scaled so that T maps to
    // pi/2.
    return v * kHalfPi * (T - std::fabs(m - T - 2.0 * T * std::floor(m / (2.0 * T))));
}

ETFlyingBricksEffect::Motion ETFlyingBricksEffect::MotionAt(double A, double scaleFactor, double amplitude,
                                                            double rigidity) {
    Motion motion;
    motion.A = A;
    // At A = pi/2 the bracket is 2, so a scale factor of 0.5 ends at size 1. At A = 0 the brick
    // has no size.
    motion.s = static_cast<float>(static_cast<float>(1.0 - std::cos(2.0 * A)) * scaleFactor);
    // The decay alone does not bring a brick home: with rigidity 3 about 0.9% of the amplitude is
    // left at pi/2. The odd frequencies in DoBlit remove the rest.
    motion.g = static_cast<float>(amplitude * static_cast<float>(std::exp(-A * rigidity)));
    return motion;
}

orvik::Matrix4x4 ETFlyingBricksEffect::ViewMatrix() const {
    return CameraMatrixCOPY::GetFrontViewMatrix(orvik::Vector3(0, 0, 0), orvik::Vector3(0, 0, 0), kFieldOfView,
                                                m_outputSize);
}

orvik::Matrix4x4 ETFlyingBricksEffect::ProjMatrix() const {
    return CameraMatrixCOPY::GetProjectionMatrix(kFieldOfView, m_outputSize.x / m_outputSize.y, 0.001f, 10000.0f);
}

ETRenderStatus ETFlyingBricksEffect::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    if (!output) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: no output texture");
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: the effect has no material (released?)");

    const std::shared_ptr<ETRenderSession> session = RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>(EffectName());
    cb->SetRenderTarget(output);
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));

    const orvik::Vector2 size(static_cast<float>(output->width()), static_cast<float>(output->height()));
    if (m_outputSize.x != size.x || m_outputSize.y != size.y) {
        // Must be set before the two matrix calls, which read it. The mesh goes as well, because
        // its corners are in pixels of the old size.
        m_outputSize = size;
        m_viewMatrix = ViewMatrix();
        m_projMatrix = ProjMatrix();
        ReleaseMesh();
        m_needInitMesh = true;
    }
    cb->SetViewProjectionMatrices(m_viewMatrix, m_projMatrix);
    if (m_needInitMesh) {
        m_Mesh = InitMesh();
        m_needInitMesh = false;
    }

    // The same clamp as in the mesh builder, so the number of bricks agrees with the size they
    // were built to.
    const std::int32_t rows = HeldGridCount(GetMatInteger(F::P_Row)), cols = HeldGridCount(GetMatInteger(F::P_Col));
    const double speed = GetMatFloat(F::P_Speed), frequency = GetMatFloat(F::P_Frequency),
                 amplitude = GetMatFloat(F::P_Amplitude), interval = GetMatFloat(F::P_Interval),
                 phase = GetMatFloat(F::P_Phase), rigidity = GetMatFloat(F::P_Rigidity);
    const std::int32_t style = GetMatInteger(F::P_Style);
    const double A = CycleAngle(speed, style, interval, phase, tpf() * static_cast<double>(nrfi));
    const Motion motion = MotionAt(A, ScaleFactor(), amplitude, rigidity);

    const std::shared_ptr<orvik::gpu::Mesh>& mesh = m_Mesh.Value();
    const float W = m_outputSize.x, H = m_outputSize.y;
    // The material holds every value of the effect; the property block, which the command list
    // copies with each draw, needs to carry only what differs between draws ("_Position"). With
    // all the parameters in it, copying it was most of the cost of a 10,000-brick frame.
    if (const PropertyBlockPtr& block = GetPropertyBlock()) block->Clear();
    m_positions.clear();
    m_positions.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    // The bricks' depths: one draw in [0.001, 0.01) per brick from a sequence seeded by the frame,
    // so that a frame draws the same picture whatever was rendered before it (drawn from the
    // process-wide sequence, the depths of a frame depended on every brick drawn earlier in the
    // process, and a frame rendered alone came out other than the same frame of a full render).
    orvik::Random depths(static_cast<std::int32_t>(nrfi));
    for (std::int32_t i = 0; i < rows; ++i) {
        for (std::int32_t j = 0; j < cols; ++j) {
            // Row first here, but column first in the scatter call below. It has to precede
            // DrawMesh, which copies the block as it stands.
            SetupVector4Value(PositionKey(), F::P_Position,
                              orvik::Vector4(static_cast<float>(i), static_cast<float>(j), 0, 0));
            const orvik::Vector2 r = EnhancePositionRandom(orvik::Vector2(static_cast<float>(j), static_cast<float>(i)));
            // Centre of the cell, measured from the picture's centre: 4 columns over a width of
            // 800 put column 0 at -300 and column 3 at 300.
            const orvik::Vector2 origin(((static_cast<float>(j) + 0.5f) / static_cast<float>(cols) - 0.5f) * W,
                                        ((static_cast<float>(i) + 0.5f) / static_cast<float>(rows) - 0.5f) * H);
            const auto [N, O] = Frequencies(r, frequency);
            // At A = pi/2 an odd N makes the last cosine zero, up to rounding, so the brick lands
            // on its origin. An even N such as 2 would give -1 and leave it off by the remaining
            // swing.
            const float dx = W * static_cast<float>(std::sin(kTwoPi * r.x)) * motion.g *
                             static_cast<float>(std::cos(A * N));
            const float dy = H * static_cast<float>(std::cos(kTwoPi * r.y)) * motion.g *
                             static_cast<float>(std::cos(A * O));
            const orvik::Vector2 destination(origin.x + dx, origin.y + dy);
            // Exactly one draw per brick in row order; an extra or skipped draw would shift the
            // depths of all later bricks in the frame.
            const float z = depths.Range(kMinDepth, kMaxDepth);
            // Filled row by row, so brick (i, j) is at index i * cols + j.
            m_positions.push_back({orvik::Vector3(origin.x, origin.y, z), orvik::Vector3(destination.x, destination.y, z)});
            const orvik::Matrix4x4 model =
                orvik::Matrix4x4::TRS(orvik::Vector3(destination.x, destination.y, z), orvik::Quaternion::identity,
                                      orvik::Vector3(motion.s, motion.s, 1.0f));
            cb->DrawMesh(mesh, model, material, 0, 0, GetPropertyBlock().get());
        }
    }
    // A list borrowed from the session is run here too, just like one created above.
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
