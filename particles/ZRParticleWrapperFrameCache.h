#pragma once
// ZRParticleWrapper: the frame-state cache variant of the emitter wrapper. It was designed to keep
// the simulation's state per frame so that a frame could be shown again without re-simulating,
// but its constructor always fails ("请使用 ZRParticleWrapperWithoutCache"): no instance ever
// exists and the layer creates ZRParticleWrapperWithoutCache (ZRParticleWrapper.h) only.
//
// What remains reachable is static: the layer's test of its wrapper for this class
// (IsFrameCacheWrapper; such a wrapper would take the three layer matrices through
// SetupLocalToWorldMatrix instead of ReloadParticleInfo), the time-to-index conversion the guide
// polling uses (identical to the live wrapper's), and two helpers neither wrapper calls: Equals
// and MergeRndCurve.
//
// The class lives in this file, apart from the live wrapper's header, because ZRParticleWrapper.h
// already names the live wrapper's files; the class name itself is free. Its operations other than
// the ones above are the base's (not implemented): with construction failing they cannot be
// reached.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "particles/ZRParticleValueTypes.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleValues.h"

// What the cache was meant to do next; set to Preparing by the set-up, read by nothing.
enum class ZRPartcileCacheState : std::int32_t { Standby = 0, Preparing = 1, Caching = 2, Waiting = 3 };

class ZRParticleWrapper : public ZRParticleWrapperBase {
public:
    static constexpr const char* kConstructionError = "请使用 ZRParticleWrapperWithoutCache";
    static constexpr const char* kLogPrefix = "[ParticleLayer][ZRParticleWrapper] ";

    // The playback state of one cached frame.
    struct PlaybackState {
        bool playing = false;
        bool paused = false;
        float totalTime = 0.0f;
    };
    struct CachedFrame {
        PlaybackState state;
        std::optional<std::vector<orvik::particles::Particle>> particles;
    };
    struct CachedFrameWithTrails {
        PlaybackState state;
        std::vector<orvik::particles::Particle> particles;
        std::vector<orvik::Vector3> trails;
    };

    // Makes the cache containers, then fails with std::runtime_error(kConstructionError), always.
    ZRParticleWrapper();
    ZRParticleWrapper(const ZRParticleWrapper&) = delete;
    ZRParticleWrapper& operator=(const ZRParticleWrapper&) = delete;

    // Whether the wrapper is of this class (false for null).
    static bool IsFrameCacheWrapper(const ZRIParticleWrapper* wrapper);

    // The live wrapper's conversion: round-half-to-even(float(time x fps)).
    static int TimeToIndex(double time, double fps);

    // True when |a - b| is below the smallest positive float (so only for equal values).
    static bool Equals(float a, float b);

    // The value v spread by the random amount rho (a fraction of the value, half to each side):
    //   rho the constant 0            -> v unchanged;
    //   v constant, rho a curve       -> two curves over rho's keys, values 1 -+ rho_k / 2,
    //                                    multiplier v;
    //   v and rho constants           -> the two constants v (1 - rho / 2) and v (1 + rho / 2);
    //   v a curve, rho curve/constant -> two curves over v's keys, values (1 -+ r / 2) v_k with
    //                                    r = rho at the key's time, multiplier v's;
    //   anything else                 -> the constant 0.
    // Keys keep their times, tangents and weights.
    static orvik::particles::MinMaxCurve MergeRndCurve(const orvik::particles::MinMaxCurve& value,
                                                       const orvik::particles::MinMaxCurve& random);

    // ---- state (the cache's data model; nothing fills it, since no instance exists) ----
    std::map<int, ZRParticleWrapperWithoutCache::ShapeRecord> shapeTrans;
    std::shared_ptr<orvik::gpu::Mesh> particleMesh;
    std::map<int, CachedFrame> particlesData;
    std::shared_ptr<orvik::gpu::Mesh> particleTrailsMesh;
    std::map<int, CachedFrameWithTrails> particlesDataWithTrails;
    float defaultParticleScale = 1.0f;
    std::shared_ptr<orvik::gpu::Material> particleTrailsMat;
    float projectFps = 0.0f;
    float projectStep = 0.0f;
    orvik::Vector2 projectCanvasSize;
    int frameCount = 0;
    orvik::Matrix4x4 viewMatrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 projMatrix = orvik::Matrix4x4::identity;
    ZRParticleCacheMode cacheMode = ZRParticleCacheMode::Full;
    float currentTime = 0.0f;
    int lastCacheIndex = -1;
    ZRPartcileCacheState cachingState = ZRPartcileCacheState::Standby;
};
