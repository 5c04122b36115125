// ETEffect_5_16_0_halftoneNets: a net of square cells of _Size pixels whose grid passes through
// _Anchor (texture coordinates). Each cell holds a square centred in it whose side is the luma of
// the blurred input _InputTexGauss at the cell's centre times _Size. Inside a square _Fill gives:
// 0 _Color, 1 the blurred input at the cell's centre (tile), 2 nothing (the background shows),
// 3 knockout (transparent). Outside, _BackgroundFill gives: 0 _BackgroundColor, 1 the tile
// colour, 2 the input tinted by _BackgroundColor, 3 knockout. The net is laid over the input at
// _Opacity.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Size float 20
#property _BackgroundColor color 0 0 0 1
#property _BackgroundFill int 0
#property _Color color 1 1 1 1
#property _Fill int 0
#property _Opacity float 1
#common
#include "halftone.glsl"
#pass 0 blend=off
void main() {
    vec2 px = vec2(textureSize(_InputTex, 0));
    float size = max(_Size, 1.0);
    vec2 cell = (v_uv - _Anchor.xy) * px / size;
    vec2 centre = floor(cell) + 0.5;
    vec2 centreUv = clamp(centre * size / px + _Anchor.xy, vec2(0.0), vec2(1.0));
    vec4 tile = texture(_InputTexGauss, centreUv);
    vec4 src = texture(_InputTex, v_uv);
    float side = clamp(orvikLuma601(tile.rgb), 0.0, 1.0);
    vec2 f = abs(cell - centre);
    bool inSquare = max(f.x, f.y) < 0.5 * side;
    vec4 back = _BackgroundFill == 1 ? tile
              : _BackgroundFill == 2 ? src * _BackgroundColor
              : _BackgroundFill == 3 ? vec4(0.0)
                                     : _BackgroundColor;
    vec4 net = back;
    if (inSquare) {
        net = _Fill == 1 ? tile : _Fill == 2 ? back : _Fill == 3 ? vec4(0.0) : _Color;
    }
    fragColor = mix(src, net, clamp(_Opacity, 0.0, 1.0));
}
