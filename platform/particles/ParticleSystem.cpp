/*
 * Runs a particle system on the CPU, from emission to a finished quad mesh. Each step first
 * updates the particles already alive, then lists the step's rate and burst emissions in time
 * order and creates them, bringing every new particle up to the end of the step with the same
 * update routine. Two kinds of randomness are used: a sequential stream restarted from the
 * system's seed, and a hash of each particle's own seed, which gives a property the same number on
 * every evaluation. Size, colour and sheet tile are not stored but derived from a particle's age
 * when the mesh is baked. A system becomes stopped only when it has no particles left, and
 * starting it again from there resets its clock and random stream.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/Mesh.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleScene.h"

namespace orvik::particles {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Per-particle random channels: each property draws its own number from the particle's seed.
enum Channel : std::uint32_t {
    // The values feed the hash, so inserting or reordering names changes what an existing seed
    // produces; append new ones at the end. Numbering starts at 1 because Mix32(0) is 0, and
    // channel 0 would hash the bare seed.
    kLifetime = 1, kSpeed, kSize, kSizeX, kSizeY, kSizeZ, kRotation, kRotationX, kRotationY, kRotationZ,
    kColor, kVelX, kVelY, kVelZ, kOrbX, kOrbY, kOrbZ, kRadial, kSpeedModifier, kLimit, kColorLife,
    kSizeLife, kRotLifeX, kRotLifeY, kRotLifeZ, kNoise, kSheetFrame, kStartFrame, kForceX, kForceY,
};

// Xor-shifts and multiplications by odd numbers can each be undone, so different inputs give
// different outputs. Zero maps to zero.
std::uint32_t Mix32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The emission cycle a time / duration ratio falls in, held inside the int range.
int CycleIndex(float cycles) {
    const float whole = std::floor(cycles);
    // 2147483520 is the largest float below 2^31, and casting a larger one to int would be
    // undefined. It also lies below the largest int, so a loop counting up to and including this
    // index can end without overflow.
    if (!(whole > -2147483520.0f)) return whole > 0.0f ? 2147483520 : -2147483520;  // NaN: the lower end
    return whole < 2147483520.0f ? static_cast<int>(whole) : 2147483520;
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1. For example, 0x80000000 becomes 8388608 / 16777216 = 0.5.
float ToUnit(std::uint32_t x) { return static_cast<float>(x >> 8) * (1.0f / 16777216.0f); }

// Depends on nothing but seed and channel, so a property evaluated again every step keeps its
// place between its two curves instead of flickering.
float Random01(std::uint32_t seed, std::uint32_t channel) { return ToUnit(Mix32(seed ^ Mix32(channel * 0x9E3779B9U))); }

// The slope is zero at 0 and at 1, which lets neighbouring noise cells join without a visible
// crease.
float SmoothStep01(float t) { return t * t * (3.0f - 2.0f * t); }

// A min-max value for a particle: its random number is drawn only by the random modes.
float Eval(const MinMaxCurve& c, float t, std::uint32_t seed, std::uint32_t channel) {
    const bool random = c.mode == MinMaxCurveMode::TwoCurves || c.mode == MinMaxCurveMode::TwoConstants;
    return c.Evaluate(t, random ? Random01(seed, channel) : 0.0f);
}

Color Eval(const MinMaxGradient& g, float t, std::uint32_t seed, std::uint32_t channel) {
    const bool random = g.mode == MinMaxGradientMode::TwoColors || g.mode == MinMaxGradientMode::TwoGradients ||
                        g.mode == MinMaxGradientMode::RandomColor;
    return g.Evaluate(t, random ? Random01(seed, channel) : 0.0f);
}

// The lattice cell of a coordinate; coordinates beyond the int range (and NaN) fall in cell 0,
// so that a neighbour cell (+1) stays inside it as well.
int FloorToInt(float v) {
    if (!(std::fabs(v) < 2147483520.0f)) return 0;
    // The cast truncates towards zero, so negative fractions need one step down: -1.5 gives -1 and
    // then -2, while -2.0 stays -2.
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

// Three channels of value noise in [-1, 1] at p: hashed lattice values, smoothstep-trilinear.
Vector3 ValueNoise3(const Vector3& p) {
    const int ix = FloorToInt(p.x), iy = FloorToInt(p.y), iz = FloorToInt(p.z);
    // The position inside the cell: 0 for coordinates too large to have a fraction, infinite or NaN.
    const auto fraction = [](float v) { return std::isfinite(v) ? v - std::floor(v) : 0.0f; };
    const float tx = SmoothStep01(fraction(p.x));
    const float ty = SmoothStep01(fraction(p.y));
    const float tz = SmoothStep01(fraction(p.z));
    float c[3][8];
    for (int corner = 0; corner < 8; ++corner) {
        // Bit 0 of the corner number selects the x neighbour, bit 1 the y and bit 2 the z. The
        // lerps below rely on this numbering. Unsigned values make the hash products wrap in a
        // defined way, also for negative cells.
        const auto x = static_cast<std::uint32_t>(ix + (corner & 1));
        const auto y = static_cast<std::uint32_t>(iy + ((corner >> 1) & 1));
        const auto z = static_cast<std::uint32_t>(iz + ((corner >> 2) & 1));
        const std::uint32_t h = Mix32(x * 0x8da6b343U ^ y * 0xd8163841U ^ z * 0xcb1ab31fU);
        for (std::uint32_t ch = 0; ch < 3; ++ch) {
            // Each channel hashes the corner again with its own multiple, so the three output
            // components vary independently of one another.
            std::uint32_t v = (h ^ ((ch + 1) * 0x9E3779B9U)) * 0x2c1b3c6dU;
            v ^= v >> 15;
            v *= 0x297a2d39U;
            v ^= v >> 15;
            c[ch][corner] = ToUnit(v) * 2.0f - 1.0f;
        }
    }
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float out[3];
    for (int ch = 0; ch < 3; ++ch) {
        const float* k = c[ch];
        // Corners 0 to 3 are the low z face and 4 to 7 the high one; each is blended along x, then
        // y, and the two results along z.
        const float y0 = lerp(lerp(k[0], k[1], tx), lerp(k[2], k[3], tx), ty);
        const float y1 = lerp(lerp(k[4], k[5], tx), lerp(k[6], k[7], tx), ty);
        out[ch] = lerp(y0, y1, tz);
    }
    return Vector3(out[0], out[1], out[2]);
}

Color ToColor(const Color32& c) {
    return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// Turns the pair by angle radians from right towards up: at a quarter turn right becomes up and up
// becomes -right. upOut must not be the same variable as up or right, since it is written before
// both are read again for the return value.
Vector3 RotateInPlane(const Vector3& right, const Vector3& up, float angle, Vector3& upOut) {
    const float c = std::cos(angle), s = std::sin(angle);
    upOut = up * c - right * s;
    return right * c + up * s;
}

}  // namespace

// ---------------------------------------------------------------- shape

namespace {
// Returns an empty list for an empty image or an unsupported channel count. One channel is read as
// opaque grey, two as grey with alpha. Rows keep the order of the image.
std::vector<Color32> ToRgba(const Image& image) {
    std::vector<Color32> out;
    if (image.empty() || image.channels < 1 || image.channels > 4) return out;
    out.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, y);
            switch (image.channels) {
            case 1: out.emplace_back(p[0], p[0], p[0], 255); break;
            case 2: out.emplace_back(p[0], p[0], p[0], p[1]); break;
            case 3: out.emplace_back(p[0], p[1], p[2], 255); break;
            default: out.emplace_back(p[0], p[1], p[2], p[3]); break;
            }
        }
    return out;
}
}  // namespace

// The size is copied even when ToRgba yields no pixels, so SetSprite compares the pixel count with
// the size before indexing. The pivot is a fraction of the sprite's size, counted from the bottom
// left, as Emit applies it.
std::shared_ptr<SpriteShape> SpriteShape::FromImage(const Image& image, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<SpriteShape>();
    s->width = image.width;
    s->height = image.height;
    s->pixels = ToRgba(image);
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

// As with sprites, the size may be set while the pixels are empty; Emit checks the count before it
// samples.
std::shared_ptr<ShapeTexture> ShapeTexture::FromImage(const Image& image) {
    auto t = std::make_shared<ShapeTexture>();
    t->width = image.width;
    t->height = image.height;
    t->pixels = ToRgba(image);
    return t;
}

// Rebuilds the emission mesh in pixel units from the sprite's opaque pixels. The old mesh is
// dropped first, so a null or unusable sprite leaves an empty one. The pixels are read here once;
// changing them later does not alter the mesh.
void ShapeModule::SetSprite(std::shared_ptr<const SpriteShape> sprite) {
    sprite_ = std::move(sprite);
    spriteMesh_ = SpriteMesh();
    if (!sprite_ || sprite_->width <= 0 || sprite_->height <= 0) return;
    const int w = sprite_->width, h = sprite_->height;
    if (static_cast<int>(sprite_->pixels.size()) < w * h) return;
    // Cell (x, y) with y up: pixel row h - 1 - y.
    auto opaque = [&](int x, int y) {
        // Outside the image counts as transparent, so opaque pixels on the border get outline
        // edges too.
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        return sprite_->pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)].a >= 128;
    };
    // There is one more corner than pixels in each direction. Flags are used because up to four
    // pixels share a corner, and each corner should enter the vertex list once and be picked with
    // the same chance.
    std::vector<char> corner(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) continue;
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const Vector2 p00{fx, fy}, p10{fx + 1.0f, fy}, p01{fx, fy + 1.0f}, p11{fx + 1.0f, fy + 1.0f};
            for (int cy = 0; cy < 2; ++cy)
                for (int cx = 0; cx < 2; ++cx) corner[static_cast<size_t>(y + cy) * (w + 1) + (x + cx)] = 1;
            // A side is kept only where the neighbour is transparent: a lone pixel yields four
            // edges, two adjacent ones six. Every edge is one pixel long, so picking among them
            // with equal chance covers the outline evenly.
            if (!opaque(x, y - 1)) spriteMesh_.edges.emplace_back(p00, p10);
            if (!opaque(x + 1, y)) spriteMesh_.edges.emplace_back(p10, p11);
            if (!opaque(x, y + 1)) spriteMesh_.edges.emplace_back(p11, p01);
            if (!opaque(x - 1, y)) spriteMesh_.edges.emplace_back(p01, p00);
            // Two triangles per pixel, all of the same area, so Emit can pick one without
            // weighting. It reads the list in groups of three.
            spriteMesh_.triangles.insert(spriteMesh_.triangles.end(), {p00, p01, p11, p00, p11, p10});
        }
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            if (corner[static_cast<size_t>(y) * (w + 1) + x]) spriteMesh_.vertices.emplace_back(float(x), float(y));
}

// ---------------------------------------------------------------- camera

Matrix4x4 ParticleCamera::viewMatrix() const {
    return Matrix4x4::CameraViewMatrix(Matrix4x4::TRS(position, rotation, Vector3(1, 1, 1)));
}

Matrix4x4 ParticleCamera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

// ---------------------------------------------------------------- playback

void ParticleSystem::AddForceField(const ForceField* field) {
    // A field listed twice would accelerate particles twice, so duplicates are skipped, as is
    // null. The plain pointer is dereferenced on every update, so the field must stay alive as
    // long as it is listed here.
    if (field && std::find(forceFields_.begin(), forceFields_.end(), field) == forceFields_.end())
        forceFields_.push_back(field);
}

// Every call advances the shared stream, so adding or removing a draw anywhere changes all later
// particles of a run.
std::uint32_t ParticleSystem::NextRandom() {
    // splitmix64
    rng_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float ParticleSystem::NextRandom01() { return ToUnit(NextRandom()); }

// Resetting the stream to the seed makes a restart repeat the same run, given the same settings
// and step lengths. Particles are not cleared here; the paths that set the stopped state leave
// none behind.
void ParticleSystem::Start() {
    state_ = State::Playing;
    emitting_ = true;
    totalTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
    rng_ = randomSeed;
}

void ParticleSystem::Play() {
    // Only a stopped system begins anew; a paused one keeps its clock, stream and particles.
    if (state_ == State::Stopped) Start();
    else state_ = State::Playing;
}

void ParticleSystem::Pause() {
    // Starting first means a later Play resumes from time zero with emission on.
    if (state_ == State::Stopped) Start();
    state_ = State::Paused;
}

// Without clearing, living particles play out and the state stays as it is; Step turns it to
// stopped once the last one has died.
void ParticleSystem::Stop(StopBehavior behavior) {
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) {
        state_ = State::Stopped;
        totalTime_ = 0.0f;
    }
}

void ParticleSystem::Clear() { particles_.clear(); }

// Advances by dt in a single Step, however long, and leaves the system paused, or stopped if that
// step finished it. Forces and curves are sampled once per step, so one long call and several
// short ones can give different results.
void ParticleSystem::Simulate(float dt, bool restart) {
    if (restart) {
        particles_.clear();
        state_ = State::Stopped;
    }
    if (state_ == State::Stopped) Start();
    Step(dt);
    if (state_ != State::Stopped) state_ = State::Paused;
}

float ParticleSystem::time() const {
    // The lower bound keeps fmod and the divisions by the duration away from zero. With a duration
    // of 5 and 12 seconds elapsed, a looping system reports 2 and a one-shot system 5.
    const float d = std::max(main.duration, 1e-4f);
    if (!main.loop) return std::min(totalTime_, d);
    return std::fmod(totalTime_, d);
}

Matrix4x4 ParticleSystem::EmitterMatrix() const {
    return transform_ ? transform_->localToParent() : Matrix4x4::identity;
}

// ---------------------------------------------------------------- stepping

void ParticleSystem::Step(float dt) {
    // Written this way to turn away NaN as well as zero and negative steps. No random number is
    // drawn, so such a call leaves the run unchanged.
    if (!(dt > 0.0f)) return;
    const float t0 = totalTime_, t1 = t0 + dt;

    // Must come before emission: new particles are already carried to t1 by Emit and would
    // otherwise age twice. Removing the dead first also frees their places under the cap for this
    // step.
    auto dead = std::remove_if(particles_.begin(), particles_.end(),
                               [&](Particle& p) { return !UpdateParticle(p, dt, t1); });
    particles_.erase(dead, particles_.end());

    const float d = std::max(main.duration, 1e-4f);
    if (emitting_ && emission.enabled) {
        // Room left under the particle cap: no step lists more emissions from one source (the
        // rate, or one burst repetition) than could still become particles, so a huge rate or
        // burst count costs no more than a full system.
        const int cap = std::min(main.maxParticles, kMaxParticlesLimit);
        const int room = std::max(0, cap - particleCount());
        // Emissions in time order; a burst repetition is one entry of `count` particles.
        struct Emission {
            // time is on the totalTime_ clock; cycleNorm is the place within the cycle, from 0 to
            // 1, at which the start curves are read.
            float time, cycleNorm;
            int count;
        };
        std::vector<Emission> emissions;
        auto cycleNorm = [&](float t) {
            const float c = main.loop ? std::fmod(t, d) : std::min(t, d);
            return c / d;
        };
        // A one-shot system stops emitting at its duration even inside a step: with a duration of
        // 5, a step from 4.9 to 5.1 emits for 0.1 seconds.
        const float emitEnd = main.loop ? t1 : std::min(t1, d);
        // The rate is sampled once, at the start of the step. The random number is drawn whatever
        // the curve's mode, so the mode does not shift the stream.
        const float rate = emission.rateOverTime.Evaluate(cycleNorm(t0), NextRandom01());
        if (rate > 0.0f && emitEnd > t0) {
            const float before = emitAccumulator_;
            // The fraction of a particle left from earlier steps is carried along. With rate 10, a
            // step of 0.25 and 0.6 carried, this is 3.1: three particles at 0.04, 0.14 and 0.24
            // after t0, and 0.1 carried on.
            const float after = before + rate * (emitEnd - t0);
            const float whole = std::floor(after);
            // Compared as floats before the cast, so a huge, infinite or NaN total selects the
            // room instead of an undefined conversion.
            const int count = whole < static_cast<float>(room) ? static_cast<int>(whole) : room;
            emissions.reserve(static_cast<size_t>(count));
            for (int j = 1; j <= count; ++j) {
                const float at = t0 + (static_cast<float>(j) - before) / rate;
                emissions.push_back({at, cycleNorm(at), 1});
            }
            // Emissions beyond the room are dropped, not carried over.
            emitAccumulator_ = std::isfinite(after) ? after - whole : 0.0f;
        }
        // A step can touch several cycles. With a duration of 2, stepping from 1.9 to 4.1 visits
        // cycles 0 to 2, and a burst at time 0 fires at 2 and at 4.
        const int firstCycle = main.loop ? CycleIndex(t0 / d) : 0;
        const int lastCycle = main.loop ? CycleIndex(t1 / d) : 0;
        for (const Burst& burst : emission.bursts) {
            for (int q = firstCycle; q <= lastCycle; ++q) {
                // A cycle count of 0 repeats until the duration is reached.
                for (std::int64_t k = 0; burst.cycleCount == 0 || k < burst.cycleCount; ++k) {
                    const float offset = burst.time + static_cast<float>(k) * burst.repeatInterval;
                    // Without a positive interval only the first repetition counts; otherwise an
                    // unlimited burst would stay at the same offset for ever.
                    if (offset >= d || (k > 0 && !(burst.repeatInterval > 0.0f))) break;
                    const float at = static_cast<float>(q) * d + offset;
                    // The step covers t0 up to but not including t1, so a burst exactly on a
                    // boundary belongs to the later step and does not fire twice.
                    if (at < t0) continue;
                    if (at >= t1) break;  // later repetitions are later still
                    // Both numbers are drawn before the test, so a burst that fails it uses as
                    // many here as one that passes. As chance is below 1, a probability of 1
                    // always fires and 0 does not.
                    const float chance = NextRandom01();
                    const float countRandom = NextRandom01();
                    if (chance >= burst.probability) continue;
                    const float n = burst.count.Evaluate(offset / d, countRandom);
                    // Rounded to the nearest (halves away from zero), at most the room left.
                    const int count = !(n >= 0.5f) ? 0
                                      : static_cast<double>(n) >= static_cast<double>(room)
                                          ? room
                                          : static_cast<int>(std::lround(n));
                    if (count > 0) emissions.push_back({at, offset / d, count});
                }
            }
        }
        // Order matters because the cap cuts off the tail and because each Emit draws from the
        // stream. Stability keeps equal times in listing order: the rate first, then bursts as
        // configured.
        std::stable_sort(emissions.begin(), emissions.end(),
                         [](const Emission& a, const Emission& b) { return a.time < b.time; });
        for (const Emission& e : emissions) {
            // The count is tested again each time because Emit may add nothing, when the lifetime
            // is not positive or ends within this step.
            for (int i = 0; i < e.count && particleCount() < cap; ++i) Emit(e.time, e.cycleNorm, t1);
            if (particleCount() >= cap) break;
        }
    }

    totalTime_ = t1;
    if (!main.loop && t1 >= d) emitting_ = false;
    // Also completes an earlier Stop that left particles alive.
    if (!emitting_ && particles_.empty()) {
        state_ = State::Stopped;
        totalTime_ = 0.0f;
    }
}

void ParticleSystem::Emit(float emitTime, float cycleNorm, float stepEnd) {
    Particle p;
    p.randomSeed = NextRandom();
    const std::uint32_t s = p.randomSeed;
    p.startLifetime = Eval(main.startLifetime, cycleNorm, s, kLifetime);
    // Rejects zero, negative and NaN lifetimes, since later code divides the age by this value.
    if (!(p.startLifetime > 0.0f)) return;
    const float speed = Eval(main.startSpeed, cycleNorm, s, kSpeed);
    if (main.startSize3D) {
        p.startSize = Vector3(Eval(main.startSizeX, cycleNorm, s, kSizeX),
                              Eval(main.startSizeY, cycleNorm, s, kSizeY),
                              Eval(main.startSizeZ, cycleNorm, s, kSizeZ));
    } else {
        const float size = Eval(main.startSize, cycleNorm, s, kSize);
        p.startSize = Vector3(size, size, size);
    }
    if (main.startRotation3D) {
        p.rotation = Vector3(Eval(main.startRotationX, cycleNorm, s, kRotationX),
                             Eval(main.startRotationY, cycleNorm, s, kRotationY),
                             Eval(main.startRotationZ, cycleNorm, s, kRotationZ));
    } else {
        p.rotation = Vector3(0, 0, Eval(main.startRotation, cycleNorm, s, kRotation));
    }
    p.startColor = Eval(main.startColor, cycleNorm, s, kColor);

    // Emitter shape, in the shape's own space, then placed by the shape transform.
    Vector3 pos, dir(0, 0, 1);
    Color tint(1, 1, 1, 1);
    bool tinted = false;
    if (shape.enabled) {
        const float radius = std::max(shape.radius, 0.0f);
        const float thick = Mathf::Clamp01(shape.radiusThickness);
        // The square root spreads points evenly over the area instead of crowding the centre. A
        // thickness of 0 puts them on the rim and 1 fills the disc; 0.5 gives inner = 0.25, so
        // radii run from half the radius to the full one.
        auto discPoint = [&](float& theta) {
            theta = kTwoPi * NextRandom01();
            const float inner = (1.0f - thick) * (1.0f - thick);
            return radius * std::sqrt(inner + (1.0f - inner) * NextRandom01());
        };
        switch (shape.shapeType) {
        case ShapeKind::Sphere: {
            // An even z together with an even angle covers the sphere's surface evenly.
            const float z = 2.0f * NextRandom01() - 1.0f;
            const float phi = kTwoPi * NextRandom01();
            const float xy = std::sqrt(std::max(0.0f, 1.0f - z * z));
            dir = Vector3(xy * std::cos(phi), xy * std::sin(phi), z);
            // Volume grows with the cube of the radius, hence the cube and the cube root: a
            // thickness of 0.5 gives 0.125 and radii from half the radius outwards.
            const float inner = (1.0f - thick) * (1.0f - thick) * (1.0f - thick);
            pos = dir * (radius * std::cbrt(inner + (1.0f - inner) * NextRandom01()));
            break;
        }
        case ShapeKind::Circle: {
            float theta = 0;
            const float rho = discPoint(theta);
            dir = Vector3(std::cos(theta), std::sin(theta), 0);
            pos = dir * rho;
            break;
        }
        case ShapeKind::Cone:
        case ShapeKind::ConeVolume: {
            float theta = 0;
            const float rho = discPoint(theta);
            // Staying below 90 degrees keeps cos(tilt) above zero for the division in the volume
            // case.
            const float spread = Mathf::Clamp(shape.angle, 0.0f, 89.9f) * Mathf::Deg2Rad;
            // The tilt grows from the axis to the rim: with an angle of 30, a point at half the
            // radius leans 15 degrees. A zero radius has no such distance, so the tilt is drawn at
            // random.
            const float tilt = radius > 0.0f ? spread * (rho / radius) : spread * std::sqrt(NextRandom01());
            const Vector3 radial(std::cos(theta), std::sin(theta), 0);
            dir = Vector3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
            pos = radial * rho;
            if (shape.shapeType == ShapeKind::ConeVolume) {
                const float h = std::max(shape.length, 0.0f) * NextRandom01();
                // h is measured along the axis; dividing by the cosine moves the point along its
                // slanted direction until its z equals h.
                pos += dir * (h / std::cos(tilt));
            }
            break;
        }
        case ShapeKind::Box:
            // A unit cube around the origin; the shape's scale below gives it its size.
            pos = Vector3(NextRandom01() - 0.5f, NextRandom01() - 0.5f, NextRandom01() - 0.5f);
            break;
        case ShapeKind::BoxShell: {
            const Vector3 sc(std::fabs(shape.scale.x), std::fabs(shape.scale.y), std::fabs(shape.scale.z));
            // Faces are weighted by their scaled area so that coverage stays even. A scale of (2,
            // 1, 1) gives 1, 2 and 2, and a draw of 0.5 makes pick 2.5, which selects axis 1. That
            // coordinate is then fixed to one of the two opposite faces.
            const float wx = sc.y * sc.z, wy = sc.x * sc.z, wz = sc.x * sc.y;
            const float pick = NextRandom01() * (wx + wy + wz);
            const int axis = pick < wx ? 0 : (pick < wx + wy ? 1 : 2);
            pos = Vector3(NextRandom01() - 0.5f, NextRandom01() - 0.5f, NextRandom01() - 0.5f);
            pos[axis] = NextRandom01() < 0.5f ? -0.5f : 0.5f;
            break;
        }
        case ShapeKind::BoxEdge: {
            const Vector3 sc(std::fabs(shape.scale.x), std::fabs(shape.scale.y), std::fabs(shape.scale.z));
            // Here the weight is edge length: with a scale of (2, 1, 1), half of the particles
            // land on edges along x. The chosen axis varies along the edge while the other two sit
            // at corners.
            const float pick = NextRandom01() * (sc.x + sc.y + sc.z);
            const int axis = pick < sc.x ? 0 : (pick < sc.x + sc.y ? 1 : 2);
            pos = Vector3(NextRandom01() < 0.5f ? -0.5f : 0.5f, NextRandom01() < 0.5f ? -0.5f : 0.5f,
                          NextRandom01() < 0.5f ? -0.5f : 0.5f);
            pos[axis] = NextRandom01() - 0.5f;
            break;
        }
        case ShapeKind::Sprite: {
            dir = Vector3(0, 0, -1);
            const auto& sprite = shape.sprite();
            const auto& mesh = shape.spriteMesh();
            Vector2 px;
            bool found = false;
            if (sprite) {
                if (shape.meshShapeType == MeshEmissionMode::Vertex && !mesh.vertices.empty()) {
                    // The min keeps the index valid should the float product round up to the
                    // count; the edge and triangle picks do the same.
                    px = mesh.vertices[std::min(mesh.vertices.size() - 1, size_t(NextRandom01() * mesh.vertices.size()))];
                    found = true;
                } else if (shape.meshShapeType == MeshEmissionMode::Edge && !mesh.edges.empty()) {
                    const auto& e = mesh.edges[std::min(mesh.edges.size() - 1, size_t(NextRandom01() * mesh.edges.size()))];
                    px = Vector2::LerpUnclamped(e.first, e.second, NextRandom01());
                    found = true;
                } else if (shape.meshShapeType == MeshEmissionMode::Triangle && !mesh.triangles.empty()) {
                    const size_t count = mesh.triangles.size() / 3;
                    const size_t t = std::min(count - 1, size_t(NextRandom01() * count));
                    const Vector2 a = mesh.triangles[3 * t], b = mesh.triangles[3 * t + 1], c = mesh.triangles[3 * t + 2];
                    // The square root makes the points even over the triangle. The three weights
                    // sum to 1: r1 = 0.5 and r2 = 0.5 give 0.5, 0.25 and 0.25.
                    const float r1 = std::sqrt(NextRandom01()), r2 = NextRandom01();
                    px = a * (1.0f - r1) + b * (r1 * (1.0f - r2)) + c * (r1 * r2);
                    found = true;
                }
            }
            // Without a sprite, or with nothing of the requested kind in its mesh, pos stays zero
            // and the particle starts at the shape's own origin.
            if (found) {
                const float w = float(sprite->width), h = float(sprite->height);
                const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
                // Pixels become units relative to the pivot: x = 48 on a sprite 64 wide with pivot
                // 0.5 and 100 pixels per unit gives 0.16.
                pos = Vector3((px.x - sprite->pivot.x * w) / ppu, (px.y - sprite->pivot.y * h) / ppu, 0);
                const auto& tex = shape.texture;
                if (shape.useTextureColor && tex && tex->width > 0 && tex->height > 0 &&
                    static_cast<int>(tex->pixels.size()) >= tex->width * tex->height) {
                    // The texture may differ in size from the sprite, so the same relative place
                    // is sampled. A point on the right border has px.x equal to w and would index
                    // one past the row without the clamp.
                    const int tx = Mathf::Clamp(static_cast<int>(px.x / w * tex->width), 0, tex->width - 1);
                    const int tyUp = Mathf::Clamp(static_cast<int>(px.y / h * tex->height), 0, tex->height - 1);
                    tint = ToColor(tex->pixels[static_cast<size_t>(tex->height - 1 - tyUp) * tex->width + tx]);
                    tinted = true;
                }
            }
            break;
        }
        }
        const Matrix4x4 m = Matrix4x4::TRS(shape.position, Quaternion::Euler(shape.rotation), shape.scale);
        pos = m.MultiplyPoint3x4(pos);
        // The direction passes through the scale as well, which can bend it; normalizing keeps the
        // scale from changing the start speed.
        dir = m.MultiplyVector(dir).normalized();
    }
    if (tinted) p.startColor = p.startColor * tint;
    // World particles take the emitter's transform once, at birth, and do not follow it later.
    // Local ones stay in emitter space until Bake applies rotation and scale.
    if (main.simulationSpace == SimulationSpace::World) {
        const Matrix4x4 e = EmitterMatrix();
        pos = e.MultiplyPoint3x4(pos);
        dir = e.MultiplyVector(dir).normalized();
    }
    p.position = pos;
    p.velocity = dir * speed;
    if (UpdateParticle(p, stepEnd - emitTime, stepEnd)) particles_.push_back(p);
}

// Ages and moves one particle, returning false once its lifetime is over. Forces and the speed
// limit change p.velocity lastingly; the over-lifetime velocity and noise are recomputed each step
// and kept apart in animatedVelocity. Curves are read at the age reached at the end of the step.
bool ParticleSystem::UpdateParticle(Particle& p, float dt, float simTime) const {
    p.age += dt;
    if (p.age >= p.startLifetime) return false;
    const float t = p.age / p.startLifetime;
    const std::uint32_t s = p.randomSeed;

    for (const ForceField* field : forceFields_) {
        if (!field || !field->enabled) continue;
        // Added in simulation space as it stands. Random modes use the same channel for every
        // field, so a particle gets the same random number from each of them.
        p.velocity.x += Eval(field->directionX, t, s, kForceX) * dt;
        p.velocity.y += Eval(field->directionY, t, s, kForceY) * dt;
    }
    if (limitVelocityOverLifetime.enabled) {
        const float limit = std::max(0.0f, Eval(limitVelocityOverLifetime.limit, t, s, kLimit));
        const float speed = p.velocity.magnitude();
        if (speed > limit && speed > 0.0f) {
            // dampen is the share of excess speed removed per 1/30 second, and the exponent makes
            // the result independent of step length. Speed 10 with limit 4 and dampen 0.1 drops to
            // 4 + 6 * 0.9 = 9.4 after 1/30 second.
            const float keep = std::pow(1.0f - Mathf::Clamp01(limitVelocityOverLifetime.dampen), dt * 30.0f);
            p.velocity *= (limit + (speed - limit) * keep) / speed;
        }
    }
    // The centre for orbital and radial motion: the emitter's position in world space, zero in its
    // own space.
    const Vector3 origin = main.simulationSpace == SimulationSpace::World && transform_ ? transform_->localPosition : Vector3();
    Vector3 own = p.velocity, extra;
    if (velocityOverLifetime.enabled) {
        const auto& v = velocityOverLifetime;
        const Vector3 linear(Eval(v.x, t, s, kVelX), Eval(v.y, t, s, kVelY),
                             Eval(v.z, t, s, kVelZ));
        const float modifier = Eval(v.speedModifier, t, s, kSpeedModifier);
        own = (own + linear) * modifier;
        const Vector3 orbital(Eval(v.orbitalX, t, s, kOrbX), Eval(v.orbitalY, t, s, kOrbY),
                              Eval(v.orbitalZ, t, s, kOrbZ));
        if (orbital.sqrMagnitude() > 0.0f) {
            // The orbital values are radians per second. They turn the position directly, so this
            // motion does not enter the velocity that Bake uses for stretching.
            const Quaternion q = Quaternion::Euler(orbital * (dt * Mathf::Rad2Deg));
            p.position = origin + q * (p.position - origin);
        }
        const float radial = Eval(v.radial, t, s, kRadial);
        if (radial != 0.0f) extra += (p.position - origin).normalized() * radial;
        // Stores the difference so that p.velocity stays untouched; writing the sum back would
        // apply the curves again every step. Velocity 5, linear 1 and modifier 2 give own = 12 and
        // a difference of 7.
        p.animatedVelocity = own - p.velocity;
    } else {
        p.animatedVelocity = Vector3();
    }
    if (noise.enabled) {
        const float strength = Eval(noise.strength, t, s, kNoise);
        if (strength != 0.0f) {
            const float scroll = noise.scrollSpeed.Evaluate(t, 0.0f) * simTime;
            // The field slides along the diagonal with the system's clock, so even a particle at
            // rest meets changing noise when the scroll speed is not zero.
            const Vector3 q = p.position * noise.frequency + Vector3(scroll, scroll, scroll);
            extra += ValueNoise3(q) * strength;
        }
    }
    p.animatedVelocity += extra;
    p.position += (own + extra) * dt;
    if (rotationOverLifetime.enabled) {
        const auto& r = rotationOverLifetime;
        if (r.separateAxes) {
            // Rotation accumulates in radians; Bake converts it to degrees where it builds a
            // quaternion.
            p.rotation += Vector3(Eval(r.x, t, s, kRotLifeX), Eval(r.y, t, s, kRotLifeY),
                                  Eval(r.z, t, s, kRotLifeZ)) * dt;
        } else {
            p.rotation.z += Eval(r.z, t, s, kRotLifeZ) * dt;
        }
    }
    return true;
}

// ---------------------------------------------------------------- appearance

Vector3 ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float t = p.age / p.startLifetime;
    // Scales the birth size afresh on each call, so nothing accumulates; CurrentColor works the
    // same way.
    return p.startSize * Eval(sizeOverLifetime.size, t, p.randomSeed, kSizeLife);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    const float t = p.age / p.startLifetime;
    return p.startColor * Eval(colorOverLifetime.color, t, p.randomSeed, kColorLife);
}

// Returns the tile's UV rectangle as left, bottom, right, top.
Vector4 ParticleSystem::CurrentTile(const Particle& p) const {
    const auto& sheet = textureSheetAnimation;
    const int nx = std::max(1, sheet.numTilesX), ny = std::max(1, sheet.numTilesY);
    const std::int64_t tiles = static_cast<std::int64_t>(nx) * ny;
    if (!sheet.enabled || tiles <= 1) return Vector4(0, 0, 1, 1);
    const float t = p.age / p.startLifetime;
    const float cycles = static_cast<float>(std::max(1, sheet.cycleCount));
    // The animation runs through its cycles over the whole lifetime: at t = 0.6 with two cycles,
    // 1.2 leaves a phase of 0.2.
    float phase = t * cycles;
    phase -= std::floor(phase);
    const float frame = Eval(sheet.frameOverTime, phase, p.randomSeed, kSheetFrame) +
                        Eval(sheet.startFrame, 0.0f, p.randomSeed, kStartFrame);
    // floor(frame) mod tiles, taken in double so that no frame (huge, infinite or NaN: tile 0)
    // meets an int conversion out of range.
    double wrapped = std::fmod(static_cast<double>(std::floor(frame)), static_cast<double>(tiles));
    if (!std::isfinite(wrapped)) wrapped = 0.0;
    // fmod keeps the sign of the frame, so frame -1 of 8 tiles wraps to 7.
    if (wrapped < 0.0) wrapped += static_cast<double>(tiles);
    const auto index = static_cast<std::int64_t>(wrapped);
    const int col = static_cast<int>(index % nx), row = static_cast<int>(index / nx);  // row 0: the top row
    // Rows count from the top while v grows upwards. On a 4 by 2 sheet, tile 5 is column 1, row 1,
    // giving (0.25, 0, 0.5, 0.5).
    return Vector4(float(col) / nx, 1.0f - float(row + 1) / ny, float(col + 1) / nx, 1.0f - float(row) / ny);
}

// ---------------------------------------------------------------- bake

void ParticleSystem::Bake(gpu::Mesh& mesh, const ParticleCamera& camera, const Quaternion& rotation,
                          const Vector3& scale) const {
    // Vertices are written relative to the emitter's position, with rotation and scale already
    // applied, so whoever draws the mesh has the translation left to add. Local particles are
    // rotated and scaled here; world ones just have the emitter position subtracted.
    mesh.Clear();
    mesh.MarkDynamic();
    const size_t n = particles_.size();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    vertices.reserve(4 * n);
    colors.reserve(4 * n);
    uvs.reserve(4 * n);
    indices.reserve(6 * n);

    const bool world = main.simulationSpace == SimulationSpace::World;
    const Vector3 emitterPosition = transform_ ? transform_->localPosition : Vector3();
    const Vector3 camRight = camera.rotation * Vector3(1, 0, 0);
    const Vector3 camUp = camera.rotation * Vector3(0, 1, 0);
    const Vector3 camForward = camera.rotation * Vector3(0, 0, 1);
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);

    for (const Particle& p : particles_) {
        const Vector3 center = world ? p.position - emitterPosition : rotation * Vector3::Scale(scale, p.position);
        const Vector3 worldCenter = center + emitterPosition;
        Vector3 velocity = p.velocity + p.animatedVelocity;
        if (!world) velocity = rotation * Vector3::Scale(scale, velocity);
        const Vector3 size3 = CurrentSize(p);
        // Absolute values keep a mirrored scale from turning the quad inside out.
        float sx = size3.x * std::fabs(scale.x), sy = size3.y * std::fabs(scale.y);
        const float depth = Vector3::Dot(worldCenter - camera.position, camForward);
        if (depth > 0.0f) {
            // maxParticleSize is a fraction of the view's height at this depth. With a 60 degree
            // field of view and depth 10 the view is about 11.55 high, so 0.5 limits a side to
            // about 5.77. Behind the camera the limit would be negative, hence the depth test.
            const float maxSide = renderer.maxParticleSize * 2.0f * depth * tanHalf;
            sx = std::min(sx, maxSide);
            sy = std::min(sy, maxSide);
        }

        Vector3 right = camRight, up = camUp;
        switch (renderer.alignment) {
        case RenderAlignment::View:
            break;
        case RenderAlignment::World:
        case RenderAlignment::Local: {
            const Quaternion base = renderer.alignment == RenderAlignment::Local ? rotation : Quaternion::identity;
            const Quaternion q = base * Quaternion::Euler(p.rotation * Mathf::Rad2Deg);
            right = q * Vector3(1, 0, 0);
            up = q * Vector3(0, 1, 0);
            break;
        }
        case RenderAlignment::Facing: {
            const Vector3 f = (worldCenter - camera.position).normalized();
            const Vector3 r = Vector3::Cross(camUp, f).normalized();
            // Looking straight along the camera's up axis leaves no usable cross product; the
            // camera's own axes then stay in place.
            if (r.sqrMagnitude() > 0.0f) {
                right = r;
                up = Vector3::Cross(f, r);
            }
            break;
        }
        case RenderAlignment::Velocity: {
            const Vector3 u = velocity.normalized();
            const Vector3 r = Vector3::Cross(u, camForward).normalized();
            // A particle at rest, or moving along the view direction, keeps the camera's axes.
            if (u.sqrMagnitude() > 0.0f && r.sqrMagnitude() > 0.0f) {
                up = u;
                right = r;
            }
            break;
        }
        }
        // World and Local have already applied the full rotation; the other alignments use just
        // its z part, as a roll within the quad's plane.
        if (renderer.alignment != RenderAlignment::World && renderer.alignment != RenderAlignment::Local) {
            Vector3 rotatedUp;
            right = RotateInPlane(right, up, p.rotation.z, rotatedUp);
            up = rotatedUp;
        }

        Vector3 bottom = center - up * (sy * 0.5f), top = center + up * (sy * 0.5f);
        Vector3 halfWidth = right * (sx * 0.5f);
        if (renderer.renderMode == RenderMode::Stretch) {
            const Vector3 planar = velocity - camForward * Vector3::Dot(velocity, camForward);
            const float speed = velocity.magnitude();
            // Stretching replaces the alignment and roll chosen above, but needs movement across
            // the view; otherwise the quad stays as it is.
            if (planar.sqrMagnitude() > 1e-12f) {
                const Vector3 axis = planar.normalized();
                const Vector3 side = Vector3::Cross(axis, camForward).normalized();
                top = center + axis * (sy * 0.5f);
                // The tail is drawn out behind the centre by the full speed, including its part
                // along the view. Height 1, speed 10 and velocityScale 0.1 put the top 0.5 ahead
                // and the bottom 1.5 behind.
                bottom = center - axis * (sy * 0.5f + speed * renderer.velocityScale);
                halfWidth = side * (sx * 0.5f);
            }
        }

        const Color color = CurrentColor(p);
        const Vector4 tile = CurrentTile(p);
        // Taken before the pushes, so it is the index of this quad's first corner. Corners run
        // bottom left, top left, top right, bottom right, and the UVs and indices below depend on
        // that order.
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(bottom - halfWidth);
        vertices.push_back(top - halfWidth);
        vertices.push_back(top + halfWidth);
        vertices.push_back(bottom + halfWidth);
        uvs.emplace_back(tile.x, tile.y);
        uvs.emplace_back(tile.x, tile.w);
        uvs.emplace_back(tile.z, tile.w);
        uvs.emplace_back(tile.z, tile.y);
        for (int i = 0; i < 4; ++i) colors.push_back(color);
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetUVs(std::move(uvs));
    mesh.SetTriangles(std::move(indices));
    mesh.RecalculateBounds();
}

}  // namespace orvik::particles
