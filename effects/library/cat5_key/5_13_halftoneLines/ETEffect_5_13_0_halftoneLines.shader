// ETEffect_5_13_0_halftoneLines: lines along the screen's x, one per cell of a screen of
// _TileSize.z * 2 cells across the width, turned by _Rotation (its inverse _Rotation1 maps pixels
// onto the screen) and shifted by _Phase cells across the lines. A line is split into square
// cells; each takes the darkness k of the input at the cell's centre and is k * _Radius * 2 cells
// wide there (_Radius 0.5 fills the cell at full darkness); ink is _Shadow, paper _Highlight.
// _Limit 1 hides the parts of darkness below one half. Alpha: the input's.
#property _InputTex texture black
#property _Amount float 100
#property _Radius float 0.5
#property _Phase float 0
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
    vec2 s = orvikHalftoneScreenPos(v_uv, _TileSize.zw, _Rotation1) + vec2(0.0, _Phase);
    vec2 centre = floor(s) + 0.5;
    vec4 src = texture(_InputTex, orvikHalftonePictureUv(centre - vec2(0.0, _Phase), _TileSize.zw, _Rotation));
    float k = orvikHalftoneDarkness(src.rgb);
    float halfWidth = (_Limit == 1 && k < 0.5) ? 0.0 : k * _Radius;
    float aa = 0.5 * (fwidth(s.x) + fwidth(s.y));
    float ink = halfWidth > 0.0 ? orvikHalftoneInk(halfWidth - abs(s.y - centre.y), aa) : 0.0;
    vec4 c = mix(_Highlight, _Shadow, ink);
    fragColor = vec4(c.rgb, c.a * texture(_InputTex, v_uv).a);
}
