// ZRParticleWrapperWithoutCache: construction, the environment (template instance, modules,
// material, camera), seeking by re-simulation, the bake, reset and clean-up, and the layer TRS.
#include "particles/ZRParticleWrapper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/MathfEx.h"
#include "common/ZRLogger.h"
#include "common/debug/IOExtension.h"
#include "particles/ZRParticleImageLoader.h"
#include "particles/ZRParticleLimits.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
namespace op = orvik::particles;

namespace {

using Prefix = ZRParticleWrapperWithoutCache;

void Log(const std::string& text) { ZRLogger::Log(std::string(ZRParticleWrapperWithoutCache::kLogPrefix) + text); }

// The shader resources of the four layer blend modes.
constexpr const char* kMaterialResources[] = {
    "Particles/mat_alpha_blend_via_depth",
    "Particles/mat_screen_blend_via_depth",
    "Particles/mat_multiple_blend_via_depth",
    "Particles/mat_addtivesoft_blend_via_depth",
};

// Drops every handle into a scene object that is gone.
void ForgetSceneParts(ZRParticleWrapperWithoutCache& w) {
    // These are raw pointers into the tree owned by particleSceneObject. Nulling them is what lets
    // the checks in Goto, SetupCamera, InitMaterial and CleanUp notice that no instance exists.
    w.particleSystem = nullptr;
    w.particleRenderer = nullptr;
    w.particleForceField = nullptr;
    w.particleTransform = nullptr;
    w.camera = nullptr;
    w.mainModule = nullptr;
    w.shapeModule = nullptr;
    w.emissionModule = nullptr;
    w.noiseModule = nullptr;
    w.textureSheetAnimationModule = nullptr;
    w.sizeOverLifetimeModule = nullptr;
    w.velocityOverLifetimeModule = nullptr;
    w.limitVelocityOverLifetimeModule = nullptr;
    w.colorOverLifetimeModule = nullptr;
    w.rotationOverLifetimeModule = nullptr;
}

}  // namespace

// The mesh exists from the start because Goto clears and fills it without a null check.
ZRParticleWrapperWithoutCache::ZRParticleWrapperWithoutCache() : particleMesh(orvik::gpu::Mesh::Create()) {}

ZRParticleWrapperWithoutCache::~ZRParticleWrapperWithoutCache() = default;

int ZRParticleWrapperWithoutCache::TimeToIndex(double time, double fps) {
    // Narrowing to float absorbs tiny excesses before the tie test: 0.05f widened to double times
    // 30 is about 1.50000002, which becomes exactly 1.5. The floor 1 is odd, so the frame is 2,
    // whereas a product of 2.5 stays at 2.
    const float product = static_cast<float>(time * fps);
    const float below = std::floor(product);
    const float fraction = product - below;
    float rounded = below;
    if (fraction > 0.5f) {
        rounded = below + 1.0f;
    } else if (fraction == 0.5f) {
        // A tie goes to the even neighbour.
        rounded = std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
    }
    // Held inside the int range (a frame loop may still count one past it); NaN is frame 0.
    constexpr float kLimit = 2147483520.0f - 128.0f;
    // Only NaN differs from itself. An infinite time passes this test and is held at the limit by
    // the clamp, which keeps the conversion to int defined.
    if (!(rounded == rounded)) return 0;
    return static_cast<int>(std::clamp(rounded, -kLimit, kLimit));
}

ZRParticleWrapperWithoutCache::SptrTRS ZRParticleWrapperWithoutCache::GetSptrTRS(const Matrix4x4& matrix) const {
    using QRVD_RenderEngineBase::MathfEx;
    SptrTRS trs;
    trs.position = MathfEx::GetT(matrix);
    Vector3 euler = MathfEx::GetR(matrix).eulerAngles();
    for (float* angle : {&euler.x, &euler.y, &euler.z}) {
        *angle = std::fmod(*angle, 360.0f);
        // fmod keeps the sign of its operand, so -390 becomes -30 here and then 330.
        if (*angle < 0.0f) *angle += 360.0f;
    }
    trs.rotation = euler;
    // The factor is the stored defaultParticleScale and not the transform's localScale, because
    // Goto overwrites localScale with this result and the factor would otherwise build up with
    // each seek.
    trs.scale = MathfEx::GetS(matrix) * defaultParticleScale;
    return trs;
}

ZRParticleWrapperWithoutCache::SptrTRS ZRParticleWrapperWithoutCache::GetSptrTRS() const {
    return GetSptrTRS(curParticleInfo.curLocalToWorldMatrix);
}

