/*
 * Keeps the per-layer state that concrete layers build on and supplies the routines that carry the
 * composite from the layers below into a layer's output. Prepare creates the command list that
 * Render needs and Cleanup drops it again, while the parameter sets are shared pointers swapped in
 * between frames and checked by RequireCurrentParameters where they are read. A draw over the
 * composite goes through AcquireCompositeTarget, then execution of the command list, then
 * FinishCompositeTarget. Both this road and PassCompositeThrough ask SwappableWith whether two
 * textures may trade storage, and fall back to a full copy when they may not.
 */
#include "render/layers/ZRRenderLayerBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "common/CallNative.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"

namespace {

// The demangler returns a malloc'ed buffer, so the name is copied into a string before std::free.
// When demangling fails the raw type name is used, and freeing the null pointer does nothing.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

ZRRenderLayerBase::~ZRRenderLayerBase() = default;

// The returned reference lasts only as long as something holds the set: a later
// UpdateLayerParameters may release it. The text in what names the accessor that failed.
const ZRLayerParameters& ZRRenderLayerBase::RequireCurrentParameters(const char* what) const {
    if (!currentFrameParameters_) {
        throw std::logic_error(std::string(what) + ": the layer has no current parameter set (" +
                               ZRRenderLayerTypeText(LayerType()) + " layer)");
    }
    return *currentFrameParameters_;
}

bool ZRRenderLayerBase::enable3D() const { return RequireCurrentParameters("ZRRenderLayerBase::enable3D").enable3D(); }

orvik::Task<bool> ZRRenderLayerBase::Prepare(std::string) {
    // typeid on the object gives the most derived class, so each concrete layer gets its own list
    // name. Preparing again replaces the list together with anything recorded in it.
    commandBuffer_.emplace("CommandBuffer_" + ClassName(typeid(*this)));
    materialPropertyBlock_ = std::make_unique<orvik::gpu::MaterialPropertyBlock>();
    return orvik::Task<bool>::FromResult(true);
}

orvik::Task<void> ZRRenderLayerBase::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider>) {
    return orvik::Task<void>::CompletedTask();
}

void ZRRenderLayerBase::IncrementalUpdateCurrentLayerTransformIfNeeded() {}

orvik::Task<void> ZRRenderLayerBase::PreRender() { return orvik::Task<void>::CompletedTask(); }

