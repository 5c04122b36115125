#pragma once
// ETEffect_1_13_3_mxWiggle: a layer-transform generator that shakes its layer with smooth noise
// over a time that integrates the keyframed frequency frame by frame; "_Loose" opens the second
// axis, "_Angle" turns the motion, "_ScaleZ" lets the scale breathe with the noise. It draws
// nothing and serves "_Position" and "_Scale"; values computed under one reload token stay until
// the token changes.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"

namespace ET {

class ETEffect_1_13_3_mxWiggle final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;
    using RecordPtr = std::shared_ptr<Record>;

    // The frame cache guarded by the reload token: the records computed per frame and the
    // integrated time per frame, both valid for the token they were filled under.
    class MdSPTRHelper {
    public:
        // Under the stored token: true exactly when frame nrfi has no records yet. Under another
        // token (the first call always counts as another): empties both caches, keeps the new
        // token and returns true.
        bool IsReload(std::int32_t nrfi, const std::string& tokenGuid);
        // The record of frame nrfi and type, or null when either is missing.
        RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) const;
        // Stores value as the record of frame nrfi and type, replacing an older one.
        void AddSptr(const std::string& type, std::int32_t nrfi, RecordPtr value);

        std::unordered_map<std::int32_t, std::map<std::string, RecordPtr>> cache;
        // The integrated time of frame i at index i. A time is only ever built upward from the
        // highest cached frame below it (or from frame -1), so the cached frames are always
        // 0 ... size - 1 and a vector holds them without gaps.
        std::vector<double> cacheTime;
        std::optional<std::string> _tokenGuid;
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of frame nrfi for "_Position" or "_Scale" from the last reload under the current
    // token; null for "_Rotation", any other type and frames not computed.
    RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Computes frame nrfi unless it was already computed under the same token. With r1 and r2 the
    // first two draws of the generator seeded trunc(_RandomLevel x 1000) and T = GetTime(nrfi):
    //   px = r1 + _Evolution + T, py = r2 + _Evolution + T + pi (single precision),
    //   nx = 0.5 - noise(px, py), ny = 0.5 - noise(py, px),
    //   (vx, vy) = (_Intensity nx, _Loose _Intensity ny) turned by _Angle degrees about z,
    //   scale = 1 + _ScaleZ (nx + ny) / 2 in every component.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // The integrated time of frame n: 0 for n < 0; otherwise time(n - 1) + f tpf with f the
    // current "_Frequency", cached per frame under the current token (a cached time is never
    // changed). Missing frames are filled upward in a loop from the highest cached one.
    double GetTime(std::int32_t n);

    // Always throws "多变换效果，不能使用DoBlit": the generator has nothing to draw.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    MdSPTRHelper sptrHelper;
};

}  // namespace ET
