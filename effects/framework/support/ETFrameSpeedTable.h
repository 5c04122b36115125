#pragma once
// ETFrameSpeedTable: a per-frame speed integrated into a displacement per frame, the frame's own
// speed included: displacement[n] = (speed[0] + ... + speed[n]) * tpf.
//
// (ETEffectParamSumHelper is the other rule, which stops at frame n - 1; the two are kept apart.)
//
// The displacement table is built for the frames 0 .. totalFrame - 1 from one speed table and
// kept; it is built again only when a later speed table differs from that one entry by entry
// (frame indices and values), or when the asked frame was never built. A build replaces the
// entries of the frames it reaches; entries of frames beyond them, left by an earlier build, stay
// unless the table was made with Rebuild::EmptyFirst (the water patterns' variant), which empties
// the displacement table before every build.
//
// A speed table without an entry for a frame of 0 .. totalFrame - 1, or an asked frame for which
// no displacement exists, throws std::out_of_range naming the effect key and the frame. A failed
// build keeps the new speed table and the sums of the frames before the missing one.
//
// Main thread only; one instance per effect.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

namespace ET {

class ETFrameSpeedTable {
public:
    using SpeedMap = std::map<std::int64_t, double>;
    enum class Rebuild { KeepLaterFrames, EmptyFirst };

    explicit ETFrameSpeedTable(Rebuild rebuild = Rebuild::KeepLaterFrames) : rebuild_(rebuild) {}

    // The displacement at frame nrfi for this speed table, building the table first when needed.
    double ComputeOneFrameDisplacement(const SpeedMap& speeds, std::int64_t nrfi, std::int64_t totalFrame, double tpf,
                                       std::string_view effectKey);

    // The speed table of the last build and the displacements (empty until the first build).
    const SpeedMap& Speeds() const { return cacheOneFrameSpeed; }
    const std::map<std::int64_t, double>& Displacements() const { return cacheOneFrameDisplacement; }
    // Builds started so far (a failed one included).
    std::size_t BuildCount() const { return buildCount_; }

private:
    Rebuild rebuild_;
    SpeedMap cacheOneFrameSpeed;
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
    std::size_t buildCount_ = 0;
};

}  // namespace ET
