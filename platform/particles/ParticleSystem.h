#pragma once
// The particle simulation: one emitter with its modules, stepped by Simulate(dt) and baked
// into a camera-facing quad mesh. Everything runs on the CPU; the mesh is uploaded when drawn.
// See platform/particles/README.md for the modules, their settings and units.
//
// Determinism: the random sequence restarts from `randomSeed` (kDefaultRandomSeed unless set)
// whenever the system starts playing from the stopped state, so the same settings and the same
// sequence of Simulate() calls give the same particles and the same baked mesh.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleValues.h"
#include "platform/resources/Image.h"

namespace orvik::gpu {
class Mesh;
class Material;
}  // namespace orvik::gpu

namespace orvik::particles {

class ParticleSceneObject;
struct Transform;

inline constexpr std::uint32_t kDefaultRandomSeed = 0x2545F491u;
// The most particles one system holds, whatever `maxParticles` asks: a step emits at most the
// room left under the smaller of the two.
inline constexpr int kMaxParticlesLimit = 1000000;

enum class SimulationSpace : std::uint8_t { Local = 0, World = 1 };

// Emitter shape kinds; the numbers are the kinds' stable ids.
enum class ShapeKind : int {
    Sphere = 0,
    Cone = 4,         // emit from the base disc
    Box = 5,          // emit from the volume
    ConeVolume = 8,   // emit from the cone's volume
    Circle = 10,
    BoxShell = 15,
    BoxEdge = 16,
    Sprite = 19,
};

// Where a sprite shape emits from: the vertices, the edges or the triangles of its mesh.
enum class MeshEmissionMode : int { Vertex = 0, Edge = 1, Triangle = 2 };

enum class RenderMode : int { Billboard = 0, Stretch = 1 };

// Orientation of the particle quads.
enum class RenderAlignment : int { View = 0, World = 1, Local = 2, Facing = 3, Velocity = 4 };

enum class StopBehavior : int { StopEmitting = 0, StopEmittingAndClear = 1 };

struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    MinMaxCurve startLifetime = 5.0f;  // seconds
    MinMaxCurve startSpeed = 5.0f;     // units per second along the shape's direction
    bool startSize3D = false;
    MinMaxCurve startSize = 1.0f;  // units (the quad's side)
    MinMaxCurve startSizeX = 1.0f, startSizeY = 1.0f, startSizeZ = 1.0f;
    bool startRotation3D = false;
    MinMaxCurve startRotation = 0.0f;  // radians about the quad's normal
    MinMaxCurve startRotationX = 0.0f, startRotationY = 0.0f, startRotationZ = 0.0f;
    MinMaxGradient startColor;
    int maxParticles = 1000;  // at most kMaxParticlesLimit take effect
    SimulationSpace simulationSpace = SimulationSpace::Local;
};

struct Burst {
    float time = 0.0f;        // seconds into the cycle
    MinMaxCurve count = 30.0f;  // particles, rounded to the nearest integer
    int cycleCount = 1;       // 0: repeats for the whole cycle
    float repeatInterval = 0.01f;  // seconds between repetitions
    float probability = 1.0f;      // chance that one repetition emits
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second, curves over the cycle (0..1)
    std::vector<Burst> bursts;
};

// A sprite to emit from: an RGBA image whose opaque pixels (alpha >= 128) make its mesh: every
// opaque pixel is a unit cell with four corner vertices, its outer edges and two triangles.
struct SpriteShape {
    int width = 0, height = 0;   // pixels
    std::vector<Color32> pixels;  // rows top-down
    Vector2 pivot = Vector2(0.5f, 0.5f);  // fraction of the size
    float pixelsPerUnit = 100.0f;

    // The whole image as a sprite (gray, gray + alpha, RGB or RGBA; no alpha is opaque).
    static std::shared_ptr<SpriteShape> FromImage(const Image& image, Vector2 pivot = Vector2(0.5f, 0.5f),
                                                  float pixelsPerUnit = 100.0f);
};

// An RGBA image whose colour may tint particles emitted over it (sprite shapes).
struct ShapeTexture {
    int width = 0, height = 0;
    std::vector<Color32> pixels;  // rows top-down

    static std::shared_ptr<ShapeTexture> FromImage(const Image& image);
};

struct ShapeModule {
    bool enabled = true;
    ShapeKind shapeType = ShapeKind::Cone;
    float radius = 1.0f;           // sphere, circle and cone base, units
    float radiusThickness = 1.0f;  // emitting fraction of the radius: 0 the surface, 1 the whole
    float angle = 25.0f;           // cone opening, degrees
    float length = 5.0f;           // cone length for ConeVolume, units
    Vector3 position;              // offset of the shape, units
    Vector3 rotation;              // Euler angles, degrees
    Vector3 scale = Vector3(1, 1, 1);  // box size and shape scale
    MeshEmissionMode meshShapeType = MeshEmissionMode::Vertex;
    bool useTextureColor = false;  // tint with `texture` at the emission point (sprite shapes)

    // Sprite and tint texture; SetSprite builds the sprite's mesh.
    void SetSprite(std::shared_ptr<const SpriteShape> sprite);
    const std::shared_ptr<const SpriteShape>& sprite() const { return sprite_; }
    std::shared_ptr<const ShapeTexture> texture;