orvik::Task<void> ZRRenderLayerBase::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                            std::shared_ptr<orvik::gpu::RenderTexture> target) {
    if (!commandBuffer_) {
        return orvik::Task<void>::FromException(std::make_exception_ptr(
            std::logic_error("ZRRenderLayerBase::Render: the " + ZRRenderLayerTypeText(LayerType()) +
                             " layer was not prepared (no command list)")));
    }
    // Failures travel in the returned task instead of being thrown at the call. When both textures
    // are missing, the source is the one named.
    if (!src || !target) {
        return orvik::Task<void>::FromException(std::make_exception_ptr(std::invalid_argument(
            std::string("ZRRenderLayerBase::Render: the ") + (src ? "target" : "source") + " texture is missing")));
    }
    try {
        // Commands left from an earlier use must go first, because the copy road of
        // PassCompositeThrough executes the whole list.
        commandBuffer_->Clear();
        PassCompositeThrough(*commandBuffer_, src, target);
    } catch (...) {
        return orvik::Task<void>::FromException(std::current_exception());
    }
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::Cleanup() {
    // After the reset commandBuffer() answers null and Render fails until Prepare runs again. The
    // property block is emptied but stays allocated.
    if (commandBuffer_) {
        commandBuffer_->Clear();
        commandBuffer_.reset();
    }
    if (materialPropertyBlock_) materialPropertyBlock_->Clear();
    ReleaseComputeBuffers();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> currentFrameParas) {
    // A null set is accepted here and shows up only when an accessor calls
    // RequireCurrentParameters. The previous and next sets stay as they are; nothing is shifted
    // between the three.
    currentFrameParameters_ = std::move(currentFrameParas);
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRRenderLayerBase::UpdateLayerParameters(std::shared_ptr<ZRLayerParameters> previousFrameParas,
                                                           std::shared_ptr<ZRLayerParameters> nextFrameParas) {
    previousFrameParameters_ = std::move(previousFrameParas);
    nextFrameParameters_ = std::move(nextFrameParas);
    return orvik::Task<void>::CompletedTask();
}

orvik::Color ZRRenderLayerBase::BackgroundColor() const {
    return RequireCurrentParameters("ZRRenderLayerBase::BackgroundColor").backgroundColor;
}

// ---- Drawing over the composite below -----------------------------------------------------------

namespace {

constexpr const char* kArmFetch = "gl_arm_shader_framebuffer_fetch";
constexpr const char* kExtFetch = "gl_ext_shader_framebuffer_fetch";

bool SameTexture(const orvik::gpu::Texture* a, const orvik::gpu::Texture* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    // Two objects over one GL texture (a host's handle wrapped again) are the same texture too.
    const GLuint na = const_cast<orvik::gpu::Texture*>(a)->PrepareForSampling();
    // Handle 0 is excluded, so two textures that both have no GL name do not count as the same
    // one.
    return na != 0 && na == const_cast<orvik::gpu::Texture*>(b)->PrepareForSampling();
}

// A render texture of the target's description: the two can exchange storage.
orvik::gpu::RenderTexture* SwappableWith(const std::shared_ptr<orvik::gpu::Texture>& input,
                                         const orvik::gpu::RenderTexture& target) {
    auto* rt = dynamic_cast<orvik::gpu::RenderTexture*>(input.get());
    // The result is a borrowed pointer, valid while input is held. A texture that is not a render
    // texture, or is the target itself, has nothing to exchange and gives null.
    if (!rt || rt == &target) return nullptr;
    if (rt->width() != target.width() || rt->height() != target.height() || rt->depth() != target.depth() ||
        rt->format() != target.format() || rt->antiAliasing() != target.antiAliasing())
        return nullptr;
    return rt;
}

}  // namespace

bool ZRRenderLayerBase::DeviceReadsTargetInShader() {
    if (!CallNative::CheckIfSupportGLExtension(kArmFetch) && !CallNative::CheckIfSupportGLExtension(kExtFetch))
        return false;
    auto& device = orvik::gpu::GpuDevice::Instance();
    return device.IsInitialized() && device.HasExtension("GL_EXT_shader_framebuffer_fetch");
}

ZRRenderLayerBase::CompositeTarget ZRRenderLayerBase::AcquireCompositeTarget(
    orvik::gpu::CommandBuffer& cmd, const std::shared_ptr<orvik::gpu::Texture>& layerInput,
    const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput, bool readsTargetByFetch,
    std::initializer_list<const orvik::gpu::Texture*> sampled, bool fetchWhereContextOffersIt,
    const std::optional<orvik::RectInt>& drawnPixels) {
    if (!layerInput || !layerOutput)
        throw std::invalid_argument(std::string("ZRRenderLayerBase::AcquireCompositeTarget: the ") +
                                    (layerInput ? "output" : "input") + " texture is missing");
    // With one texture on both sides the composite is already in place, so nothing is copied and
    // no exchange may follow.
    if (layerInput == layerOutput) return {layerOutput, orvik::gpu::Texture2D::blackTexture(), false, nullptr};
    const bool contextOffersFetch = [] {
        auto& device = orvik::gpu::GpuDevice::Instance();
        return device.IsInitialized() && device.HasExtension("GL_EXT_shader_framebuffer_fetch");
    }();
    const bool readsByFetch =
        readsTargetByFetch && (fetchWhereContextOffersIt ? contextOffersFetch : DeviceReadsTargetInShader());
    // The shader takes the composite from `below`: a copy of the pixels it covers is enough.
    const bool readsBelowTexture = !readsTargetByFetch || !contextOffersFetch;
    // A shader that reads by fetch on a context offering it, while the host's list lacks it and
    // fetchWhereContextOffersIt is false, makes both flags false: the full copy is taken even when
    // drawnPixels is given.
    if (readsByFetch || (readsBelowTexture && drawnPixels)) {
        if (auto* input = SwappableWith(layerInput, *layerOutput)) {
            // Multisampled targets keep the copy: the fetch would read one sample's pixel.
            input->Create();
            bool sampledInput = false;
            // Drawing into a texture that the same draw samples would be a feedback loop, so one
            // match rules out the in-place road. Null entries in the list never match.
            for (const orvik::gpu::Texture* t : sampled) sampledInput = sampledInput || SameTexture(t, input);
            if (input->samples() == 1 && !sampledInput) {
                auto target = std::static_pointer_cast<orvik::gpu::RenderTexture>(layerInput);
                if (readsByFetch) return {std::move(target), orvik::gpu::Texture2D::blackTexture(), true, nullptr};
                // Wherever a fetch would still read the target, it reads the composite in place.
                auto copy = orvik::gpu::RenderTexture::GetTemporary(input->width(), input->height(), 0,
                                                                    input->format(), 1);
                // The deleter holds its own reference to the copy and returns it to the pool when
                // the last lease goes. CopyRegion is only recorded at this point, so the result
                // must outlive the execution of cmd.
                std::shared_ptr<void> lease(copy.get(), [copy](void*) { orvik::gpu::RenderTexture::ReleaseTemporary(copy); });
                // Without fetch the outer condition guarantees that drawnPixels is set. Pixels of
                // the copy outside that rectangle are not written here, so the draw must not rely
                // on them.
                cmd.CopyRegion(target, copy, *drawnPixels);
                return {std::move(target), std::move(copy), true, std::move(lease)};
            }
        }
    }
    // Only recorded: the caller's draw has to follow on the same cmd for the composite to lie
    // beneath it.
    cmd.Blit(layerInput, layerOutput);
    return {layerOutput, layerInput, false, nullptr};
}

std::optional<orvik::RectInt> ZRRenderLayerBase::ProjectedPixelBounds(const orvik::Matrix4x4& clipFromModel, int w,
                                                                      int h) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const float cx : {-0.5f, 0.5f})
        for (const float cy : {-0.5f, 0.5f}) {
            const orvik::Vector4 c = clipFromModel * orvik::Vector4(cx, cy, 0.0f, 1.0f);
            // Written as a negated comparison so that a NaN w is refused too. Dividing by a w near
            // or below zero would throw the corner to a wrong place and make the bounds too small.
            if (!(c.w > 1e-6f)) return std::nullopt;
            // Maps clip range -1..1 to 0..w: x/w of -0.5 on a target 1000 wide gives pixel 250.
            const float px = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(w);
            const float py = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(h);
            if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    // Clamping happens in float, before the cast, because converting a float beyond the int range
    // is undefined.
    auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi))); };
    // Corners spanning 10.4 to 20.6 give left 9 and, below, right 22, which is excluded, so the
    // width is 13.
    const int left = clampTo(std::floor(x0) - 1.0f, w), bottom = clampTo(std::floor(y0) - 1.0f, h);
    const int right = clampTo(std::ceil(x1) + 1.0f, w), top = clampTo(std::ceil(y1) + 1.0f, h);
    // A quad well outside the target yields an empty rectangle, not nullopt: 1200 to 1300 on a
    // width of 1000 clamps both sides to 1000.
    return orvik::RectInt(left, bottom, right - left, top - bottom);
}

void ZRRenderLayerBase::FinishCompositeTarget(const CompositeTarget& target,
                                              const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                              const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput) {
    // The exchange is done only if layerInput is the very texture that was drawn into; on the copy
    // road layerOutput already holds the result.
    if (!target.inPlace || !layerOutput || target.target.get() != layerInput.get()) return;
    orvik::gpu::RenderTexture::SwapStorage(*target.target, *layerOutput);
}

void ZRRenderLayerBase::PassCompositeThrough(orvik::gpu::CommandBuffer& cmd,
                                             const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                             const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput) {
    if (!layerInput || !layerOutput || layerInput == layerOutput) return;
    // The exchange takes effect at once and leaves cmd untouched, neither executed nor cleared.
    if (auto* input = SwappableWith(layerInput, *layerOutput)) {
        orvik::gpu::RenderTexture::SwapStorage(*input, *layerOutput);
        return;
    }
    cmd.Blit(layerInput, layerOutput);
    // Runs everything recorded on cmd so far, not just this copy; the clear keeps it from running
    // again with the next execution.
    cmd.Execute();
    cmd.Clear();
}
