#pragma once
// The frame context of an effect: what an effect knows about the frame it renders and the layer
// that hosts it, the host-layer kind as effects see it, and the render session (the command list
// shared by the effects).
//
// A host layer builds one ETEffect_Ability_FPS_Struct per root effect and frame and hands it to
// ETEffect::SetFPSParameter, which copies it into the whole effect tree. The record is copied
// whole; what it points at (the cache, the callbacks) belongs to the host layer and is only
// used during the frame.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "effects/framework/core/ETEffectEntities.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace Modrel {
template <class T>
class IETObjectCacheManager;
}

namespace ET {

class ETEffect;

// The host layer kind as effects see it.
enum class ETClipType : std::int32_t {
    ResourceLayer = 0,
    AdjustmentLayer = 1,
    GroupLayer = 2,
    VectorLayer = 3,
    EmptyLayer = 4,
    CameraLayer = 5,
    TextLayer = 6,
};

// The package texture cache of an effect-package layer (CacheInput / CacheSave parameters).
using ETPackageTextureCache = Modrel::IETObjectCacheManager<std::shared_ptr<orvik::gpu::RenderTexture>>;

struct ETEffect_Ability_FPS_Struct {
    // Marker of one frame value of any type, as returned by the GetAllKeyFramesByParam callback.
    struct IAllKeyFramesStruct {
        virtual ~IAllKeyFramesStruct() = default;
    };
    template <class T>
    struct AllKeyFramesStruct final : IAllKeyFramesStruct {
        explicit AllKeyFramesStruct(T v) : value(std::move(v)) {}
        T value;
    };
    using KeyFrameMap = std::map<std::int64_t, std::shared_ptr<IAllKeyFramesStruct>>;
    using AllKeyFramesCallback = std::function<KeyFrameMap(const ETEffect& effect, const std::string& paramKey)>;
    using LayerInputTextureCallback = std::function<std::shared_ptr<orvik::gpu::Texture>()>;

    bool ShowUIDots = false;
    bool AfterTheMotionTile = false;
    std::int32_t FPS = 0;
    std::int64_t CurrentFrame = 0;
    std::int64_t RFI = 0;
    std::int64_t TotalFrame = 0;
    std::int64_t ClipStartIndex = 0;
    std::int64_t ClipEndIndex = 0;
    orvik::Vector2Int PreviewSize;
    bool IsVectorLayer = false;
    ETClipType LayerType = ETClipType::ResourceLayer;
    Modrel::MdPlanClipTransformEntity SPTR;
    std::shared_ptr<ETPackageTextureCache> packageCache;
    AllKeyFramesCallback GetAllKeyFramesByParam;
    LayerInputTextureCallback GetLayerInputTexture;

    // The frame index of a time: round-half-to-even of (seconds x frameRate), computed in single
    // precision (1.25 s at 30 fps is 38, 1.15 s is 34).
    static std::int64_t FrameIndexOf(double seconds, double frameRate) {
        const float product = static_cast<float>(seconds) * static_cast<float>(frameRate);
        return static_cast<std::int64_t>(std::nearbyint(product));
    }
};

// One command list shared by the effects of a tree.
class ETRenderSession {
public:
    // Creates the command list.
    ETRenderSession();

    // The command list; nullptr after Clear.
    std::shared_ptr<orvik::gpu::CommandBuffer> cb_render;

    // The default session, created on first use (the effect factory gives it to every effect it
    // creates).
    static std::shared_ptr<ETRenderSession>& _rs();
    static std::shared_ptr<ETRenderSession> Default();

    // Releases the command list; cb_render becomes empty.
    void Clear();
};

}  // namespace ET
