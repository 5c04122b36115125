// The layer blend template: every blend shader of the texture layers is generated from this file
// (render/blend/ZRBlendShaderLibrary). The generator sets ZR_BLEND_MODE to a ZRBlendModeEnum value
// and ZR_BLEND_FAMILY_ARM to 1 for the family that reads the target through
// GL_ARM_shader_framebuffer_fetch. As it stands the file is the Normal shader of the other family.
//
// Blend modes (0..27): the layer image _MainTex, with _EffectIntensity and the two subtractive
// masks applied to its alpha, is blended with the pixel already in the target (the composite
// below): read through framebuffer fetch where the driver offers it, else from _BackTex (which
// holds the same composite) at the fragment's screen position; the keyword _BLEND_TWO_TEXTURE
// forces the texture read. The keyword _BLEND_NO_MASKS drops the two masks, for draws whose
// masks are both black (they would subtract nothing). Colours are straight (not premultiplied) alpha; the result follows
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
#keywords _BLEND_TWO_TEXTURE _BLEND_NO_MASKS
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

#include "lib/blend.glsl"

void main() {
#if ZR_BLEND_MODE > 1000
    vec4 below = texture(_MainTex, v_uv);
    fragColor = vec4(below.rgb, below.a * orvikTrackMatteFactor(ZR_BLEND_MODE, texture(_MaskTex1, v_uv)));
#else
    vec4 dst = zrDestination();
    vec4 src = texture(_MainTex, v_uv);
#if defined(_BLEND_NO_MASKS)
    float as = src.a * clamp(_EffectIntensity, 0.0, 1.0);
#else
    float as = src.a * clamp(_EffectIntensity, 0.0, 1.0) * (1.0 - texture(_MaskTex1, v_uv).r) *
               (1.0 - texture(_MaskTex2, v_uv).r);
#endif
    fragColor = orvikLayerComposite(ZR_BLEND_MODE, dst, src.rgb, as, gl_FragCoord.xy);
#endif
}
