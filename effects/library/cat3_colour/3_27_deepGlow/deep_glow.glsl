// The deep glow: its glow source, the two oriented blur passes of one step of its chain, and the
// composition of the last step and the three stages over the untouched picture. Glow textures
// hold premultiplied colour (rgb already multiplied by the glow's coverage a), so the blurs never
// bleed the colour of transparent pixels; pictures in and out are straight alpha.
#include "lib/color.glsl"

// How much of a pixel of luminance `luma` glows: 0 below threshold - softness, 1 from threshold
// on, smoothstep between; with no softness a hard step at the threshold.
float orvikDeepGlowWeight(float luma, float threshold, float softness) {
    float lo = threshold - softness;
    if (lo >= threshold) return step(threshold, luma);
    return smoothstep(lo, threshold, luma);
}

// The glow source of one pixel c (straight alpha), premultiplied. With `tint` its colour moves
// towards tintColor times the pixel's luminance by tintOpacity (times the tint's alpha).
vec4 orvikDeepGlowSource(vec4 c, float threshold, float softness, bool tint, vec4 tintColor, float tintOpacity) {
    float luma = orvikLuma601(c.rgb);
    vec3 rgb = c.rgb;
    if (tint) rgb = mix(rgb, tintColor.rgb * luma, clamp(tintOpacity * tintColor.a, 0.0, 1.0));
    float a = c.a * orvikDeepGlowWeight(luma, threshold, softness);
    return vec4(rgb * a, a);
}

// The glow source of the input area under one pixel of a smaller target (targetSize its width
// and height): the sources of the input pixels that the target pixel covers, each weighted by the
// area it shares with it (a box filter of the thresholded pixels), so that a detail smaller than
// a target pixel keeps its share of the glow instead of falling between two samples. Covers at
// most 4 x 4 input pixels (a target at least a quarter of the input's size).
vec4 orvikDeepGlowSourceArea(sampler2D tex, vec4 texelSize, vec2 uv, vec2 targetSize, float threshold,
                             float softness, bool tint, vec4 tintColor, float tintOpacity) {
    vec2 lo = (uv - 0.5 / targetSize) * texelSize.zw;
    vec2 hi = (uv + 0.5 / targetSize) * texelSize.zw;
    ivec2 first = ivec2(floor(lo));
    ivec2 last = ivec2(texelSize.zw) - 1;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int j = 0; j < 4; ++j) {
        float y = float(first.y + j);
        float wy = min(hi.y, y + 1.0) - max(lo.y, y);
        if (wy <= 0.0) continue;
        for (int i = 0; i < 4; ++i) {
            float x = float(first.x + i);
            float wx = min(hi.x, x + 1.0) - max(lo.x, x);
            if (wx <= 0.0) continue;
            vec4 c = texelFetch(tex, clamp(ivec2(int(x), int(y)), ivec2(0), last), 0);
            sum += orvikDeepGlowSource(c, threshold, softness, tint, tintColor, tintOpacity) * (wx * wy);
            total += wx * wy;
        }
    }
    return total > 0.0 ? sum / total : vec4(0.0);
}

// The UV offset of `steps` pixels of the picture along the first axis at `angle` radians from the
// picture's horizontal (counter-clockwise) or along the second axis, perpendicular to it.
// ratioWtoH is the picture's width over its height, so an axis keeps its angle on the picture
// whatever the texture's size.
vec2 orvikDeepGlowAxisStep(vec4 texelSize, float steps, float angle, bool secondAxis, float ratioWtoH) {
    vec2 axis = secondAxis ? vec2(-sin(angle), cos(angle)) : vec2(cos(angle), sin(angle));
    return vec2(axis.x / ratioWtoH, axis.y) * texelSize.y * steps;
}

// Three linear-filtered reads of tex: the pixel itself with weight 1 - 2 * side, and one read
// each way, at `ahead` and `behind`, with weight side. The textures of the chain sample with
// CLAMP_TO_EDGE, so a read past the border returns the edge pixel, without a clamp per read.
vec4 orvikDeepGlowThreeReadsAt(sampler2D tex, vec2 uv, vec2 ahead, vec2 behind, float side) {
    return texture(tex, uv) * (1.0 - 2.0 * side) + (texture(tex, ahead) + texture(tex, behind)) * side;
}

vec4 orvikDeepGlowThreeReads(sampler2D tex, vec2 uv, vec2 d, float side) {
    return orvikDeepGlowThreeReadsAt(tex, uv, uv + d, uv - d, side);
}

// The kernel of one blur pass of a step, +-size pixels along one axis: how far out its two side
// reads lie (pixels) and their weight. It is as wide as 7 binomial taps (1 6 15 20 15 6 1) / 64 one
// size / 3 apart: their variance is 1.5 and their fourth moment 6 (in taps). Three reads at 0 and
// +-2 taps with weights 5/8 and 3/16 have the same two moments; the glow, the sum of many such
// passes of growing size, keeps its width and profile (within a few levels of the glow, the most
// beside one-pixel details and along the picture's border).
vec2 orvikDeepGlowBlur(float size) { return vec2(size * (2.0 / 3.0), 0.1875); }

