// One-dimensional median of the including pass. The pass defines ORVIK_MEDIAN_RADIUS (its radius
// R, a constant) before including this file, then calls orvikMedian.
//
// orvikMedian(tex, axis, scale): per channel, the median of the pixels of tex on the line through
// the pixel that this fragment covers, along axis (ivec2(1, 0) horizontal, ivec2(0, 1) vertical),
// over the window of half-width m = round(R * min(|scale|, 1)) pixels (2m + 1 pixels; m = 0 reads
// the pixel alone). Pixels outside the image repeat the nearest edge pixel. The result is always
// one of the window's values (no interpolation), so an 8-bit input gives an exact median.
#ifndef ORVIK_MEDIAN_RADIUS
#error "define ORVIK_MEDIAN_RADIUS before including median.glsl"
#endif

vec4 orvikMedian(sampler2D tex, ivec2 axis, float scale) {
    const int R = ORVIK_MEDIAN_RADIUS;
    const int N = 2 * R + 1;
    ivec2 size = textureSize(tex, 0);
    ivec2 p = clamp(ivec2(floor(v_uv * vec2(size))), ivec2(0), size - 1);
    int m = clamp(int(floor(float(R) * min(abs(scale), 1.0) + 0.5)), 0, R);

    vec4 s[N];
    for (int i = 0; i < N; ++i) {
        s[i] = texelFetch(tex, clamp(p + axis * (i - R), ivec2(0), size - 1), 0);
    }

    // s[i] is the median of a channel when, among the 2m + 1 window values, at most m are below
    // it and more than m are at or below it.
    vec4 k = vec4(float(m));
    vec4 result = s[R];
    for (int i = R - m; i <= R + m; ++i) {
        vec4 below = vec4(0.0);
        vec4 atOrBelow = vec4(0.0);
        for (int j = R - m; j <= R + m; ++j) {
            below += vec4(lessThan(s[j], s[i]));
            atOrBelow += vec4(lessThanEqual(s[j], s[i]));
        }
        result = mix(result, s[i], step(below, k) * step(k + 1.0, atOrBelow));
    }
    return result;
}
