// ETEffect_1_39_1_magnify: pass 0 the lens mask of _Center (UV) and _Radius (a fraction of the
// drawn picture's width, round through _RatioWtoH); pass 1 the lens content _InputTex cut out by
// the feathered mask _InputTexMask (magnifier.glsl). The other
// values are read by the class.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Center vector 0.5 0.5 0 0
#property _Radius float 0.18
#property _Range float 1
#property _Intensity float 0
#property _Feather float 0
#property _Strength float 50
#property _Opacity float 1
#property _BlendMode int 0
#property _Top int 1
#property _RatioWtoH float 1
#pass 0 name=LensMask blend=off
#include "magnifier.glsl"
void main() { fragColor = orvikMagnifierMask(v_uv, _Center.xy, _Radius, _RatioWtoH); }
#pass 1 name=LensContent blend=off
#include "magnifier.glsl"
void main() { fragColor = orvikMagnifierCut(texture(_InputTex, v_uv), texture(_InputTexMask, v_uv)); }