orvik::Task<void> ZRParticleWrapperWithoutCache::SetupParticles(ZRParticleInfo info) {
    // An empty set means nothing changed, but after a reset the environment still has to be built,
    // so hasReset overrides the shortcut.
    if (info.parameters.empty() && !hasReset) {
        Log("没有参数发生变化，不需要做预加载");
        co_return;
    }
    // The set-up of an existing instance does not copy the whole info, so the guid is stored here
    // first; LayerPrefix needs it to name this layer in errors.
    curParticleInfo.layerGuid = info.layerGuid;
    SetupParticleEnvironment(info);
    auto [particleSet, generalSet] = RegroupParameters(info.parameters);
    co_await SetupParameters(std::move(particleSet), std::move(generalSet));
}

void ZRParticleWrapperWithoutCache::SetupParticleEnvironment(const ZRParticleInfo& info) {
    // hasReset starts as true, so the first call builds everything. After Reset the template is
    // still held and is only instantiated again; after CleanUp it is loaded again as well.
    if (!particleTemplate || hasReset) {
        Log("SetupParticleEnvironment");
        curParticleInfo = info;
        hasReset = false;
        if (!particleTemplate) particleTemplate = op::ParticleTemplate::Load("particle_system");
        particleSceneObject = particleTemplate->Instantiate();
        camera = nullptr;  // the camera of an earlier instance went with it
        // SetupModules has to precede InitMaterial, which hands the new material to the renderer
        // found here. InitMaterial also reads the blend mode from curParticleInfo, filled above.
        SetupModules(info.projectSize);
        InitMaterial();
        SetupCamera(info);
        Log("完成粒子初始化");
        return;
    }
    Log("粒子已经初始化");
    // The blend mode selects the shader, so a change needs a new material, while the running
    // instance and its simulation state are kept.
    if (info.blendMode != curParticleInfo.blendMode) {
        curParticleInfo.blendMode = info.blendMode;
        particleMat.reset();
        InitMaterial();
    }
    SetupCamera(info);
}

void ZRParticleWrapperWithoutCache::SetupModules(const Vector2& projectSize) {
    op::ParticleSceneObject* systemObject = particleSceneObject->FindChild("ParticleSystem");
    op::ParticleSceneObject* forceObject = particleSceneObject->FindChild("ForceField");
    if (systemObject == nullptr || !systemObject->particleSystem || forceObject == nullptr || !forceObject->forceField)
        throw std::runtime_error(Prefix::Prefixed("the particle template has no \"ParticleSystem\" or \"ForceField\""));
    // The pointers taken from here on borrow from particleSceneObject and are valid only while
    // that instance and its particle system live.
    particleSystem = systemObject->particleSystem.get();
    particleTransform = &systemObject->transform;
    mainModule = &particleSystem->main;
    shapeModule = &particleSystem->shape;
    emissionModule = &particleSystem->emission;
    noiseModule = &particleSystem->noise;
    textureSheetAnimationModule = &particleSystem->textureSheetAnimation;
    sizeOverLifetimeModule = &particleSystem->sizeOverLifetime;
    velocityOverLifetimeModule = &particleSystem->velocityOverLifetime;
    limitVelocityOverLifetimeModule = &particleSystem->limitVelocityOverLifetime;
    colorOverLifetimeModule = &particleSystem->colorOverLifetime;
    rotationOverLifetimeModule = &particleSystem->rotationOverLifetime;
    // The shorter side sets the scale, so orientation does not matter: 1920x1080 gives 1080 / 1080
    // * 5 = 5, and 720x1280 gives 720 / 1080 * 5, about 3.33.
    const float s = std::min(projectSize.x, projectSize.y) / 1080.0f * 5.0f;
    particleTransform->localScale = Vector3(1, 1, 1) * s;
    defaultParticleScale = particleTransform->localScale.x;
    particleRenderer = &particleSystem->renderer;
    particleForceField = forceObject->forceField.get();
}

void ZRParticleWrapperWithoutCache::InitMaterial() {
    // The enum value is used directly as the index into kMaterialResources, so the order of that
    // table must match ZRParticleLayerBlendMode, and a new mode needs both an entry there and a
    // wider range check.
    const int mode = static_cast<int>(curParticleInfo.blendMode);
    if (mode < 0 || mode > 3)
        throw std::out_of_range("blendMode " + std::to_string(mode));
    auto shader = orvik::gpu::Shader::Find(kMaterialResources[mode]);
    if (!shader)
        throw std::runtime_error(Prefix::Prefixed("the particle material cannot be loaded: ") + kMaterialResources[mode]);
    particleMat = std::make_shared<orvik::gpu::Material>(shader);
    if (particleRenderer != nullptr) particleRenderer->material = particleMat;
    // A new material starts without the style image, so one that is already loaded is attached
    // again; otherwise a blend mode change would lose it.
    if (styleTex) particleMat->SetTexture("_MainTex", styleTex);
}

