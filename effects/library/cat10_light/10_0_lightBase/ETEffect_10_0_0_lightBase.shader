// The light base: pass 0 lays the rendered light _InputTex1 over the layer _InputTex.
// The light is tinted: l = clamp(light.rgb x _GlowColors.rgb x _GlowColors.a x _Brightness x
// _Opacity, 0, 1), its coverage m the brightest channel of l.
// _Mode 0 "正常": l screened over the layer (premultiplied), coverage base.a + m (1 - base.a),
// written straight; 1 "黑底": l over black, opaque; 2 "透明": the light alone, (l / m, m).
// With _ShowPoint 1 the axis centre _Anchor and the handle _Anchor1 (0..1 of the layer, mapped
// into the effect zone _VREffectZone of the canvas) are marked in white.
#property _InputTex texture black
#property _InputTex1 texture black
#property _GlowColors color 1 1 1 1
#property _Brightness float 1.0
#property _Opacity float 1.0
#property _Mode int 0
#property _ShowPoint int 1
#property _Anchor vector 0.5 0.5 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
#include "lib/blend.glsl"
#include "lensLight.glsl"
void main() {
    vec4 base = texture(_InputTex, v_uv);
    vec4 light = texture(_InputTex1, v_uv);
    vec3 l = clamp(light.rgb * _GlowColors.rgb * _GlowColors.a * _Brightness * _Opacity, 0.0, 1.0);
    float m = max(max(l.r, l.g), l.b);
    vec4 result;
    if (_Mode == 1) {
        result = vec4(l, 1.0);
    } else if (_Mode == 2) {
        result = lensLightCoverage(l);
    } else {
        // Screen over the layer; where the layer is transparent the light brings its own coverage.
        vec3 b = base.rgb * base.a;
        vec3 rgb = orvikBlendScreen(b, l);
        float a = base.a + m * (1.0 - base.a);
        result = a > 0.0 ? vec4(clamp(rgb / a, 0.0, 1.0), a) : vec4(0.0);
    }
    if (_ShowPoint == 1) {
        // The marks are sized in pixels of the larger of the two inputs (the canvas).
        vec2 size = vec2(max(textureSize(_InputTex, 0), textureSize(_InputTex1, 0)));
        vec2 zone0 = _VREffectZone.xy;
        vec2 zoneSize = _VREffectZone.zw - _VREffectZone.xy;
        vec2 centre = zone0 + _Anchor.xy * zoneSize;
        vec2 handle = zone0 + _Anchor1.xy * zoneSize;
        float mark = max(lensHandleMark(v_uv, centre, size), lensHandleMark(v_uv, handle, size));
        result = mix(result, vec4(1.0), mark);
    }
    fragColor = result;
}
