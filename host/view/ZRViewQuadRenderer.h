#pragma once
// ZRViewQuadRenderer: the mesh renderer of one quad of the preview (the preview quad, which is
// also the background board, and the brush-mask quad), drawn by the view onto the screen.
//
// It carries the quad's local position and scale in the view's logical units (y up, origin at the
// screen centre) and its material: sharedMaterial is what the view configures; material() hands
// out the renderer's own instance, made from the shared material on first use and used for
// drawing from then on.
//
// Main thread only.
#include <memory>

#include "host/OrvikEngineSeams.h"
#include "platform/gpu/Material.h"
#include "platform/math/Vector.h"

class ZRViewQuadRenderer : public IOrvikMaterialRenderer {
public:
    ZRViewQuadRenderer() = default;
    explicit ZRViewQuadRenderer(std::shared_ptr<orvik::gpu::Material> shared) : sharedMaterial_(std::move(shared)) {}

    const std::shared_ptr<orvik::gpu::Material>& sharedMaterial() const noexcept { return sharedMaterial_; }
    void setSharedMaterial(std::shared_ptr<orvik::gpu::Material> m) { sharedMaterial_ = std::move(m); }
    // The renderer's own instance (a copy of the shared material, made once); nullptr without one.
    std::shared_ptr<orvik::gpu::Material> material() override {
        if (!sharedMaterial_) return nullptr;
        if (!ownsInstance_) {
            sharedMaterial_ = std::make_shared<orvik::gpu::Material>(*sharedMaterial_);
            ownsInstance_ = true;
        }
        return sharedMaterial_;
    }

    orvik::Vector3 localPosition{};
    orvik::Vector3 localScale{1.0f, 1.0f, 1.0f};

private:
    std::shared_ptr<orvik::gpu::Material> sharedMaterial_;
    bool ownsInstance_ = false;
};
