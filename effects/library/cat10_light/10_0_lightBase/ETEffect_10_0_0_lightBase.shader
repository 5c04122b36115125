// The light base: pass 0 lays the rendered light _InputTex1 over the layer _InputTex.
// _Mode 0 "正常": the light, tinted by _GlowColors and scaled by _Brightness and _Opacity, is
// screened over the layer; 1 "黑底": the light over black, opaque; 2 "透明": the light alone, its
// brightest channel as coverage. With _ShowPoint 1 the axis centre _Anchor and the handle _Anchor1
// are marked.
#property _InputTex texture black
#property _InputTex1 texture black
#property _GlowColors color 1 1 1 1
#property _Brightness float 1.0
#property _Opacity float 1.0
#property _Mode int 0
#property _ShowPoint int 1
#property _Anchor vector 0.5 0.5 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#pass 0 blend=off
#include "lensLight.glsl"
void main() {
    vec4 base = texture(_InputTex, v_uv);
    vec4 light = texture(_InputTex1, v_uv);
    vec3 l = clamp(light.rgb * _GlowColors.rgb * _GlowColors.a * _Brightness * _Opacity, 0.0, 1.0);
    vec4 result;
    if (_Mode == 1) {
        result = vec4(l, 1.0);
    } else if (_Mode == 2) {
        float m = max(max(l.r, l.g), l.b);
        result = m > 0.0 ? vec4(l / m, m) : vec4(0.0);
    } else {
        // Screen over the layer; where the layer is transparent the light brings its own coverage.
        float m = max(max(l.r, l.g), l.b);
        vec3 b = base.rgb * base.a;
        vec3 rgb = 1.0 - (1.0 - b) * (1.0 - l);
        float a = base.a + m * (1.0 - base.a);
        result = a > 0.0 ? vec4(rgb / a, a) : vec4(0.0);
    }
    if (_ShowPoint == 1) {
        vec2 size = vec2(textureSize(_InputTex, 0));
        float mark = max(lensHandleMark(v_uv, _Anchor.xy, size), lensHandleMark(v_uv, _Anchor1.xy, size));
        result = mix(result, vec4(1.0), mark);
    }
    fragColor = result;
}
