#pragma once
// The emitter wrapper: one per particle layer. It owns an instance of the particle template
// ("particle_system": the simulation with its renderer, a force field and a camera), turns the
// layer's parameter keys into module settings, reaches any time by stepping the simulation from
// the start one frame at a time (re-applying the keyframed keys before every step) and bakes the
// live particles into one reused mesh as seen from its particle camera. It also answers the
// layer's geometric questions: the SPTR matrix of the baked mesh, the matrix of a sprite
// emitter's base image and the data of the emitter-shape guides.
//
// ZRIParticleWrapper is the interface the layer drives; ZRParticleWrapperBase fails every
// operation with ZRParticleNotImplementedError; ZRParticleWrapperWithoutCache is the wrapper in
// use. Its failures carry the prefix "[ZRParticleWrapper] ".
//
// The implementation is split over five files:
//   ZRParticleWrapperBase.cpp      the not-implemented base
//   ZRParticleWrapper.cpp          construction, set-up of the environment, seeking, bake,
//                                  reset and clean-up
//   ZRParticleWrapper_Setup.cpp    key lists, regrouping and the module set-up of the constant
//                                  keys (and the once-read keyframed keys), sprite/style images
//   ZRParticleWrapper_General.cpp  the keyframed keys applied per simulation step, RandomHue
//   ZRParticleWrapper_Shape.cpp    SPTR and shape matrices, shape-guide data
//
// Main thread only.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "particles/ZRParticleShapeTypes.h"
#include "particles/ZRParticleValue.h"
#include "particles/ZRParticleValueParameters.h"
#include "particles/ZRParticleValueTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleScene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleValues.h"
#include "platform/tasks/Task.h"

namespace orvik::gpu {
class Mesh;
class Material;
class Texture2D;
}  // namespace orvik::gpu

// What a particle layer hands to its emitter wrapper (set-up and per-frame reload).
struct ZRParticleInfo {
    float fov = 0.0f;               // vertical field of view, degrees
    orvik::Vector3 cameraPosition;
    orvik::Vector3 cameraRotation;  // Euler angles, degrees
    orvik::Vector2 projectSize;     // pixels
    float near = 0.0f;              // clip planes; 1 or less keeps the camera's plane
    float far = 0.0f;
    float fps = 30.0f;              // step rate of the simulation
    float duration = 0.0f;          // seconds
    bool enableTrails = false;
    ZRParticleLayerBlendMode blendMode = ZRParticleLayerBlendMode::Normal;
    bool enable3D = false;
    float realStart = 0.0f;         // zero or negative: added to the time when keyframes are read
    std::string layerGuid;          // the particle layer, named by the refusals of its values
    std::map<std::string, std::shared_ptr<ZRIParticleParamter>> parameters;
    orvik::Matrix4x4 curLocalToWorldMatrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 prevLocalToWorldMatrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 nextLocalToWorldMatrix = orvik::Matrix4x4::identity;
};

class ZRIParticleWrapper {
public:
    virtual ~ZRIParticleWrapper() = default;

    virtual orvik::Task<ZRIParticleShapeData*> GetShapeLine(ZRIShapeHelper& helper, ZRShapeHelperInput request) = 0;
    virtual orvik::Task<void> SetupParticles(ZRParticleInfo info) = 0;
    virtual void ReloadParticleInfo(const ZRParticleInfo& info) = 0;
    virtual void SetupLocalToWorldMatrix(const orvik::Matrix4x4& current, const orvik::Matrix4x4& previous,
                                         const orvik::Matrix4x4& next) = 0;
    virtual orvik::Task<void> CleanUp() = 0;
    virtual orvik::Task<void> Reset() = 0;
    virtual orvik::Matrix4x4 GetViewMatrix() = 0;
    virtual orvik::Matrix4x4 GetProjectMatrix() = 0;
    virtual std::shared_ptr<orvik::gpu::Mesh> GetMesh(float renderTime) = 0;
    virtual std::shared_ptr<orvik::gpu::Mesh> Goto(float time) = 0;
    virtual orvik::Task<void> ClearCache() = 0;
    virtual std::pair<std::shared_ptr<orvik::gpu::Mesh>, std::shared_ptr<orvik::gpu::Mesh>> GetMeshWithTrails(
        float renderTime) = 0;
    virtual std::shared_ptr<orvik::gpu::Material> GetParticleMaterial() = 0;
    virtual std::shared_ptr<orvik::gpu::Material> GetParticleTrailsMaterial() = 0;
    virtual bool HasMesh() = 0;
    virtual orvik::Matrix4x4 GetSptrMatrix(float renderTime) = 0;
    virtual orvik::Matrix4x4 GetShapeMatrix(float time) = 0;
    virtual std::shared_ptr<orvik::gpu::Texture2D> GetSpriteTexture() = 0;
    virtual bool IsGeneralCurve(const std::string& key) = 0;
    virtual bool IsParticleCurve(const std::string& key) = 0;
};

