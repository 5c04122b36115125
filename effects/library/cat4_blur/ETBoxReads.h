#pragma once
// The reads of the box passes of the box blurs (4_7_boxBlur/) and the mean blur (4_9_avgblur/),
// worked out on the CPU for each draw and handed to box_blur.glsl's orvikBoxReadsAlong and
// orvikBoxReadsSquare as two vectors.
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/GpuTypes.h"

namespace ET::box_blur {

// The reads of one box of radius r texels along an axis (box_blur.glsl's orvikBoxReadsAlong):
// bilinear reads at offsets in texels from the centre, their weights summing to 1. The box is the
// window of the centre and floor(r) texels on each side at weight 1 and the texels at floor(r) + 1
// at frac(r), divided by 2 r + 1. The centre is read alone and, while a side needs at most
// maxSideReads reads, the texels d and d + 1 (d = 1, 3, 5, ...) of each side together, between the
// two at the ratio of their weights: read at a texel centre that is the box exactly, and the reads
// are mirror-symmetric about any read point. A wider box reads maxSideReads equal segments of
// (0.5, r + 0.5] on each side at their middles, weighted by their length.
constexpr int kMaxSideReads = 12;
struct Reads {
    float centreWeight = 1.0f;
    // Pairs at +-(firstOffset + j step), j < innerPairs, each read weighing innerWeight.
    int innerPairs = 0;
    float firstOffset = 0.0f, step = 0.0f, innerWeight = 0.0f;
    // The outermost pair at +-lastOffset (none with lastWeight 0).
    float lastOffset = 0.0f, lastWeight = 0.0f;

    // Every read as (offset, weight), the centre first.
    std::vector<std::pair<float, float>> List() const;
};
Reads ReadsFor(float r, int maxSideReads = kMaxSideReads);

// Edge clamping and a linear filter (Point becomes Bilinear) on a texture while the box reads
// sample it, its own settings back when this goes out of scope (no texture: nothing).
class LinearClampedReads {
public:
    explicit LinearClampedReads(ETEffect::TexturePtr texture);
    ~LinearClampedReads();
    LinearClampedReads(const LinearClampedReads&) = delete;
    LinearClampedReads& operator=(const LinearClampedReads&) = delete;

private:
    ETEffect::TexturePtr texture_;
    orvik::gpu::TextureWrapMode wrap_ = orvik::gpu::TextureWrapMode::Clamp;
    orvik::gpu::FilterMode filter_ = orvik::gpu::FilterMode::Bilinear;
};

// Hands `reads` to the material of `effect` (_BoxReads, _BoxReadEnds).
void SetupReads(ETEffect& effect, const Reads& reads);

// The radius in source texels of a box of `radius` pixels of the full-size picture along an axis
// whose source side is `source` and target side `target` texels: the larger of the two is full size.
float SourceRadius(float radius, std::int32_t source, std::int32_t target);

}  // namespace ET::box_blur