    // The sprite mesh (in pixels, y up, origin at the bottom-left corner).
    struct SpriteMesh {
        std::vector<Vector2> vertices;                 // unique corner points
        std::vector<std::pair<Vector2, Vector2>> edges;  // outline edges
        std::vector<Vector2> triangles;                // three points per triangle
    };
    const SpriteMesh& spriteMesh() const { return spriteMesh_; }

private:
    std::shared_ptr<const SpriteShape> sprite_;
    SpriteMesh spriteMesh_;
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f, y = 0.0f, z = 0.0f;  // units per second, curves over the life (0..1)
    MinMaxCurve orbitalX = 0.0f, orbitalY = 0.0f, orbitalZ = 0.0f;  // radians per second about the origin
    MinMaxCurve radial = 0.0f;  // units per second away from the origin
    MinMaxCurve speedModifier = 1.0f;  // factor on the particle's own velocity and x/y/z
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;  // units per second
    float dampen = 0.0f;       // fraction of the speed above the limit removed per 1/30 s
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;  // multiplies the start colour, over the life (0..1)
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;  // factor on the start size, over the life (0..1)
};

struct RotationOverLifetimeModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve x = 0.0f, y = 0.0f;  // radians per second (separate axes only)
    MinMaxCurve z = 0.0f;            // radians per second about the quad's normal
};

struct NoiseModule {
    bool enabled = false;
    float frequency = 0.5f;         // lattice cells per unit
    MinMaxCurve strength = 1.0f;    // units per second of displacement, over the life
    MinMaxCurve scrollSpeed = 0.0f; // lattice cells per second the field moves along its axes
};

struct TextureSheetAnimationModule {
    bool enabled = false;
    int numTilesX = 1, numTilesY = 1;
    MinMaxCurve frameOverTime = 0.0f;  // tile index over the life (0..1 per cycle)
    MinMaxCurve startFrame = 0.0f;     // tile offset
    int cycleCount = 1;               // sheet passes over one life
};

struct ParticleRenderer {
    RenderMode renderMode = RenderMode::Billboard;
    float velocityScale = 0.0f;  // stretched length per unit of speed
    RenderAlignment alignment = RenderAlignment::View;
    float maxParticleSize = 0.5f;  // largest quad, as a fraction of the view height
    std::shared_ptr<gpu::Material> material;
};

// A uniform force acting on the particles of the systems it is attached to, in their
// simulation space: an acceleration of (directionX, directionY) units per second squared,
// evaluated over the particle's life.
struct ForceField {
    bool enabled = true;
    MinMaxCurve directionX = 0.0f;
    MinMaxCurve directionY = 0.0f;
};

// A perspective camera placed by `position` and `rotation` (it looks along its rotated +z).
struct ParticleCamera {
    Vector3 position = Vector3(0, 0, -10);
    Quaternion rotation = Quaternion::identity;
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix() const;
};

struct Particle {
    Vector3 position;   // simulation space
    Vector3 velocity;   // own velocity (start speed along the shape direction, forces)
    Vector3 animatedVelocity;  // last step's velocity-over-lifetime and noise contribution
    Vector3 rotation;   // radians (z about the quad's normal)
    Vector3 startSize = Vector3(1, 1, 1);
    Color startColor = Color(1, 1, 1, 1);
    float startLifetime = 1.0f;
    float age = 0.0f;   // seconds
    std::uint32_t randomSeed = 0;
};

class ParticleSystem {
public:
    ParticleSystem() = default;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    NoiseModule noise;
    TextureSheetAnimationModule textureSheetAnimation;
    ParticleRenderer renderer;
    std::uint32_t randomSeed = kDefaultRandomSeed;

    // Force fields acting on this system (not owned).
    void AddForceField(const ForceField* field);
    // The transform that places a world-space system's emitter (not owned; none: identity).
    void SetTransform(const Transform* transform) { transform_ = transform; }

    // Starts playing (from the stopped state: time 0, a fresh random sequence) or resumes.
    void Play();
    // Keeps the particles and the time; Simulate still advances a paused system.
    void Pause();
    // Stops emitting; with StopEmittingAndClear the particles are removed as well. The system
    // is stopped once no particle is left.
    void Stop(StopBehavior behavior = StopBehavior::StopEmittingAndClear);
    // Removes every particle; time and state are kept.
    void Clear();
    // Advances by dt seconds in one step and leaves the system paused. A stopped system starts
    // (as Play) first; restart: cleared and started from time 0 first.
    void Simulate(float dt, bool restart = false);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_; }
    // Seconds since the start of play.
    float totalTime() const { return totalTime_; }
    // Playback position within the current cycle: totalTime wrapped to [0, duration) when
    // looping, else limited to duration.
    float time() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // The particle's current size, colour, uv rectangle (u0, v0, u1, v1) of its sheet tile.
    Vector3 CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    Vector4 CurrentTile(const Particle& p) const;

    // Writes the live particles into `mesh` (cleared first): four vertices (positions, colours,
    // uvs) and two triangles per particle, oldest particle first, in the space of the emitter's
    // parent: local-space particles are rotated by `rotation` and scaled by `scale`, world-space
    // ones are taken relative to the transform's position. Quads face `camera` per the renderer.
    void Bake(gpu::Mesh& mesh, const ParticleCamera& camera, const Quaternion& rotation, const Vector3& scale) const;

private:
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    void Start();
    void Step(float dt);
    void Emit(float emitTime, float cycleNorm, float stepEnd);
    // Ages and moves one particle by dt; false when its life ended.
    bool UpdateParticle(Particle& p, float dt, float simTime) const;
    std::uint32_t NextRandom();
    float NextRandom01();
    Matrix4x4 EmitterMatrix() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float totalTime_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::uint64_t rng_ = 0;
    std::vector<Particle> particles_;
    std::vector<const ForceField*> forceFields_;
    const Transform* transform_ = nullptr;
};

}  // namespace orvik::particles
