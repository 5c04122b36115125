// ETEffect_5_12_1_halftoneDots: round dots on a screen of _TileSize.z * 2 cells across the width,
// turned by _Rotation (its inverse _Rotation1 maps pixels onto the screen) and shifted by _Phase
// cells along the screen's x. Each dot takes the darkness k of the input at its cell's centre and
// covers the area share k (radius sqrt(k / pi) * _Radius * 2 cells), so the mean grey of the
// screen follows the input; ink is _Shadow, paper _Highlight. _Limit 1 hides the dots of darkness below one half. Alpha: the input's.
#property _InputTex texture black
#property _Amount float 100
#property _Radius float 0.5
#property _Phase float 0.5
#property _Shadow color 0.0666 0.2 0.3333 1
#property _Highlight color 1 0.9333 0.8666 1
#property _Limit int 0
#property _Rotation vector 1 0 0 0
#property _Rotation1 vector 1 0 0 0
#property _TileSize vector 0.01 0.01 50 50
#property _RatioWtoH float 1
#common
#include "halftone.glsl"
#pass 0 blend=off
void main() {
    vec2 s = orvikHalftoneScreenPos(v_uv, _TileSize.zw, _Rotation1) + vec2(_Phase, 0.0);
    vec2 centre = floor(s) + 0.5;
    vec4 src = texture(_InputTex, orvikHalftonePictureUv(centre - vec2(_Phase, 0.0), _TileSize.zw, _Rotation));
    float k = orvikHalftoneDarkness(src.rgb);
    float radius = (_Limit == 1 && k < 0.5) ? 0.0 : sqrt(k / 3.14159265) * _Radius * 2.0;
    float aa = 0.5 * (fwidth(s.x) + fwidth(s.y));
    float ink = radius > 0.0 ? orvikHalftoneInk(radius - length(s - centre), aa) : 0.0;
    vec4 c = mix(_Highlight, _Shadow, ink);
    fragColor = vec4(c.rgb, c.a * texture(_InputTex, v_uv).a);
}
