// ETEffect_1_42_0_smear: the picture pushed from _Anchor towards _AnchorNext (canvas texture
// coordinates). Distances are in units of the canvas height with x scaled by width / height. The
// push is D = (_AnchorNext - _Anchor) x _Range; a point at distance d from _Anchor reads the
// picture at p - D x w, w = min(_Strength x f, 1), f = (1 - (d / _Radius)^2)^2 inside the radius,
// 0 outside; transparent beyond the canvas. _Mode 1 draws the two anchors' handles
// (anchor_handle.glsl) sized by _PreviewSize.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _AnchorNext vector 1 0.5 0 0
#property _Strength float 1
#property _Range float 1
#property _Radius float 0.075
#property _Mode int 0
#property _PreviewSize vector 0 0 0 0
#pass 0 blend=off
#include "lib/sampling.glsl"
#include "anchor_handle.glsl"
void main() {
    vec2 stretchX = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 p = v_uv * stretchX;
    vec2 push = (_AnchorNext.xy - _Anchor.xy) * stretchX * _Range;
    float d = length(p - _Anchor.xy * stretchX) / max(_Radius, 1e-6);
    float f = d < 1.0 ? (1.0 - d * d) * (1.0 - d * d) : 0.0;
    float w = clamp(_Strength * f, 0.0, 1.0);
    vec4 c = orvikSampleInside(_InputTex, (p - push * w) / stretchX);
    if (_Mode == 1) {
        c = orvikAnchorHandle(c, v_uv, _Anchor.xy, _PreviewSize);
        c = orvikAnchorHandle(c, v_uv, _AnchorNext.xy, _PreviewSize);
    }
    fragColor = c;
}
