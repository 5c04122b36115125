// ETEffect_5_11_0_cutScale: keeps _InputTex inside a window of the shape _Ratio (width : height)
// fitted into the target (whose own shape is _RatioWtoH), scaled by _Scale and centred on
// _Center; transparent outside it. _RatioHtoW is the shape as the user gives it.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Scale float 1
#property _RatioHtoW vector 1 1 0 0
#property _Ratio float 1
#property _RatioWtoH float 1
#common
#include "crop.glsl"
vec4 croppedToWindow(vec2 size) {
    return orvikInsideCropWindow(v_uv, _Center.xy, size * _Scale) ? texture(_InputTex, v_uv) : vec4(0.0);
}
#pass 0 blend=off
// A shape wider than the target: the whole width, a part of the height.
void main() { fragColor = croppedToWindow(vec2(1.0, _RatioWtoH / _Ratio)); }
#pass 1 blend=off
// A shape as wide as the target or narrower: the whole height, a part of the width.
void main() { fragColor = croppedToWindow(vec2(_Ratio / _RatioWtoH, 1.0)); }
