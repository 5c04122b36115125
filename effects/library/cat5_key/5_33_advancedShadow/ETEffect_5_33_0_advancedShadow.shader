// ETEffect_5_33_0_advancedShadow: the layer over its two shadow layers.
// A shadow texture (P1 bottom, P2 top, P3 the top's inner edge) is a copy of the layer, or of its
// zone texture, and shows the layer scaled by s about its centre and moved by the offset o (in
// units of the layer's extent, y up): the C++ side hands over o / s, so the texture coordinate of
// a point p (centred on the layer) is p / s - o / s + 0.5; outside [0, 1] nothing is there.
// On vector and text layers (_VRVectorLayer 1) the textures hold the grown zone _VREffectZone of
// the upright layer: the point is first turned back about _VRRotateCenter and measured in that
// zone's extent. Colours are straight.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTex3 texture black
#property _Scale1 float 1
#property _Scale2 float 1
#property _Offset_A vector 0 0 0 0
#property _Offset_B vector 0 0 0 0
#property _Color1 color 1 0.3333 0.4 1
#property _Color2 color 0 0 0 1
#property _CenterStrength float 0
#property _Brightness float 0
#property _OpacityBottom float 1
#property _OpacityTop float 1
#property _TextBgCornerStrength float 0
#property _Feather float 0.35
#property _Strength float 0.35
#property _Amount int 20
#property _Intensity float 0
#property _GammaCorrection float 0.1
#property _Saturation float 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#common
#include "lib/alpha.glsl"
#include "lib/color.glsl"

// uv turned about the rotation centre by rota = (cos, sin, ...), in pixels of a size x size picture.
vec2 advShadowTurn(vec2 uv, vec4 rota, vec2 size) {
    vec2 d = (uv - _VRRotateCenter.xy) * size;
    vec2 r = vec2(d.x * rota.x - d.y * rota.y, d.x * rota.y + d.y * rota.x);
    return _VRRotateCenter.xy + r / size;
}

bool advShadowInside(vec2 q) { return all(greaterThanEqual(q, vec2(0.0))) && all(lessThanEqual(q, vec2(1.0))); }

// The point of the output pixel uv measured from the layer's centre in units of the textures'
// extent.
vec2 advShadowLayerPoint(vec2 uv) {
    if (_VRVectorLayer == 0) return uv - 0.5;
    vec2 upright = advShadowTurn(uv, _VRRotateRevert, vec2(textureSize(_InputTex, 0)));
    return (upright - 0.5) / (_VREffectZone.zw - _VREffectZone.xy);
}

vec4 advShadowSample(sampler2D tex, vec2 p, float s, vec4 offsetOverScale) {
    vec2 q = p / s - offsetOverScale.xy + 0.5;
    return advShadowInside(q) ? texture(tex, q) : vec4(0.0);
}

// The bottom layer's colour: _Color1 towards the layer's own colour by the tint, brightened,
// saturated; with _Intensity a gamma-toned, _Amount-level posterised copy is mixed in.
vec3 advShadowBottomColour(vec3 own) {
    vec3 c = mix(_Color1.rgb, own, clamp(_CenterStrength, 0.0, 1.0));
    c = clamp(c + _Brightness, 0.0, 1.0);
    c = clamp(mix(vec3(orvikLuma601(c)), c, 1.0 + _Saturation), 0.0, 1.0);
    float levels = float(max(_Amount, 1));
    vec3 toned = floor(pow(c, vec3(max(_GammaCorrection, 1e-3))) * levels + 0.5) / levels;
    return mix(c, clamp(toned, 0.0, 1.0), clamp(_Intensity, 0.0, 1.0));
}

#pass 0 blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec2 p = advShadowLayerPoint(v_uv);
    vec4 bottom = advShadowSample(_InputTex1, p, _Scale1, _Offset_A);
    vec4 top = advShadowSample(_InputTex2, p, _Scale2, _Offset_B);
    float edge = advShadowSample(_InputTex3, p, _Scale2, _Offset_B).a;

    vec3 bottomColour = advShadowBottomColour(bottom.rgb);
    float bottomAlpha = bottom.a * _Color1.a * clamp(_OpacityBottom, 0.0, 1.0);
    float edgeWeight = clamp(edge * (1.0 + 3.0 * _TextBgCornerStrength), 0.0, 1.0) * _Color2.a;
    vec3 topColour = mix(top.rgb, _Color2.rgb, edgeWeight);
    float topAlpha = top.a * clamp(_OpacityTop, 0.0, 1.0);

    vec4 shadows = orvikSourceOver(topColour, topAlpha, bottomColour, bottomAlpha);
    fragColor = orvikSourceOver(layer.rgb, layer.a, shadows.rgb, shadows.a);
}

#pass 1 blend=off
// The upright layer's grown zone: zone coordinate -> the point of the turned layer.
void main() {
    vec2 upright = _VREffectZone.xy + v_uv * (_VREffectZone.zw - _VREffectZone.xy);
    vec2 q = advShadowTurn(upright, _VRRotateApply, vec2(textureSize(_InputTex, 0)));
    fragColor = advShadowInside(q) ? texture(_InputTex, q) : vec4(0.0);
}

#pass 2 blend=off
// The outside of the layer, the source of the inner edge once feathered.
void main() {
    fragColor = vec4(1.0, 1.0, 1.0, 1.0 - texture(_InputTex, v_uv).a);
}

#pass 3 blend=off
// An adjustment layer's content shrunk into the zone (the middle two thirds), nothing around it.
void main() {
    vec2 q = (v_uv - _VREffectZone.xy) / (_VREffectZone.zw - _VREffectZone.xy);
    fragColor = advShadowInside(q) ? texture(_InputTex, q) : vec4(0.0);
}
