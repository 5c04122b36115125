// ETEffect_5_9_3_shine (shine.glsl). _ModeR 1: the picture read is single-channel (its red). Pass
// 0 the bright parts of _InputTex into a colour target, pass 1 into an R8 target, pass 2 the rays
// of the bright parts _InputTex (gain 1 + 9 _Exposure; samples gathered towards the pixel by the
// layering _Mode), pass 3 the input _InputTex composed with the gradient-coloured rays _InputTex1,
// pass 4 the input _InputTex1 composed with the gradient-coloured bright parts _InputTex.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Position vector 0.5 0.5 0 0
#property _Quality float 1
#property _Iterations float 1
#property _Radius float 1
#property _Exposure float 1
#property _Solid float 0.125
#property _Fade float 1
#property _Amount int 100
#property _Threshold float 0
#property _Gradient1 color 1 0 0 1
#property _Gradient2 color 1 0.65 0 1
#property _Gradient3 color 1 1 1 1
#property _Gradient4 color 0 0 1 1
#property _Gradient5 color 0 0 1 1
#property _Position1 float 0.3
#property _Position2 float 0.55
#property _Position3 float 0.5
#property _Position4 float 0.8
#property _Number int 3
#property _Intensity float 0
#property _Fill float 1
#property _Opacity float 1
#property _ModeR int 0
#property _Mode float 0.5
#common
#include "shine.glsl"
float shineMeasure(vec4 c) { return _ModeR == 1 ? c.r : orvikLuma601(c.rgb) * c.a; }
float shineStrength(vec4 c) { return _ModeR == 1 ? c.r : c.a; }
float shineRatio() { vec2 s = vec2(textureSize(_InputTex, 0)); return s.x / s.y; }
#pass 0 blend=off
void main() { fragColor = vec4(shineBright(shineMeasure(texture(_InputTex, v_uv)))); }
#pass 1 blend=off
void main() { fragColor = vec4(shineBright(shineMeasure(texture(_InputTex, v_uv))), 0.0, 0.0, 1.0); }
#pass 2 blend=off
void main() {
    float v = shineRays(_InputTex, _ModeR == 1, v_uv, shineRatio(), clamp(_Mode, 0.0, 1.0), 1.0 + 9.0 * _Exposure);
    fragColor = vec4(v);
}
#pass 3 blend=off
void main() { fragColor = shineCompose(texture(_InputTex, v_uv), shineLight(texture(_InputTex1, v_uv).a)); }
#pass 4 blend=off
void main() { fragColor = shineCompose(texture(_InputTex1, v_uv), shineLight(shineStrength(texture(_InputTex, v_uv)))); }