// One blur pass of a step with that kernel along one axis (orvikDeepGlowAxisStep). A size of 0
// returns the pixel itself.
vec4 orvikDeepGlowBlur(sampler2D tex, vec4 texelSize, vec2 uv, float size, float angle, bool secondAxis,
                       float ratioWtoH) {
    vec2 k = orvikDeepGlowBlur(size);
    return orvikDeepGlowThreeReads(tex, uv, orvikDeepGlowAxisStep(texelSize, k.x, angle, secondAxis, ratioWtoH), k.y);
}

#ifdef ORVIK_VERTEX
// The vertex stage of a blur pass whose side reads lie `reach` pixels out along one axis: the
// shared vertex stage, and the two side reads' coordinates, which are the pixel's own moved by
// one constant offset, so that they interpolate exactly and no fragment works them out.
void orvikDeepGlowBlurVertex(vec4 texelSize, float reach, float angle, bool secondAxis, float ratioWtoH,
                             out vec2 ahead, out vec2 behind) {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
    vec2 d = orvikDeepGlowAxisStep(texelSize, reach, angle, secondAxis, ratioWtoH);
    ahead = a_uv + d;
    behind = a_uv - d;
}
#endif

// The glow of the composition (premultiplied): the last step at `intensity` plus each stage k at
// its opacity y[k] times its intensity k[k].
vec4 orvikDeepGlowSum(vec4 last, vec4 stage1, vec4 stage2, vec4 stage3, float intensity, vec3 y, vec3 k) {
    return last * intensity + stage1 * (y.x * k.x) + stage2 * (y.y * k.y) + stage3 * (y.z * k.z);
}

// The glow (premultiplied) times strength laid onto the picture (straight alpha): added to its
// colour, or screened (`screen`). The result's coverage is the picture's plus the glow's over the
// rest; its colour is straight again and clamped to 0..1.
vec4 orvikDeepGlowOver(vec4 bottom, vec4 glow, float strength, bool screen) {
    vec4 g = max(glow * strength, vec4(0.0));
    vec3 base = bottom.rgb * bottom.a;
    vec3 rgb = screen ? vec3(1.0) - (vec3(1.0) - base) * (vec3(1.0) - min(g.rgb, vec3(1.0))) : base + g.rgb;
    float a = clamp(bottom.a + min(g.a, 1.0) * (1.0 - bottom.a), 0.0, 1.0);
    return a > 0.0 ? vec4(clamp(rgb / a, 0.0, 1.0), a) : vec4(0.0);
}

// The glow laid onto the picture keeping the picture's own coverage: its colour gets the glow
// added (or screened), its alpha stays.
vec4 orvikDeepGlowOnto(vec4 bottom, vec4 glow, float strength, bool screen) {
    vec3 g = max(glow.rgb * strength, vec3(0.0));
    vec3 rgb = screen ? vec3(1.0) - (vec3(1.0) - bottom.rgb) * (vec3(1.0) - min(g, vec3(1.0))) : bottom.rgb + g;
    return vec4(clamp(rgb, 0.0, 1.0), bottom.a);
}

// The alpha treatment of the versions that have it: with keepAlpha the glow extends the picture's
// coverage (orvikDeepGlowOver), otherwise the picture keeps its own (orvikDeepGlowOnto).
vec4 orvikDeepGlowLay(vec4 bottom, vec4 glow, float strength, bool screen, bool keepAlpha) {
    return keepAlpha ? orvikDeepGlowOver(bottom, glow, strength, screen) : orvikDeepGlowOnto(bottom, glow, strength, screen);
}

// With the alpha treatment on, the result laid over the background colour (its alpha weighting
// it); otherwise unchanged.
vec4 orvikDeepGlowBackground(vec4 c, bool keepAlpha, vec4 background) {
    if (!keepAlpha) return c;
    float a = c.a + background.a * (1.0 - c.a);
    vec3 rgb = c.rgb * c.a + background.rgb * background.a * (1.0 - c.a);
    return a > 0.0 ? vec4(rgb / a, a) : vec4(0.0);
}

// tex at uv moved towards the mean of its 3x3 neighbourhood (edge pixels repeated) by amount.
vec4 orvikDeepGlowSmooth(sampler2D tex, vec4 texelSize, vec2 uv, float amount) {
    vec4 centre = texture(tex, uv);
    if (amount <= 0.0) return centre;
    vec2 lo = texelSize.xy * 0.5, hi = vec2(1.0) - texelSize.xy * 0.5;
    vec4 sum = vec4(0.0);
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) sum += texture(tex, clamp(uv + vec2(float(i), float(j)) * texelSize.xy, lo, hi));
    return mix(centre, sum / 9.0, clamp(amount, 0.0, 1.0));
}