void ZRParticleWrapperWithoutCache::DestroyMaterial() {
    if (particleSystem == nullptr) {
        Log("内存 粒子本体不存在 parhash=" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    } else {
        // The simulation goes with its renderer (a part of it); the scene object stays until the
        // caller drops it.
        op::ParticleSceneObject* systemObject =
            particleSceneObject ? particleSceneObject->FindChild("ParticleSystem") : nullptr;
        // Destroying the system also invalidates the module pointers, which are not cleared here.
        // Reset does that afterwards through ForgetSceneParts.
        if (systemObject != nullptr) systemObject->particleSystem.reset();
        particleSystem = nullptr;
        particleRenderer = nullptr;
    }
    particleMat.reset();
}

void ZRParticleWrapperWithoutCache::SetupCamera(const ZRParticleInfo& info) {
    // A zero height would divide by zero in the aspect below. All the checks that throw come
    // before the first write to curParticleInfo or to the camera's settings.
    if (info.projectSize.x == 0.0f || info.projectSize.y == 0.0f) throw InvalidDataError(Prefix::Prefixed("粒子的画布不能为0"));
    if (info.fov == 0.0f) throw InvalidDataError(Prefix::Prefixed("粒子的视口不能为0"));
    // The camera is looked up once per instance and then reused; a null pointer marks a new or
    // dropped instance.
    if (camera == nullptr) {
        op::ParticleSceneObject* cameraObject =
            particleSceneObject ? particleSceneObject->FindChild("ParticleCamera") : nullptr;
        if (cameraObject == nullptr || !cameraObject->camera) throw std::logic_error(Prefix::Prefixed("粒子还没加载好"));
        camera = cameraObject->camera.get();
    }
    curParticleInfo.cameraPosition = info.cameraPosition;
    curParticleInfo.projectSize = info.projectSize;
    camera->position = info.cameraPosition;
    camera->rotation = Quaternion::Euler(info.cameraRotation);
    camera->fieldOfView = info.fov;
    camera->aspect = info.projectSize.x / info.projectSize.y;
    if (info.near > 1.0f) camera->nearClipPlane = info.near;
    if (info.far > 1.0f) camera->farClipPlane = info.far;
}

std::string ZRParticleWrapperWithoutCache::LayerPrefix() const {
    return std::string(kErrorPrefix) + ZRParticleLimits::LayerNamed(curParticleInfo.layerGuid);
}

void ZRParticleWrapperWithoutCache::ReloadParticleInfo(const ZRParticleInfo& info) {
    // Replaces the whole record, including the fps and layer matrix that the next Goto uses. The
    // simulation is not touched, so the new values take effect at that seek.
    curParticleInfo = info;
    SetupCamera(info);
}

void ZRParticleWrapperWithoutCache::GotoFrameIndex(int requestIdx, const GeneralSet& set) {
    const double fps = curParticleInfo.fps;
    // The elapsed time gives the index of the next step to simulate. With four steps elapsed,
    // current is 4: a request for 5 simulates 4 and 5, while a request for 3 clears the system and
    // replays 0 to 3.
    int current = particleSystem->isStopped() ? 0 : TimeToIndex(particleSystem->totalTime(), fps);
    if (requestIdx < current) {
        particleSystem->Stop(op::StopBehavior::StopEmittingAndClear);
        current = 0;
    }
    // Leaves the stopped state but holds the system paused, so that time advances through the
    // Simulate calls below and the next seek can read totalTime instead of starting from 0.
    if (particleSystem->isStopped()) {
        particleSystem->Play();
        particleSystem->Pause();
    }
    if (requestIdx >= current) {
        const float dt = 1.0f / curParticleInfo.fps;
        // The requested frame itself is simulated too, so a fresh system asked for frame 0 makes
        // one step. A negative request makes none and leaves the cleared system empty.
        for (int i = current; i <= requestIdx; ++i) {
            // The keyframed values must be in place before the step that uses them. The time is
            // computed from the index, not summed up, so rounding errors do not accumulate over a
            // long replay.
            SetupGeneralParameters(set, static_cast<float>(i) * dt);
            particleSystem->Simulate(dt, false);
        }
    }
    Log("parIndex=" + std::to_string(current) + " requestIdx=" + std::to_string(requestIdx) +
        " particle time=" + ZRLogger::Format(particleSystem->totalTime()));
}

std::shared_ptr<orvik::gpu::Mesh> ZRParticleWrapperWithoutCache::Goto(float time) {
    if (particleSystem == nullptr || camera == nullptr) throw std::logic_error(Prefix::Prefixed("粒子还没加载好"));
    const int requestIdx = TimeToIndex(time, curParticleInfo.fps);
    // The matrix is the one last stored in curParticleInfo, so the layer's placement has to be
    // reloaded before seeking. The transform is set before the steps run, and its rotation and
    // scale are passed to the bake as well.
    const SptrTRS trs = GetSptrTRS(curParticleInfo.curLocalToWorldMatrix);
    particleTransform->localPosition = trs.position;
    particleTransform->localRotation = Quaternion::Euler(trs.rotation);
    particleTransform->localScale = trs.scale;
    const auto text = [](const Vector3& v) {
        return ZRLogger::Format(v.x) + "," + ZRLogger::Format(v.y) + "," + ZRLogger::Format(v.z);
    };
    Log("Goto=" + ZRLogger::Format(time) + " t=" + text(trs.position) + " r=" + text(trs.rotation) +
        " s=" + text(trs.scale));
    GotoFrameIndex(requestIdx, generalParametersCache);
    if (IOExtension::EnableSave && styleTex) IOExtension::SaveToDocument(styleTex, "styleTex.png");
    // The same mesh object is returned by each call, so a later Goto replaces the contents seen by
    // a caller that still holds an earlier result.
    particleMesh->Clear();
    particleSystem->Bake(*particleMesh, *camera, particleTransform->localRotation, particleTransform->localScale);
    return particleMesh;
}

orvik::Task<void> ZRParticleWrapperWithoutCache::Reset() {
    if (!particleTemplate) co_return;
    // Must run while particleSceneObject is alive, because it finds the particle system through
    // that object.
    DestroyMaterial();
    co_await CleanParameters();
    particleSceneObject.reset();
    ForgetSceneParts(*this);
    // Sends the next SetupParticles down the full initialisation path, even when its parameter set
    // is empty.
    hasReset = true;
    Log("粒子体重置");
}

orvik::Task<void> ZRParticleWrapperWithoutCache::CleanUp() {
    if (!particleTemplate) co_return;
    // Dropping the template first makes a further Reset or CleanUp return at once, also while this
    // one is suspended in CleanParameters.
    particleTemplate.reset();
    // The system is already null when a Reset came before.
    if (particleSystem != nullptr) particleSystem->Stop(op::StopBehavior::StopEmittingAndClear);
    co_await CleanParameters();
    // A fresh mesh replaces the shared one, so holders of the old mesh keep it with its last
    // contents.
    particleMesh = orvik::gpu::Mesh::Create();
    particleSceneObject.reset();
    ForgetSceneParts(*this);
    Log("粒子体已经卸载");
}

// Releases only the images and their paths; the instance, its modules and the simulation state
// stay.
orvik::Task<void> ZRParticleWrapperWithoutCache::ClearCache() { co_await CleanParameters(); }

orvik::Task<void> ZRParticleWrapperWithoutCache::CleanParameters() {
    const auto loader = ZRParticleImageARCLoader::Instance();
    // Each reference is held until its unload has been awaited and is then dropped. Empty ones are
    // skipped, so calling this again is harmless.
    if (spriteTex) {
        co_await loader->UnloadImage(spriteTex, false);
        Log("imgLoader 卸载精灵 " + spriteTexUrl.value_or(""));
        spriteTex.reset();
    }
    if (spriteBaseTex) {
        co_await loader->UnloadImage(spriteBaseTex, false);
        Log("imgLoader 卸载形状底图 " + spriteBaseTexUrl.value_or(""));
        spriteBaseTex.reset();
    }
    if (styleTex) {
        co_await loader->UnloadImage(styleTex, false);
        Log("imgLoader 卸载样式纹理 " + styleTexUrl.value_or(""));
        styleTex.reset();
    }
    // The paths are cleared last because the log lines above still print them.
    spriteTexUrl.reset();
    spriteBaseTexUrl.reset();
    styleTexUrl.reset();
}

std::shared_ptr<orvik::gpu::Material> ZRParticleWrapperWithoutCache::GetParticleMaterial() { return particleMat; }

// Returns the base image of the sprite shape, not spriteTex; null when none is loaded.
std::shared_ptr<orvik::gpu::Texture2D> ZRParticleWrapperWithoutCache::GetSpriteTexture() { return spriteBaseTex; }

bool ZRParticleWrapperWithoutCache::IsGeneralCurve(const std::string& key) {
    // The list is shared by all wrappers and filled by SetupNames; until then it is empty and the
    // answer is false for every key.
    return std::find(generalKeys.begin(), generalKeys.end(), key) != generalKeys.end();
}
