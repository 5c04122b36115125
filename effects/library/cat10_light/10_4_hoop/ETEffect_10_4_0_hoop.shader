// The chroma hoop.
// Pass 0: the layer _InputTex over opaque black (the on-black output mode).
// Pass 1: the light alone, a ring of _Amount rays around the light point _Anchor1. Its radius is
// the length of the axis from _Anchor to _Anchor2 (x weighed by width / height) x _Scale x
// |_Distance|; _Ratio widens (above 1) or narrows it horizontally, _Stretch and _TransformMatrix
// shape and turn it, _Rotation1 turns the rays around it. Each ray is _Width of the radius long
// and varies at random with _RandomWidth (pattern _Seed); _BlurSize and _Feather soften it. The
// colour runs through the spectrum across the ray (_Type 1, _Density, _Phase) or is _Color
// (_Type 0), tinted by _GlowColors and scaled by _Brightness and _Brightness0 (0.5 each is the
// plain strength). The result carries its brightest channel as coverage.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Anchor1 vector 0.5 0.5 0 0
#property _Anchor2 vector 0.5 0.5 0 0
#property _Scale float 3.07
#property _Distance float 0
#property _Ratio float 1
#property _Stretch vector 0.1891892 0.1891892 0 0
#property _TransformMatrix matrix
#property _Amount int 50
#property _Width float 0.5
#property _Seed float 0
#property _RandomWidth float 0.5
#property _BlurSize float 0.5
#property _Feather float 0
#property _Rotation1 float 0
#property _Type int 0
#property _Color color 0.49 0.57 0.70 1
#property _Density float 2
#property _Phase float 0
#property _Brightness float 0.5
#property _Brightness0 float 0.5
#property _GlowColors color 1 1 1 1
#property _VREffectZone vector 0 0 1 1
#pass 0 blend=off
#include "lensLight.glsl"
void main() {
    fragColor = lensLayerOnBlack(texture(_InputTex, v_uv));
}
#pass 1 blend=off
#include "lensLight.glsl"
#include "lensRayRing.glsl"
void main() {
    // Laid out in the layer's content rectangle (the effect zone) of the target.
    vec2 size = lensLayerSize(_ScreenParams.xy, _VREffectZone);
    vec2 uv = lensLayerUV(v_uv, _VREffectZone);
    float radius = length(lensAspect(_Anchor2.xy - _Anchor.xy, size)) * _Scale * abs(_Distance);
    vec2 p = lensAspect(uv - _Anchor1.xy, size);
    p = (vec4(p, 0.0, 0.0) * _TransformMatrix).xy;
    p.x /= max(_Ratio, 0.01);
    // Only the proportion of the stretch shapes the hoop; its size is the axis's.
    vec2 s = max(abs(_Stretch.xy), vec2(1e-4));
    p = lensStretchSpace(p, vec4(s / (0.5 * (s.x + s.y)), 0.0, 0.0));
    float px = 1.0 / size.y;
    vec3 rays = lensRayRing(p, radius, float(_Amount), _Width, _Seed, _RandomWidth,
                            clamp(_BlurSize + _Feather, 0.0, 1.0), _Rotation1 / 6.2831853, px);
    vec3 colour = lensElementColor(_Type, _Color, rays.y, _Density, _Phase);
    float gain = 4.0 * _Brightness * _Brightness0;
    fragColor = lensLightCoverage(colour * _GlowColors.rgb * _GlowColors.a * gain * rays.x);
}
