// ETEffect_1_11_0_aeBulge: the elliptic bulge of centred_warp.glsl about _Center (UV) with the
// radii _IntensityHorizontal and _IntensityVertical (fractions of the output width, so equal radii
// are a circle on any output shape through _RatioWtoH = width / height) and the height _Height: inside
// the ellipse the point at ellipse distance rho shows the picture at rho^(2^(_Height / 2)) along
// its ray; outside it the picture is unchanged.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _IntensityHorizontal float 0.2
#property _IntensityVertical float 0.2
#property _Height float 1
#property _RatioWtoH float 1
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    vec2 p = orvikEllipseBulgeUv(v_uv, _Center.xy, vec2(_IntensityHorizontal, _IntensityVertical), _Height, _RatioWtoH);
    fragColor = texture(_InputTex, p);
}