// Every operation fails with ZRParticleNotImplementedError (empty message).
class ZRParticleWrapperBase : public ZRIParticleWrapper {
public:
    orvik::Task<ZRIParticleShapeData*> GetShapeLine(ZRIShapeHelper& helper, ZRShapeHelperInput request) override;
    orvik::Task<void> SetupParticles(ZRParticleInfo info) override;
    void ReloadParticleInfo(const ZRParticleInfo& info) override;
    void SetupLocalToWorldMatrix(const orvik::Matrix4x4& current, const orvik::Matrix4x4& previous,
                                 const orvik::Matrix4x4& next) override;
    orvik::Task<void> CleanUp() override;
    orvik::Task<void> Reset() override;
    orvik::Matrix4x4 GetViewMatrix() override;
    orvik::Matrix4x4 GetProjectMatrix() override;
    std::shared_ptr<orvik::gpu::Mesh> GetMesh(float renderTime) override;
    std::shared_ptr<orvik::gpu::Mesh> Goto(float time) override;
    orvik::Task<void> ClearCache() override;
    std::pair<std::shared_ptr<orvik::gpu::Mesh>, std::shared_ptr<orvik::gpu::Mesh>> GetMeshWithTrails(
        float renderTime) override;
    std::shared_ptr<orvik::gpu::Material> GetParticleMaterial() override;
    std::shared_ptr<orvik::gpu::Material> GetParticleTrailsMaterial() override;
    bool HasMesh() override;
    orvik::Matrix4x4 GetSptrMatrix(float renderTime) override;
    orvik::Matrix4x4 GetShapeMatrix(float time) override;
    std::shared_ptr<orvik::gpu::Texture2D> GetSpriteTexture() override;
    bool IsGeneralCurve(const std::string& key) override;
    bool IsParticleCurve(const std::string& key) override;
};

class ZRParticleWrapperWithoutCache : public ZRParticleWrapperBase {
public:
    using TextureRef = std::shared_ptr<orvik::gpu::Texture2D>;
    // Constant set: particle keys and their JSON value text.
    using ParticleSet = std::map<std::string, std::shared_ptr<ZRIParticleCurveParameter>>;
    // Keyframed set: general keys read as a value of their type at a time.
    using GeneralSet = std::map<std::string, std::shared_ptr<ZRIGeneralCurveParameter>>;

    // The emitter shape of one stepped frame (what the keyframed shape keys gave it).
    struct ShapeRecord {
        orvik::Vector3 position;
        orvik::Vector3 rotation;  // degrees
        orvik::Vector3 scale = orvik::Vector3(1, 1, 1);
        float angle = 0.0f;       // degrees
        float radius = 1.0f;
        float thickness = 1.0f;
    };

    // Layer TRS: position, Euler angles in degrees (each in 0..360), scale x defaultParticleScale.
    struct SptrTRS {
        orvik::Vector3 position;
        orvik::Vector3 rotation;
        orvik::Vector3 scale;
    };

    static constexpr float DEG2RAD = 0.017453292f;
    static constexpr float GRAVITY_BASE = 0.032f;  // one unit of "PARTICLE_FORCE_GRAVITY"
    static constexpr float SHAPE_PIXEL_UNIT = 100.0f;  // pixels of a sprite image per unit
    static constexpr const char* kErrorPrefix = "[ZRParticleWrapper] ";
    // text after the failure prefix
    static std::string Prefixed(std::string_view text) { return std::string(kErrorPrefix).append(text); }
    // The failure prefix naming the layer being set up: "[ZRParticleWrapper] particle layer 'g': ".
    std::string LayerPrefix() const;
    static constexpr const char* kLogPrefix = "[ParticleLayer][Wrapper] ";

