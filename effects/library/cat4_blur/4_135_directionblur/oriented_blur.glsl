// Blurs along one rotated axis: the caller's rotation matrix (about the view axis) turns the
// horizontal into the blur direction. Offsets are measured in pixels of the texture read, so the
// angle is the angle on the picture whatever its aspect. Reads outside the picture take the edge
// pixel, so the borders do not darken.
#include "lib/gauss.glsl"

// One pixel of the texture (texelSize = its _TexelSize) along the rotated horizontal, in UV.
vec2 orvikOrientedPixelStep(mat4 rotation, vec4 texelSize) {
    return (rotation * vec4(1.0, 0.0, 0.0, 0.0)).xy * texelSize.xy;
}

// tex at uv, clamped to the centres of its edge pixels.
vec4 orvikOrientedRead(sampler2D tex, vec4 texelSize, vec2 uv) {
    return texture(tex, clamp(uv, texelSize.xy * 0.5, vec2(1.0) - texelSize.xy * 0.5));
}

// One Gaussian step of 7 taps (binomial 1 6 15 20 15 6 1 / 64) at uv, the taps stepUv apart.
vec4 orvikOrientedGauss7(sampler2D tex, vec4 texelSize, vec2 uv, vec2 stepUv) {
    return orvikGauss7Taps(tex, uv, stepUv, texelSize.xy * 0.5, vec2(1.0) - texelSize.xy * 0.5);
}

// One Gaussian step of 5 taps (binomial 1 4 6 4 1 / 16) at uv, the taps stepUv apart.
vec4 orvikOrientedGauss5(sampler2D tex, vec4 texelSize, vec2 uv, vec2 stepUv) {
    return orvikGauss5Taps(tex, uv, stepUv, texelSize.xy * 0.5, vec2(1.0) - texelSize.xy * 0.5);
}

// A box of 2 halfCount + 1 taps at uv, the taps stepUv apart, each weighted `weight`. When the
// texture read is larger than the target (a down-sampling step), each tap averages acrossCount
// reads acrossUv apart across the direction, so that the rows skipped by the smaller target
// still count; with acrossCount 1 it is a plain box along the direction.
vec4 orvikOrientedBox(sampler2D tex, vec4 texelSize, vec2 uv, vec2 stepUv, int halfCount, float weight, vec2 acrossUv,
                      int acrossCount) {
    vec4 sum = vec4(0.0);
    float first = -0.5 * float(acrossCount - 1);
    for (int j = -halfCount; j <= halfCount; ++j) {
        vec2 tap = uv + stepUv * float(j);
        for (int k = 0; k < acrossCount; ++k) sum += orvikOrientedRead(tex, texelSize, tap + acrossUv * (first + float(k)));
    }
    return sum * (weight / float(acrossCount));
}
