#pragma once
// ZRModrelRenderLayerBase: the base of the layers that host an effect package (the
// effect-package layer and the transform effect layer).
//
// An effect package is an authored stack of effects: tracks of clips of effects, each effect with
// keyed parameters. The host sends it as the layer JSON of the package's entity:
//
//   {"pkgTracks": [{"pkgTrackGuid": "...", "pkgClips": [{"pkgClipGuid": "...", "pkgEffects": [
//       {"pkgEffectName": "2_11_0", "pkgEffectGuid": "e1",
//        "pkgParameters": [{"pkgParamKey": "_Opacity", "pkgParamType": 0, "pkgParamValue": "0.5"}, ...],
//        "pkgAfterParameteres": [...]}]}]}]}
//
// Prepare parses it (ConvertJsonToLayerData), creates one root effect per package effect by its
// key through ETEffectFactory, loads it, applies the authored values and loads the resources that
// UrlInput parameters name (relative to ZREffectRenderBase::DefaultResourcesPath: ".mp4" a
// host-decoded video, ".svd" a kernel file passed by path, anything else an image). The prepared
// parameter lists stay for the subclasses, which derive each frame's values from them.
//
// Child-effect role: this class implements the host and clean-up slots of IOrvikChildEffect;
// a subclass adds LayerNeedRender, AddTransformDeltaAsChildEffect and RenderAsChildEffect (it
// must not derive from IOrvikChildEffect a second time).
//
// Ownership: the layer owns its root effects, the package texture cache and the video sources;
// images are shared entries of ZRImageARCCLoader, of which the layer holds one reference each
// until Cleanup or the next Prepare.
//
// Main thread only; every asynchronous step resumes there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/cache/ETRenderTextureCacheManager.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/layers/ZROrderedTable.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/video/ZRVideoSource.h"

class ZRChildEffectHostRenderLayerBase;

class ZRModrelRenderLayerBase : public ZREffectRenderBase, public IOrvikChildEffect {
public:
    // ---- Records of the parsed layer JSON ------------------------------------------------------

    // One parameter driven by a related-parameter root.
    struct ZR_Modrel_RelateParameter {
        std::string name;      // "paramKey": key of the driven parameter
        std::string effectID;  // "guid": guid of the effect owning it
        std::int32_t paramType = 0;  // 0 double, 1 int, 3 vector
        orvik::Vector4 minValue{0, 0, 0, 0};
        orvik::Vector4 maxValue{0, 0, 0, 0};
    };
    struct ZR_Modrel_parameters {
        std::string name;             // "pkgParamKey"
        std::int32_t valueType = 0;   // "pkgParamType", an ET::ETParamType number
        std::string value;            // "pkgParamValue" as text
        bool hasRelateParameters = false;  // valueType == 12
        std::int32_t relateType = 0;  // root value type: 0 double, 1 int, 2 colour, 3 vector
        orvik::Vector4 minValue{0, 0, 0, 0};
        orvik::Vector4 maxValue{0, 0, 0, 0};
        // Present exactly when hasRelateParameters.
        std::optional<std::vector<ZR_Modrel_RelateParameter>> relateParameters;
    };
    struct ZR_Modrel_zrmEffect {
        std::string name;  // "pkgEffectName": the effect key
        std::string guid;  // "pkgEffectGuid"
        std::vector<ZR_Modrel_parameters> parameters;       // "pkgParameters"
        std::vector<ZR_Modrel_parameters> afterParameters;  // "pkgAfterParameteres" (name, type, value)
    };
    struct ZR_Modrel_zrmClips {
        std::string guid;  // "pkgClipGuid"
        std::vector<ZR_Modrel_zrmEffect> effects;  // "pkgEffects", in render order
    };
    struct ZR_Modrel_zrmTracks {
        std::string guid;  // "pkgTrackGuid"
        std::vector<ZR_Modrel_zrmClips> clips;  // "pkgClips"
    };
    struct ZREffectRenderLayerData {
        std::string name;  // always ""
        std::vector<ZR_Modrel_zrmTracks> pkgTracks;  // in render order
    };

    // ---- Table types -----------------------------------------------------------------------------

    using EffectPtr = std::shared_ptr<ET::ETEffect>;
    // Effect guid -> root effect, in package order.
    using EffectTable = ZROrderedTable<EffectPtr>;
    // Effect guid -> prepared parameter entities, in JSON order.
    using ParameterTable = ZROrderedTable<ET::ETEffectParamList>;
    // Parameter key + ":" + effect guid -> root record of a related-parameter group.
    using RelateTable = ZROrderedTable<ZR_Modrel_parameters>;
    // Parameter key + ":" + effect guid -> video of a UrlInput parameter.
    using VideoTable = ZROrderedTable<std::shared_ptr<ZRVideoSource>>;

