// ETEffect_5_29_0_HexagonalArray: pass 0 the hexagonal cells, pass 1 the cells (_InputTex1)
// composed over the layer _InputTex by the blend effect number _BlendMode at _Opacity.
// Pass 0: the pixel (in pixels about the frame centre) is placed by _TransformMatrixInverse and
// _TransformMatrixInverse150 into tile units (tiles of _TileSize.x pixels), where the hexagonal
// lattice (pointy side up, unit distance between neighbouring centres) gives the cell and the
// distance to its centre. Each cell reads its random values from _InputTexNoise at its index.
// Its phase: _Mode 0 (radial) the cell's distance from the frame centre, 1 (gradient) its x, both
// over _Length × 50 cells, plus _Frequency + per-cell random speed, _Offset and _RandomOffset;
// _Style shapes the phase into the animation a in 0..1 (0 sine, 1 rising saw, 2 falling saw,
// 3 triangle), mixed towards 1 by 1 - _Intensity. The hexagon's size is _Size × 11 × a of a cell
// (less _RandomSize of random), hollowed inside _Radius of it, edges softened by _Feather and
// _Smooth; _Type 1 fills the cell with the layer's colour instead of _Color (mixed with a random
// colour by _RandomColor).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexNoise texture gray
#property _Color color 1 1 1 1
#property _Type int 0
#property _Size float 0.09090909
#property _Radius float 0.8
#property _Feather float 0
#property _BlendMode int 0
#property _Scale float 1
#property _Rotation float 0
#property _Position vector 0 0 0 0
#property _Opacity float 1
#property _Style int 0
#property _Mode int 0
#property _Intensity float 1
#property _Smooth float 0.05
#property _Length float 1
#property _Speed float 1
#property _Offset float 0
#property _RandomSize float 0
#property _RandomColor float 0
#property _RandomSpeed float 0
#property _RandomOffset float 0
#property _Frequency float 0
#property _TileSize vector 1 1 0 0
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _TransformMatrix150 matrix
#property _TransformMatrixInverse150 matrix
#pass 0 blend=off
// Hexagon distance (1 on the edge of a cell of unit centre spacing, 0 at its centre).
float hexArrayDistance(vec2 d) {
    d = abs(d);
    return max(d.x / 0.5, (d.x * 0.5 + d.y * 0.8660254) / 0.5);
}
float hexArrayShape(float phase) {
    float f = fract(phase);
    if (_Style == 1) return f;
    if (_Style == 2) return 1.0 - f;
    if (_Style == 3) return 1.0 - abs(2.0 * f - 1.0);
    return 0.5 + 0.5 * sin(6.2831853 * phase);
}
void main() {
    vec2 size = vec2(textureSize(_InputTex, 0));
    if (size.x <= 1.0 || size.y <= 1.0) size = vec2(480.0, 480.0);
    vec4 pix = vec4((v_uv - 0.5) * size, 0.0, 1.0);
    vec2 q = (_TransformMatrixInverse150 * (_TransformMatrixInverse * pix)).xy;
    // The two interleaved rectangular lattices of a hexagonal lattice; the nearer centre wins.
    vec2 period = vec2(1.0, 1.7320508);
    vec2 a = mod(q, period) - 0.5 * period;
    vec2 b = mod(q - 0.5 * period, period) - 0.5 * period;
    vec2 d = dot(a, a) < dot(b, b) ? a : b;
    vec2 centre = q - d;
    vec2 index = floor(centre * vec2(1.0, 2.0 / 1.7320508) + 0.5);
    vec4 rnd = texture(_InputTexNoise, fract(index / 256.0 + 0.5 / 256.0));
    float dist = _Mode == 1 ? centre.x : length(centre);
    float phase = dist / max(_Length * 50.0, 0.5) + _Frequency * (1.0 + _RandomSpeed * (rnd.z - 0.5)) + _Offset +
                  _RandomOffset * rnd.w;
    float anim = mix(1.0, hexArrayShape(phase), clamp(_Intensity, 0.0, 1.0));
    float cellSize = clamp(_Size * 11.0, 0.0, 1.0) * anim * (1.0 - _RandomSize * rnd.x);
    float h = hexArrayDistance(d);
    float soft = max(_Feather * 0.5, 0.0) + max(_Smooth, 0.0) * 0.2 + 1e-4;
    float outer = 1.0 - smoothstep(cellSize - soft, cellSize + soft, h);
    float inner = _Radius >= 1.0 ? 0.0 : smoothstep(cellSize * _Radius - soft, cellSize * _Radius + soft, h);
    float cover = outer * (_Radius >= 1.0 ? 1.0 : inner);
    if (cellSize <= 0.0) cover = 0.0;
    vec2 cellUv = clamp(centre * _TileSize.x / size + 0.5, 0.0, 1.0);
    vec3 base = _Type == 1 ? texture(_InputTex, cellUv).rgb : _Color.rgb;
    vec3 colour = mix(base, rnd.rgb, clamp(_RandomColor, 0.0, 1.0));
    fragColor = vec4(colour, _Color.a * cover);
}
#pass 1 blend=off
#include "lib/blend.glsl"
#include "lib/alpha.glsl"
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    vec4 top = texture(_InputTex1, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = orvikBlendOver(layer.rgb, layer.a, top.rgb, as, orvikBlendByEffectNumber(_BlendMode, layer.rgb, top.rgb));
}
