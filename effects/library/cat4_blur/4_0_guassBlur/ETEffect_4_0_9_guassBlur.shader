// ETEffect_4_0_9_guassBlur: passes 0 and 1 are one horizontal / vertical 7-tap Gaussian step
// (lib/gauss.glsl), the taps _IntensityTransformation texels apart. Pass 3 composes the result:
// inside the layer's rectangle (lower-left _Position1.xy, upper-right _Position2.zw, in UV) the
// blurred _InputTexGauss; outside it the unblurred _InputTex's nearest edge pixel of that
// rectangle, so the layer's edge pixels are repeated over the enlarged canvas.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Intensity float 0
#property _Iterations int 5
#property _Style int 2
#property _Repeat int 0
#property _IntensityTransformation float 1
#property _Position1 vector 0 0 0 1
#property _Position2 vector 1 0 1 1
#common
#include "lib/gauss.glsl"
#pass 0 name=Horizontal blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(1.0, 0.0), _IntensityTransformation); }
#pass 1 name=Vertical blend=off
void main() { fragColor = orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, vec2(0.0, 1.0), _IntensityTransformation); }
// Pass 2 is never drawn; it is a copy that keeps the composition at index 3.
#pass 2 name=Unused blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 3 name=RepeatEdges blend=off
void main() {
    vec2 lo = _Position1.xy;
    vec2 hi = _Position2.zw;
    bool inside = all(greaterThanEqual(v_uv, lo)) && all(lessThanEqual(v_uv, hi));
    if (inside) {
        fragColor = texture(_InputTexGauss, v_uv);
    } else {
        vec2 half_texel = _InputTex_TexelSize.xy * 0.5;
        fragColor = texture(_InputTex, clamp(v_uv, lo + half_texel, max(lo + half_texel, hi - half_texel)));
    }
}
