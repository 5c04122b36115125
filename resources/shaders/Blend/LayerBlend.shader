// The layer blend template: every blend shader of the texture layers is generated from this file
// (render/blend/ZRBlendShaderLibrary). The generator sets ZR_BLEND_MODE to a ZRBlendModeEnum value
// and ZR_BLEND_FAMILY_ARM to 1 for the family that reads the target through
// GL_ARM_shader_framebuffer_fetch. As it stands the file is the Normal shader of the other family.
//
// Blend modes (0..27): the layer image _MainTex, with _EffectIntensity and the two subtractive
// masks applied to its alpha, is blended with the pixel already in the target (the composite
// below): read through framebuffer fetch where the driver offers it, else from _BackTex (which
// holds the same composite) at the fragment's screen position; the keyword _BLEND_TWO_TEXTURE
// forces the texture read. Colours are straight (not premultiplied) alpha; the result follows
// source-over compositing with the blend function B(Cb, Cs):
//     Cs' = (1 - ab) Cs + ab B(Cb, Cs);  ao = as + ab (1 - as);  Co = (as Cs' + (1 - as) ab Cb) / ao
// Dissolve keeps the source where a per-pixel hash lies below as; Add sums premultiplied colours.
//
// Track mattes (1001..1004): the quad covers the frame; the composite below comes in _MainTex and
// the matte image (already drawn with the layer's opacity) in _MaskTex1; the output is the
// composite with its alpha scaled by the matte's alpha or luminance, plain or inverted.
//
// The vertex stage shears the quad along the skew axis about the layer centre _renderTranslate:
// _Skew and _SkewAxis in degrees; points on the axis stay, others move parallel to it by
// tan(_Skew) times their distance from it.
#property _MainTex texture black
#property _MaskTex1 texture black
#property _MaskTex2 texture black
#property _BackTex texture black
#property _EffectIntensity float 1.0
#property _Skew float 0.0
#property _SkewAxis float 0.0
#property _X2Y float 1.0
#property _renderTranslate vector 0 0 0 0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#keywords _BLEND_TWO_TEXTURE
#common
#define ZR_BLEND_MODE 0
#define ZR_BLEND_FAMILY_ARM 0
#pass 0 name=Blend blend=off
#vertex
float zrZipAndRadiansSkewAxis(float axis) {
    float a = axis - 360.0 * trunc(axis / 360.0);
    if (a == 180.0 || a == 0.0 || a == -180.0) a += 0.001;
    return a > 0.0 ? (a - 90.0) * 0.017453292 : (a + 360.0 - 90.0) * 0.017453292;
}
void main() {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    if (_Skew != 0.0) {
        float phi = zrZipAndRadiansSkewAxis(_SkewAxis);
        vec2 dir = vec2(cos(phi), sin(phi));
        vec2 nrm = vec2(-dir.y, dir.x);
        vec2 q = wp.xy - _renderTranslate.xy;
        wp.xy += dir * (tan(_Skew * 0.017453292) * dot(q, nrm));
    }
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
}
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
// @ARM_FETCH_EXTENSION@

#if ZR_BLEND_FAMILY_ARM && defined(GL_ARM_shader_framebuffer_fetch) && !defined(_BLEND_TWO_TEXTURE)
#define ZR_DST_FETCH_ARM 1
#elif defined(GL_EXT_shader_framebuffer_fetch) && !defined(_BLEND_TWO_TEXTURE)
#define ZR_DST_FETCH_EXT 1
#endif

vec4 zrDestination() {
#if defined(ZR_DST_FETCH_ARM)
    return gl_LastFragColorARM;
#elif defined(ZR_DST_FETCH_EXT)
    return fragColor;
#else
    return texture(_BackTex, gl_FragCoord.xy / _ScreenParams.xy);
#endif
}

float zrLum(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }
vec3 zrClipColor(vec3 c) {
    float l = zrLum(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0) c = l + (c - l) * l / (l - n);
    if (x > 1.0) c = l + (c - l) * (1.0 - l) / (x - l);
    return c;
}
vec3 zrSetLum(vec3 c, float l) { return zrClipColor(c + (l - zrLum(c))); }
float zrSat(vec3 c) { return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b); }
vec3 zrSetSat(vec3 c, float s) {
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}
float zrColorDodge(float b, float s) { return b == 0.0 ? 0.0 : (s >= 1.0 ? 1.0 : min(1.0, b / (1.0 - s))); }
float zrColorBurn(float b, float s) { return b >= 1.0 ? 1.0 : (s <= 0.0 ? 0.0 : 1.0 - min(1.0, (1.0 - b) / s)); }
float zrSoftLight(float b, float s) {
    if (s <= 0.5) return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
}
float zrVividLight(float b, float s) { return s <= 0.5 ? zrColorBurn(b, 2.0 * s) : zrColorDodge(b, 2.0 * s - 1.0); }
float zrHardLight(float b, float s) { return s <= 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s); }
float zrPinLight(float b, float s) { return s <= 0.5 ? min(b, 2.0 * s) : max(b, 2.0 * s - 1.0); }
float zrDivide(float b, float s) { return s <= 0.0 ? (b > 0.0 ? 1.0 : 0.0) : min(1.0, b / s); }
#define ZR_PER_CHANNEL(F, X, Y) vec3(F(X.r, Y.r), F(X.g, Y.g), F(X.b, Y.b))

