/*
 * Turns a box radius into a short list of weighted bilinear reads and hands it to a shader.
 * ReadsFor computes the list, SetupReads packs it into two vectors, and LinearClampedReads
 * prepares the texture being sampled. The three belong together: an offset between two texels
 * blends them only under a linear filter, so the guard must be alive during the draw.
 */
#include "effects/library/cat4_blur/ETBoxReads.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET::box_blur {

using F = ETShaderFactory;

Reads ReadsFor(float r, int maxSideReads) {
    // Written as a negation so that NaN ends up as 0 too, along with negative radii.
    if (!(r > 0.0f)) r = 0.0f;
    const float whole = std::floor(r);
    const float part = r - whole;
    const float norm = 1.0f + 2.0f * r;
    maxSideReads = std::clamp(maxSideReads, 1, kMaxSideReads);
    Reads reads;
    reads.centreWeight = 1.0f / norm;
    // A read covers two texels, so 4 per side reach 8 texels: radius 8 fits, while 8.5 needs a
    // ninth and takes the segment branch.
    if (whole + (part > 0.0f ? 1.0f : 0.0f) <= static_cast<float>(2 * maxSideReads)) {
        const int last = static_cast<int>(whole) + (part > 0.0f ? 1 : 0);
        const int pairs = (last + 1) / 2;
        if (pairs == 0) return reads;
        // Every pair but the last holds two whole texels: read between them, weight 2.
        reads.innerPairs = pairs - 1;
        reads.firstOffset = 1.5f;
        reads.step = 2.0f;
        reads.innerWeight = 2.0f / norm;
        auto weight = [&](int d) {
            return d <= static_cast<int>(whole) ? 1.0f : (d == static_cast<int>(whole) + 1 ? part : 0.0f);
        };
        // For r = 2.5, norm is 6 and pairs is 2, so d = 3 with wa = 0.5 and wb = 0. The weights
        // are 1/6 + 2 x 2/6 + 2 x 0.5/6 = 1.
        const int d = 2 * pairs - 1;
        const float wa = weight(d), wb = weight(d + 1);
        // The divisor cannot be 0, because texel d is never beyond the last weighted one.
        reads.lastOffset = static_cast<float>(d) + wb / (wa + wb);
        reads.lastWeight = (wa + wb) / norm;
        return reads;
    }
    // For r = 10 and 4 reads, segment is 2.5: offsets 1.75, 4.25, 6.75 and 9.25, each weighing
    // 2.5/21. lastWeight stays 0, so there is no outer pair.
    const float segment = r / static_cast<float>(maxSideReads);
    reads.innerPairs = maxSideReads;
    reads.firstOffset = 0.5f + 0.5f * segment;
    reads.step = segment;
    reads.innerWeight = segment / norm;
    return reads;
}

std::vector<std::pair<float, float>> Reads::List() const {
    std::vector<std::pair<float, float>> list{{0.0f, centreWeight}};
    for (int j = 0; j < innerPairs; ++j) {
        const float d = firstOffset + static_cast<float>(j) * step;
        list.emplace_back(-d, innerWeight);
        list.emplace_back(d, innerWeight);
    }
    if (lastWeight > 0.0f) {
        list.emplace_back(-lastOffset, lastWeight);
        list.emplace_back(lastOffset, lastWeight);
    }
    return list;
}

void SetupReads(ETEffect& effect, const Reads& reads) {
    static const int readsId = F::GetShaderPropertyID("_BoxReads");
    static const int endsId = F::GetShaderPropertyID("_BoxReadEnds");
    effect.SetupVector4Value("_BoxReads", readsId,
                             orvik::Vector4(static_cast<float>(reads.innerPairs), reads.firstOffset, reads.step,
                                            reads.innerWeight));
    effect.SetupVector4Value("_BoxReadEnds", endsId,
                             orvik::Vector4(reads.centreWeight, reads.lastOffset, reads.lastWeight, 0.0f));
}

float SourceRadius(float radius, std::int32_t source, std::int32_t target) {
    const float src = static_cast<float>(source);
    // A half-size source of 960 for a target of 1920 turns radius 8 into 4; a source at least as
    // large as the target keeps the radius.
    return radius * src / std::max(src, static_cast<float>(target));
}

LinearClampedReads::LinearClampedReads(ETEffect::TexturePtr texture)
    : texture_(std::move(texture)) {
    if (!texture_) return;
    // Saved before the changes below, so the destructor can put back exactly these values.
    wrap_ = texture_->wrapMode();
    filter_ = texture_->filterMode();
    texture_->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    if (filter_ == orvik::gpu::FilterMode::Point) texture_->setFilterMode(orvik::gpu::FilterMode::Bilinear);
}

LinearClampedReads::~LinearClampedReads() {
    if (!texture_) return;
    texture_->setWrapMode(wrap_);
    texture_->setFilterMode(filter_);
}

}  // namespace ET::box_blur