    ZRModrelRenderLayerBase() = default;
    ~ZRModrelRenderLayerBase() override;

    // ---- Parsing ---------------------------------------------------------------------------------

    // Parses the effect-package layer JSON. Scalars are read from the text of their JSON value
    // (numbers and quoted numbers alike). Throws std::invalid_argument naming what failed for a
    // text that is not JSON, a value of the wrong shape or a missing key. Writes the time taken
    // to the runtime's debug log.
    static ZREffectRenderLayerData ConvertJsonToLayerData(const std::string& json);

    // ---- Virtual operations ----------------------------------------------------------------------

    // Builds the effect tree from the layer JSON (see the header comment); preparing again
    // replaces every table. An empty json answers false. An unknown effect key, a missing JSON
    // key, a duplicate effect guid or a failing effect operation propagates (the tables are then
    // partial). A package resource path leaving the resource folder fails the same way
    // (std::invalid_argument). A video whose description cannot be had is logged and left empty;
    // an image that does not load (or an empty resource value) becomes the plain white texture
    // and is logged.
    orvik::Task<bool> Prepare(std::string json) override;
    // Clears the package texture cache, starts the clean-up of every root effect, empties the
    // effect table and gives back the image references; completes at once. The video sources
    // and the command list of the layer base are left alone.
    orvik::Task<void> Cleanup() override;
    // The host layer that runs this layer as a child effect (not owned); none while detached.
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return hostRenderLayer_; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) override { hostRenderLayer_ = host; }
    // Called by UpdateFrameCountByDuration when the frame count or the frame rate changed;
    // subclasses drop their per-duration caches here. Does nothing here.
    virtual void OnTotalFrameCountHasChanged(std::int32_t frameCount);

    // ---- Frame counting --------------------------------------------------------------------------

    // n = round-half-even(float(duration) * float(frame rate)) + 1 from the current-frame
    // parameters; stores n and a frame rate that moved by more than 0.1, and calls
    // OnTotalFrameCountHasChanged(n) when either changed. Throws std::logic_error without a
    // current parameter set.
    void UpdateFrameCountByDuration();

    // ---- Inspection ------------------------------------------------------------------------------

    const ZREffectRenderLayerData& orgData() const noexcept { return _orgData; }
    // None before a successful table build (after a factory that yielded no effect).
    const std::optional<EffectTable>& cacheEffects() const noexcept { return _cacheEffects; }
    const ParameterTable& effectPackageParameters() const noexcept { return _effectPackageParameters; }
    const RelateTable& relateParameters() const noexcept { return _relateParameters; }
    const VideoTable& videoSourceDic() const noexcept { return _videoSourceDic; }
    const std::shared_ptr<Modrel::ETRenderTextureCacheManager>& childCacheManager() const noexcept {
        return _childCacheManager;
    }
    std::int32_t renderDurationFrameCount() const noexcept { return _renderDurationFrameCount; }
    double currentFPS() const noexcept { return _currentFPS; }

    // The table key of a parameter of an effect: key + ":" + effect guid.
    static std::string ParameterName(const std::string& paramKey, const std::string& effectGuid) {
        return paramKey + ":" + effectGuid;
    }

protected:
    double _currentFPS = 30.0;
    ZREffectRenderLayerData _orgData;
    std::optional<EffectTable> _cacheEffects;
    ParameterTable _effectPackageParameters;
    RelateTable _relateParameters;
    VideoTable _videoSourceDic;
    std::shared_ptr<Modrel::ETRenderTextureCacheManager> _childCacheManager;
    std::int32_t _renderDurationFrameCount = 0;

private:
    // The value of a prepared parameter; stores resources it loads.
    orvik::Task<void> PrepareParameterValue(const ZR_Modrel_zrmEffect& effect, const ZR_Modrel_parameters& record,
                                            ET::ETEffectParamEntity& entity);
    orvik::Task<ET::ETParamValue> LoadUrlInput(const std::string& effectGuid, const std::string& paramKey,
                                               const std::string& value);
    // Gives back every image reference this layer holds.
    void ReleaseLoadedImages() noexcept;

    ZRChildEffectHostRenderLayerBase* hostRenderLayer_ = nullptr;
    std::vector<std::shared_ptr<orvik::gpu::Texture2D>> loadedImages_;
};
