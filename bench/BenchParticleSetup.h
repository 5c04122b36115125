#pragma once
// The particle load the particle benchmarks share: the shipped template's system emitting 1,000
// particles per second that live 2 s (2,000 live particles once the first 2 s are past), with
// noise, a force field and start ranges, and the bare loop that steps it at 30 steps per second
// from a stopped state (optionally baking after every step).
#include <cstdint>
#include <memory>

#include "platform/gpu/Mesh.h"
#include "platform/particles/ParticleScene.h"

namespace orvik::bench {

inline constexpr int kParticleSteps = 300;
inline constexpr float kParticleDt = 1.0f / 30.0f;

// The shared settings on a system and the force field acting on it.
inline void ApplyParticleLoad(particles::ParticleSystem& ps, particles::ForceField& field) {
    using namespace orvik::particles;
    ps.main.duration = 10.0f;
    ps.main.maxParticles = 2500;
    ps.main.startLifetime = 2.0f;
    ps.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
    ps.main.startSize = MinMaxCurve(0.1f, 0.3f);
    ps.main.startColor = MinMaxGradient(orvik::Color(1, 0.5f, 0, 1), orvik::Color(0, 0.5f, 1, 1));
    ps.emission.rateOverTime = 1000.0f;
    ps.shape.shapeType = ShapeKind::Sphere;
    ps.noise.strength = 0.5f;
    ps.rotationOverLifetime.z = 1.0f;
    ps.colorOverLifetime.enabled = true;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    field.directionY = -0.5f;
}

struct BareParticleSetup {
    std::unique_ptr<particles::ParticleSceneObject> root;
    particles::ParticleSystem* system = nullptr;
    particles::ParticleCamera* camera = nullptr;
};

inline BareParticleSetup MakeBareParticleSetup() {
    BareParticleSetup s;
    s.root = particles::ParticleTemplate::Load("particle_system").Instantiate();
    s.system = s.root->FindChild("ParticleSystem")->particleSystem.get();
    s.camera = s.root->FindChild("ParticleCamera")->camera.get();
    ApplyParticleLoad(*s.system, *s.root->FindChild("ForceField")->forceField);
    return s;
}

// One pass of the bare loop: stopped, then kParticleSteps steps; returns the sum of the live
// counts after each step.
inline std::int64_t RunBareParticleSteps(BareParticleSetup& s, gpu::Mesh& mesh, bool bake) {
    std::int64_t live = 0;
    s.system->Stop(particles::StopBehavior::StopEmittingAndClear);
    for (int i = 0; i < kParticleSteps; ++i) {
        s.system->Simulate(kParticleDt);
        live += s.system->particleCount();
        if (bake) s.system->Bake(mesh, *s.camera, orvik::Quaternion::identity, orvik::Vector3(5, 5, 5));
    }
    return live;
}

}  // namespace orvik::bench
