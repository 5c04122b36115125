#pragma once
// Internal: the process-wide GPU object caches, emptied by GpuDevice::Shutdown() while the
// context is still current, so every cached GL object is released through the layer.
namespace orvik::gpu::detail {

void ClearBuiltinTextures();
void ClearTemporaryPool(bool onlyUnused);
void ClearShaderCaches();
void ClearComputeShaderCaches();
void ClearMeshCaches();
void ClearReadbacks();
void ClearGraphicsCaches();

}  // namespace orvik::gpu::detail