    // Key lists of the process, filled once by SetupNames (declaration order of the key table).
    static inline std::vector<std::string> generalKeys;
    static inline std::vector<std::string> particleKeys;

    ZRParticleWrapperWithoutCache();
    ~ZRParticleWrapperWithoutCache() override;
    ZRParticleWrapperWithoutCache(const ZRParticleWrapperWithoutCache&) = delete;
    ZRParticleWrapperWithoutCache& operator=(const ZRParticleWrapperWithoutCache&) = delete;

    // ---- the interface (ZRParticleWrapper.cpp unless noted) ----
    orvik::Task<ZRIParticleShapeData*> GetShapeLine(ZRIShapeHelper& helper,
                                                    ZRShapeHelperInput request) override;  // _Shape.cpp
    orvik::Task<void> SetupParticles(ZRParticleInfo info) override;
    void ReloadParticleInfo(const ZRParticleInfo& info) override;
    orvik::Task<void> CleanUp() override;
    orvik::Task<void> Reset() override;
    std::shared_ptr<orvik::gpu::Mesh> Goto(float time) override;
    orvik::Task<void> ClearCache() override;
    std::shared_ptr<orvik::gpu::Material> GetParticleMaterial() override;
    orvik::Matrix4x4 GetSptrMatrix(float renderTime) override;   // _Shape.cpp
    orvik::Matrix4x4 GetShapeMatrix(float time) override;        // _Shape.cpp
    std::shared_ptr<orvik::gpu::Texture2D> GetSpriteTexture() override;
    bool IsGeneralCurve(const std::string& key) override;

    // Frame index of a time: round-half-to-even(float(time x fps)).
    static int TimeToIndex(double time, double fps);

    // Layer TRS of a local-to-world matrix; the form without argument uses curLocalToWorldMatrix.
    SptrTRS GetSptrTRS(const orvik::Matrix4x4& matrix) const;
    SptrTRS GetSptrTRS() const;

    // ---- environment (ZRParticleWrapper.cpp) ----
    void SetupParticleEnvironment(const ZRParticleInfo& info);
    void SetupModules(const orvik::Vector2& projectSize);
    void InitMaterial();
    void DestroyMaterial();
    void SetupCamera(const ZRParticleInfo& info);
    // Seeks the simulation to frame index `requestIdx`, applying `set` before every step.
    void GotoFrameIndex(int requestIdx, const GeneralSet& set);
    orvik::Task<void> CleanParameters();

    // ---- module set-up (ZRParticleWrapper_Setup.cpp) ----
    static void SetupNames();
    std::pair<ParticleSet, GeneralSet> RegroupParameters(
        const std::map<std::string, std::shared_ptr<ZRIParticleParamter>>& parameters);
    std::pair<bool, orvik::particles::MinMaxCurve> GetParticleMinMax(const ParticleSet& set,
                                                                     const std::string& key) const;
    std::pair<bool, std::vector<ZRParticleMinMaxValue>> GetParticleMinMaxes(const ParticleSet& set,
                                                                            const std::string& key) const;
    std::pair<bool, ZRParticleValue> GetParticleValue(const ParticleSet& set, const std::string& key) const;
    orvik::Task<void> SetupParameters(ParticleSet particleSet, GeneralSet generalSet);
    void SetupMainParameters(const ParticleSet& particleSet, const GeneralSet& generalSet);
    void SetupEmissionParameters(const ParticleSet& particleSet, const GeneralSet& generalSet);
    void SetupStartRotationParameters(const ParticleSet& particleSet);
    void SetupSizeParameters(const ParticleSet& particleSet);
    void SetupColorLifeParameters(const ParticleSet& particleSet);
    void SetupSpeedParameters(const ParticleSet& particleSet);
    void SetupRenderAlignment(const GeneralSet& generalSet);
    void SetupVelocityStretch(const GeneralSet& generalSet);
    orvik::Task<void> SetupShapeParameters(const GeneralSet& generalSet);
    orvik::Task<void> SetupShapeSprite(std::string path);
    orvik::Task<void> SetupShapeTexture(std::string path);
    orvik::Task<void> SetupSheetAnimationParameters(const GeneralSet& generalSet);
    orvik::Task<std::shared_ptr<orvik::particles::SpriteShape>> LoadSprite(std::string path);
    orvik::Task<std::shared_ptr<orvik::particles::ShapeTexture>> LoadTexture(std::string path);

