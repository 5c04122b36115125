// ETEffect_5_25_0_WipeDots: the dot array.
// The grid: _TileSize.x square cells across the target and _TileSize.y down it, from the
// bottom-left corner. Each cell takes its random values rnd from _InputTexNoise at its column and
// row (wrapped). The wave at a cell's centre c (in target heights about the centre plus
// _Position1.xy): its distance from that point (_Mode 0, radial) or its position along the
// direction (_Rotation1.x, _Rotation1.y) (_Mode 1, gradient), times _Length (the reciprocal period),
// minus _Offset and _RandomOffset x rnd.w, plus _Phase, gives x; the style gives w(x) in 0..1: sine
// 0.5 + 0.5 sin(2 pi x) (_Style 0), rising fract(x) (1), falling 1 − fract(x) (2), triangle
// 1 − |2 fract(x) − 1| (3); w is sharpened to smoothstep(0.5 − _Smooth, 0.5 + _Smooth, w).
// The shape: its size is _Size x mix(1, w, _Intensity) x (1 − _RandomSize x rnd.x) of the cell, turned
// by _Angle turns plus _RandomAngle x rnd.y turns; circle, triangle, square, pentagon, hexagon or
// heart by _Type (regular polygons by their inscribed radius), its edge softened inwards over
// _Feather of its half-size; _Reverse 1 swaps shape and gap. The shape's colour is _Color moved
// towards rnd.rgb by _RandomColor; it lies over _BackgroundColor (straight alpha), and that array
// picture is blended over the layer _InputTex by the blend-mode number _BlendMode at _Opacity1.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Color color 1 1 1 1
#property _BackgroundColor color 0 0 1 1
#property _Type int 2
#property _Size float 0.5
#property _Angle float 0
#property _Phase float 0
#property _Feather float 0.2
#property _Reverse int 0
#property _BlendMode int 0
#property _Stretch1 float 0.05
#property _Position1 vector 0 0 0 0
#property _Opacity1 float 1
#property _Mode int 0
#property _Style int 0
#property _Intensity float 1
#property _Smooth float 0.05
#property _Length float 1
#property _Speed float 1
#property _Offset float 0
#property _RandomSize float 0
#property _RandomAngle float 0
#property _RandomColor float 0
#property _RandomSpread float 0
#property _RandomOffset float 0
#property _Rotation1 vector 1 0 0 0
#property _TileSize vector 17.7778 10 0 0
#pass 0 blend=off
#include "lib/blend.glsl"
const float DOTS_PI = 3.14159265;
float dotsWave(float x) {
    if (_Style == 1) return fract(x);
    if (_Style == 2) return 1.0 - fract(x);
    if (_Style == 3) return 1.0 - abs(2.0 * fract(x) - 1.0);
    return 0.5 + 0.5 * sin(2.0 * DOTS_PI * x);
}
// The distance measure of the shape at p (its boundary where it equals 1 for a unit shape).
float dotsPolygon(vec2 p, float sides) {
    float a = atan(p.x, p.y) + DOTS_PI;
    float sector = 2.0 * DOTS_PI / sides;
    return cos(floor(0.5 + a / sector) * sector - a) * length(p);
}
float dotsShape(vec2 p) {
    if (_Type == 0) return length(p);
    if (_Type == 1) return dotsPolygon(p, 3.0);
    if (_Type == 2) return max(abs(p.x), abs(p.y));
    if (_Type == 3) return dotsPolygon(p, 5.0);
    if (_Type == 4) return dotsPolygon(p, 6.0);
    // heart: the curve (x^2 + y^2 - 1)^3 = x^2 y^3 fitted to the unit box, 1 on it
    vec2 q = p * 1.25 + vec2(0.0, 0.1);
    float a = dot(q, q) - 1.0;
    return 1.0 + clamp(a * a * a - q.x * q.x * q.y * q.y * q.y, -1.0, 1.0);
}
void main() {
    vec2 screen = _ScreenParams.xy;
    vec2 grid = max(_TileSize.xy, vec2(1e-6));
    vec2 cellPos = v_uv * grid;
    vec2 cell = floor(cellPos);
    vec2 local = fract(cellPos) - 0.5;
    ivec2 noiseSize = max(textureSize(_InputTexNoise, 0), ivec2(1));
    vec4 rnd = texelFetch(_InputTexNoise, ivec2(mod(cell, vec2(noiseSize))), 0);

    vec2 aspect = vec2(screen.x / max(screen.y, 1.0), 1.0);
    vec2 centre = ((cell + 0.5) / grid - 0.5) * aspect - _Position1.xy;
    float t = _Mode == 1 ? dot(centre, vec2(_Rotation1.x, _Rotation1.y)) : length(centre);
    float x = t * _Length - _Offset - _RandomOffset * rnd.w + _Phase;
    float w = dotsWave(x);
    float sm = max(_Smooth, 1e-4);
    w = smoothstep(0.5 - sm, 0.5 + sm, w);

    float size = _Size * mix(1.0, w, _Intensity) * (1.0 - _RandomSize * rnd.x);
    float turn = 2.0 * DOTS_PI * (_Angle + _RandomAngle * rnd.y);
    vec2 p = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * local;
    float r = max(size * 0.5, 1e-6);
    float d = dotsShape(p / r);
    float soft = clamp(_Feather, 0.0, 1.0);
    float cover = size <= 0.0 ? 0.0 : (soft > 0.0 ? 1.0 - smoothstep(1.0 - soft, 1.0, d) : step(d, 1.0));
    if (_Reverse == 1) cover = 1.0 - cover;

    vec4 shapeColour = vec4(mix(_Color.rgb, rnd.rgb, clamp(_RandomColor, 0.0, 1.0)), _Color.a);
    float as = shapeColour.a * cover;
    float ab = _BackgroundColor.a;
    float aArray = as + ab * (1.0 - as);
    vec3 array = aArray > 0.0 ? (shapeColour.rgb * as + _BackgroundColor.rgb * ab * (1.0 - as)) / aArray : vec3(0.0);

    vec4 layer = texture(_InputTex, v_uv);
    vec3 blended = orvikBlendByEffectNumber(_BlendMode, layer.rgb, array);
    fragColor = orvikBlendOver(layer.rgb, layer.a, array, clamp(aArray * _Opacity1, 0.0, 1.0), blended);
}
