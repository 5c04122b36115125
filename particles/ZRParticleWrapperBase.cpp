// ZRParticleWrapperBase: every operation of the interface fails as not implemented.
#include "particles/ZRParticleWrapper.h"

#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"

namespace {
// [[noreturn]] lets the members below end without a return statement even where they promise a
// value; a helper that could come back would make those undefined behaviour.
[[noreturn]] void NotImplemented() { throw ZRParticleNotImplementedError(""); }
}  // namespace

// This is no coroutine, as it has no co_await or co_return: the exception leaves the call itself
// and no Task is made, so a caller needs its try around the call and not just around the await.
// The same holds for the other members that return a Task.
orvik::Task<ZRIParticleShapeData*> ZRParticleWrapperBase::GetShapeLine(ZRIShapeHelper&, ZRShapeHelperInput) {
    NotImplemented();
}
orvik::Task<void> ZRParticleWrapperBase::SetupParticles(ZRParticleInfo) { NotImplemented(); }
void ZRParticleWrapperBase::ReloadParticleInfo(const ZRParticleInfo&) { NotImplemented(); }
void ZRParticleWrapperBase::SetupLocalToWorldMatrix(const orvik::Matrix4x4&, const orvik::Matrix4x4&,
                                                    const orvik::Matrix4x4&) {
    NotImplemented();
}
orvik::Task<void> ZRParticleWrapperBase::CleanUp() { NotImplemented(); }
orvik::Task<void> ZRParticleWrapperBase::Reset() { NotImplemented(); }
orvik::Matrix4x4 ZRParticleWrapperBase::GetViewMatrix() { NotImplemented(); }
orvik::Matrix4x4 ZRParticleWrapperBase::GetProjectMatrix() { NotImplemented(); }
// No null mesh comes back to be tested for; the caller sees only the exception.
std::shared_ptr<orvik::gpu::Mesh> ZRParticleWrapperBase::GetMesh(float) { NotImplemented(); }
std::shared_ptr<orvik::gpu::Mesh> ZRParticleWrapperBase::Goto(float) { NotImplemented(); }
orvik::Task<void> ZRParticleWrapperBase::ClearCache() { NotImplemented(); }
std::pair<std::shared_ptr<orvik::gpu::Mesh>, std::shared_ptr<orvik::gpu::Mesh>> ZRParticleWrapperBase::GetMeshWithTrails(
    float) {
    NotImplemented();
}
std::shared_ptr<orvik::gpu::Material> ZRParticleWrapperBase::GetParticleMaterial() { NotImplemented(); }
std::shared_ptr<orvik::gpu::Material> ZRParticleWrapperBase::GetParticleTrailsMaterial() { NotImplemented(); }
// Asking throws as well, so this cannot serve as a probe for whether a mesh is available.
bool ZRParticleWrapperBase::HasMesh() { NotImplemented(); }
orvik::Matrix4x4 ZRParticleWrapperBase::GetSptrMatrix(float) { NotImplemented(); }
orvik::Matrix4x4 ZRParticleWrapperBase::GetShapeMatrix(float) { NotImplemented(); }
std::shared_ptr<orvik::gpu::Texture2D> ZRParticleWrapperBase::GetSpriteTexture() { NotImplemented(); }
// The name is not looked at: an unknown one throws too instead of giving false.
bool ZRParticleWrapperBase::IsGeneralCurve(const std::string&) { NotImplemented(); }
bool ZRParticleWrapperBase::IsParticleCurve(const std::string&) { NotImplemented(); }
