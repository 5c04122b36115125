// The cross blur's smear (straight RGBA, channels in [0, 1]): along one axis of a texture of n
// texels on that axis, a strength s in [0, 1] reaches R = s 0.25 n texels each way. The smear at
// texel p is the mean of the 17 texels p + d o_i, i = -8 .. 8, o_i = floor(i R / 8 + 0.5) (texels,
// clamped to the edge), d the axis; s = 0 gives the texel itself. p is the texel of tex under uv,
// so the target may differ in size from tex (pooled temporaries are reused when a few pixels off).
const int ORVIK_CROSS_TAPS = 8;

vec4 orvikCrossSmear(sampler2D tex, vec2 uv, ivec2 d, float s) {
    ivec2 size = textureSize(tex, 0);
    ivec2 p = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - ivec2(1));
    ivec2 last = size - ivec2(1);
    float n = float(d.x != 0 ? size.x : size.y);
    float reach = s * 0.25 * n;
    vec4 sum = vec4(0.0);
    for (int i = -ORVIK_CROSS_TAPS; i <= ORVIK_CROSS_TAPS; ++i) {
        int o = int(floor(float(i) * reach / float(ORVIK_CROSS_TAPS) + 0.5));
        sum += texelFetch(tex, clamp(p + d * o, ivec2(0), last), 0);
    }
    return sum / float(2 * ORVIK_CROSS_TAPS + 1);
}
