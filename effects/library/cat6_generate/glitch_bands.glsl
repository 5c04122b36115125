// Band glitches of the glitch generators: a band noise that pushes the layer sideways, and the
// read of a shifted layer with its colour channels optionally apart.
#include "lib/fbm.glsl"
#include "lib/sampling.glsl"

// The shift (-1 to 1) of the band at t (0..1 across the bands) for an evolution and a seed:
// `narrowness` sets how many bands the layer has, `blockiness` (0..1) how far a band is one hard
// block rather than a smooth run, `minimizer` (0 or more) how strongly the weak shifts are pressed
// towards 0, leaving only the strong ones.
float glitchBandShift(float t, float evolution, float seed, float narrowness, float blockiness, float minimizer) {
    float bands = 2.0 + min(abs(narrowness), 200.0) * 4.0;
    float c = t * bands;
    c = mix(c, floor(c), clamp(blockiness, 0.0, 1.0));
    float n = orvikValueNoise(vec3(c, evolution * 3.0, seed * 7.31)) * 2.0 - 1.0;
    n = clamp(n * 1.6, -1.0, 1.0);
    return sign(n) * pow(abs(n), 1.0 + clamp(minimizer, 0.0, 100.0) * 0.15);
}

// The layer read at uv + shift, each channel whose switch in `channelOn` is on (1) read a further
// `split` apart (red forward, green not at all beyond half, blue backward); transparent outside.
vec4 glitchSplitRead(sampler2D tex, vec2 uv, vec2 shift, vec3 channelOn, vec2 split) {
    vec4 c = orvikSampleInside(tex, uv + shift);
    vec4 r = orvikSampleInside(tex, uv + shift + split * channelOn.r);
    vec4 g = orvikSampleInside(tex, uv + shift + split * 0.5 * channelOn.g);
    vec4 b = orvikSampleInside(tex, uv + shift - split * channelOn.b);
    return vec4(r.r, g.g, b.b, max(c.a, max(r.a, max(g.a, b.a))));
}