// B(Cb, Cs) of the mode.
vec3 zrBlend(vec3 b, vec3 s) {
#if ZR_BLEND_MODE == 1
    return b + s - b * s;
#elif ZR_BLEND_MODE == 2
    return b * s;
#elif ZR_BLEND_MODE == 3
    return ZR_PER_CHANNEL(zrHardLight, s, b);
#elif ZR_BLEND_MODE == 4
    return ZR_PER_CHANNEL(zrHardLight, b, s);
#elif ZR_BLEND_MODE == 5
    return clamp(b + 2.0 * s - 1.0, 0.0, 1.0);
#elif ZR_BLEND_MODE == 6
    return min(b, s);
#elif ZR_BLEND_MODE == 7
    return ZR_PER_CHANNEL(zrVividLight, b, s);
#elif ZR_BLEND_MODE == 8
    return ZR_PER_CHANNEL(zrSoftLight, b, s);
#elif ZR_BLEND_MODE == 9
    return ZR_PER_CHANNEL(zrColorDodge, b, s);
#elif ZR_BLEND_MODE == 10
    return max(b, s);
#elif ZR_BLEND_MODE == 11
    return zrLum(s) < zrLum(b) ? s : b;
#elif ZR_BLEND_MODE == 12
    return zrSetLum(s, zrLum(b));
#elif ZR_BLEND_MODE == 14
    return ZR_PER_CHANNEL(zrColorBurn, b, s);
#elif ZR_BLEND_MODE == 15
    return max(b + s - 1.0, 0.0);
#elif ZR_BLEND_MODE == 16
    return min(b + s, 1.0);
#elif ZR_BLEND_MODE == 17
    return zrLum(s) > zrLum(b) ? s : b;
#elif ZR_BLEND_MODE == 18
    return ZR_PER_CHANNEL(zrPinLight, b, s);
#elif ZR_BLEND_MODE == 19
    return step(1.0, b + s);
#elif ZR_BLEND_MODE == 20
    return abs(b - s);
#elif ZR_BLEND_MODE == 21
    return b + s - 2.0 * b * s;
#elif ZR_BLEND_MODE == 22
    return max(b - s, 0.0);
#elif ZR_BLEND_MODE == 23
    return ZR_PER_CHANNEL(zrDivide, b, s);
#elif ZR_BLEND_MODE == 24
    return zrSetLum(zrSetSat(s, zrSat(b)), zrLum(b));
#elif ZR_BLEND_MODE == 25
    return zrSetLum(zrSetSat(b, zrSat(s)), zrLum(b));
#elif ZR_BLEND_MODE == 26
    return zrSetLum(b, zrLum(s));
#else
    return s;  // Normal, Dissolve
#endif
}

// A per-pixel hash in [0, 1) of the integer pixel position (exact integer arithmetic).
float zrDissolveHash(vec2 fragCoord) {
    uint h = uint(fragCoord.x) * 73856093u ^ uint(fragCoord.y) * 19349663u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}

void main() {
#if ZR_BLEND_MODE > 1000
    vec4 below = texture(_MainTex, v_uv);
    vec4 matte = texture(_MaskTex1, v_uv);
#if ZR_BLEND_MODE == 1001
    float k = matte.a;
#elif ZR_BLEND_MODE == 1002
    float k = 1.0 - matte.a;
#elif ZR_BLEND_MODE == 1003
    float k = zrLum(matte.rgb);
#else
    float k = 1.0 - zrLum(matte.rgb);
#endif
    fragColor = vec4(below.rgb, below.a * clamp(k, 0.0, 1.0));
#else
    vec4 dst = zrDestination();
    vec4 src = texture(_MainTex, v_uv);
    float as = src.a * clamp(_EffectIntensity, 0.0, 1.0) * (1.0 - texture(_MaskTex1, v_uv).r) *
               (1.0 - texture(_MaskTex2, v_uv).r);
    float ab = dst.a;
#if ZR_BLEND_MODE == 27
    vec3 co = min(src.rgb * as + dst.rgb * ab, 1.0);
    float ao = min(as + ab, 1.0);
#else
#if ZR_BLEND_MODE == 13
    as = zrDissolveHash(gl_FragCoord.xy) < as ? 1.0 : 0.0;
#endif
    vec3 mixed = (1.0 - ab) * src.rgb + ab * clamp(zrBlend(dst.rgb, src.rgb), 0.0, 1.0);
    vec3 co = as * mixed + (1.0 - as) * ab * dst.rgb;
    float ao = as + ab * (1.0 - as);
#endif
    fragColor = ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(0.0);
#endif
}
