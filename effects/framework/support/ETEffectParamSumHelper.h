#pragma once
// ETEffectParamSumHelper: a keyframed speed integrated into a displacement per frame index.
//
// The displacement at frame n is the sum of speed[i] * tpf over the frames i < n; it is cached
// per frame index and filled on demand without gaps, so scrubbing forward costs only the new
// frames and scrubbing back costs nothing. In mode SetupAllKeyFrameValues the speed source is
// asked once per GetParam; when its map differs from the last one the displacements are
// recomputed from frame 0.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace ET {

class ETEffectParamSumHelper {
public:
    enum class SetupType : std::int32_t { SetupAllKeyFrameValues = 0, SetupParams = 1, SetupValue = 2, SetupHelper = 3 };
    using SpeedMap = std::map<std::int64_t, double>;
    using SpeedSource = std::function<SpeedMap()>;

    // Mode 0: speeds from block on every GetParam.
    void SetupAllKeyFrameValues(SpeedSource block);
    // Mode 1: a fixed speed map.
    void SetupParam(SpeedMap speeds);
    // Mode 2: a constant speed; GetParam is speed * nrfi * tpf.
    void SetupValue(double value);
    // Mode 3: delegate to another helper (held weakly; an expired helper or a cycle of helpers
    // throws std::logic_error).
    void SetupHelper(const std::shared_ptr<ETEffectParamSumHelper>& helper);

    // The displacement at frame index nrfi. Throws std::out_of_range with
    // "cacheSpeed 超出cache的Key值 nrfi={i}" when a needed speed is missing, and for a negative
    // frame index or an unknown mode.
    double GetParam(std::int64_t nrfi, double tpf);

    // Whether speeds equals the speed map of the current mode (modes 0 and 1); false otherwise.
    bool SequenceEqual(const SpeedMap& speeds) const;

    SetupType setupType() const { return _setupType; }
    // Number of cached displacements (frames 0 .. n - 1).
    std::size_t CachedFrameCount() const { return cacheDisplacement.size(); }

private:
    void FillTo(std::int64_t nrfi, double tpf);  // 按需计算速度

    SetupType _setupType = SetupType::SetupAllKeyFrameValues;
    SpeedSource cacheSpeed_BySetupAllKeyFrameValuesBlock;
    SpeedMap cacheSpeed_BySetupAllKeyFrameValues;
    SpeedMap cacheSpeed_BySetupParams;
    double cacheSpeed_BySetupValue = -999999;
    std::map<std::int64_t, double> cacheDisplacement;
    std::weak_ptr<ETEffectParamSumHelper> _cacheHelper;
    bool delegating_ = false;  // inside a delegated GetParam (cycle guard)
};

}  // namespace ET
