// ETEffect_5_9_1_shine (shine.glsl): pass 0 the bright parts of _InputTex, pass 1 their rays (gain
// _Exposure, aspect from the working size _Size), pass 2 the rays coloured by the gradient, pass 3
// the same with the shimmer, pass 4 the input _InputTex composed with the coloured rays
// _InputTex1. The shimmer: value noise about the light, _ScaleX _Length 8 cells around it
// (turned by the phase _Rotation in degrees) and _ScaleY 10 cells per height outwards, moved by
// _Evolution (looping with _Loop 1 every 5 / max(_Amount1, 1) of it); where the noise rises above
// -_Brightness the ray is strengthened by (noise + _Brightness) _Contrast / 10.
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
#property _Size vector 1 1 0 0
#property _Contrast float 15
#property _Length float 1
#property _ScaleX float 5
#property _ScaleY float 0.2
#property _Brightness float -0.8
#property _Rotation float 0
#property _Loop int 1
#property _Amount1 float 0
#property _Evolution float 0
#common
#include "shine.glsl"
#include "lib/fbm.glsl"
float shineRatio() { return _Size.y > 0.0 ? _Size.x / _Size.y : 1.0; }
float shimmerNoise(vec2 around, float outwards, float evolution) {
    return orvikValueNoise(vec3(around, outwards + evolution * 4.0));
}
float shimmer(vec2 uv) {
    vec2 d = (uv - _Position.xy) * vec2(shineRatio(), 1.0);
    float turn = atan(d.y, d.x) + radians(_Rotation);
    float cells = max(_ScaleX * _Length * 8.0, 1.0);
    vec2 around = vec2(cos(turn), sin(turn)) * cells / 6.2831853;
    float outwards = length(d) * _ScaleY * 10.0;
    float n;
    if (_Loop == 1) {
        float p = fract(_Evolution / (5.0 / max(_Amount1, 1.0)));
        n = mix(shimmerNoise(around, outwards, p), shimmerNoise(around, outwards, p - 1.0), p);
    } else {
        n = shimmerNoise(around, outwards, _Evolution);
    }
    return 1.0 + clamp(n + _Brightness, 0.0, 1.0) * _Contrast / 10.0;
}
#pass 0 blend=off
void main() { fragColor = vec4(shineBrightOf(texture(_InputTex, v_uv))); }
#pass 1 blend=off
void main() { fragColor = vec4(shineRays(_InputTex, false, v_uv, shineRatio(), 0.0, _Exposure)); }
#pass 2 blend=off
void main() { fragColor = shineLight(texture(_InputTex, v_uv).a); }
#pass 3 blend=off
void main() { fragColor = shineLight(texture(_InputTex, v_uv).a * shimmer(v_uv)); }
#pass 4 blend=off
void main() { fragColor = shineCompose(texture(_InputTex, v_uv), texture(_InputTex1, v_uv)); }