    // ---- keyframed values per time (ZRParticleWrapper_General.cpp) ----
    // T: float, double, std::int32_t, Vector3, Vector2, std::string, bool, Color.
    // (found, value at realStart + time); (false, default of T) when the key is absent.
    template <class T>
    std::pair<bool, T> GetGeneralValue(const GeneralSet& set, const std::string& key, float time) const;
    // The value at `time` itself into `value`; false and `value` untouched when absent.
    template <class T>
    bool GetGeneralValueRef(const GeneralSet& set, const std::string& key, float time, T& value) const;
    void SetupGeneralParameters(const GeneralSet& set, float time);
    static orvik::particles::Gradient RandomHue(const orvik::Color& color, float colorRandom, float opacity,
                                                float opacityRandom);

    // ---- matrices and guides (ZRParticleWrapper_Shape.cpp) ----
    // The shape record of a frame as the guides see it (y and z of position and rotation negated).
    ShapeRecord GetShapeTransform(int frameIdx) const;
    ZRIParticleShapeData* GetShapeData(ZRIShapeHelper& helper, int frameIdx, const orvik::Vector2& canvasSize,
                                       const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projectMatrix,
                                       float pointMultiplier, float scale);
    ZRIParticleShapeData* GetShapeOpData(ZRIShapeHelper& helper, int frameIdx, ZRParticleShapeOpMode opMode,
                                         const orvik::Vector2& canvasSize, const orvik::Matrix4x4& viewMatrix,
                                         const orvik::Matrix4x4& projectMatrix, float pointMultiplier, float scale);
    static ZRParticleShapeType ConvertShapeType(orvik::particles::ShapeKind kind);

    // ---- state (declaration order; public for inspection) ----
    std::unique_ptr<orvik::particles::ParticleSceneObject> particleSceneObject;
    orvik::particles::ParticleSystem* particleSystem = nullptr;
    orvik::particles::ForceField* particleForceField = nullptr;
    orvik::particles::ParticleRenderer* particleRenderer = nullptr;
    ZRParticleInfo curParticleInfo;
    float defaultParticleScale = 5.0f;
    orvik::particles::MainModule* mainModule = nullptr;
    orvik::particles::ShapeModule* shapeModule = nullptr;
    orvik::particles::EmissionModule* emissionModule = nullptr;
    orvik::particles::NoiseModule* noiseModule = nullptr;
    orvik::particles::TextureSheetAnimationModule* textureSheetAnimationModule = nullptr;
    orvik::particles::SizeOverLifetimeModule* sizeOverLifetimeModule = nullptr;
    orvik::particles::VelocityOverLifetimeModule* velocityOverLifetimeModule = nullptr;
    orvik::particles::LimitVelocityOverLifetimeModule* limitVelocityOverLifetimeModule = nullptr;
    orvik::particles::ColorOverLifetimeModule* colorOverLifetimeModule = nullptr;
    orvik::particles::RotationOverLifetimeModule* rotationOverLifetimeModule = nullptr;
    orvik::particles::Transform* particleTransform = nullptr;
    std::shared_ptr<orvik::gpu::Material> particleMat;
    orvik::particles::ParticleCamera* camera = nullptr;
    std::optional<orvik::particles::ParticleTemplate> particleTemplate;
    TextureRef spriteBaseTex;
    std::optional<std::string> spriteBaseTexUrl;
    TextureRef spriteTex;
    std::optional<std::string> spriteTexUrl;
    TextureRef styleTex;
    std::optional<std::string> styleTexUrl;
    std::map<int, ShapeRecord> shapeTrans;
    std::shared_ptr<orvik::gpu::Mesh> particleMesh;
    bool hasReset = true;
    GeneralSet generalParametersCache;
};
