// Turbulent fractal noise octave by octave over a small generated lattice.
//  0, 1  lattice (RG16 / colour), 64 x 64: hashed values of two successive evolution keys in red
//        and green; the key is floor(_Evolution) ("_Type" 0, the small evolution map) or
//        floor(_Evolution / 4) (1, the large one, evolving four times slower);
//  2, 3  octave (R8 / colour): the layer point about _Anchor, turned by _Rotation, scaled by
//        _ScaleNext.xy (lattice cells per unit) and moved by _Offset plus a shift per octave
//        index _Iterations0; the lattice read smoothly, the two keys blended by the evolution's
//        fraction, folded into turbulence with _Opacity (0.7: 70 % folded, 30 % plain noise),
//        weighted by _Amplitude over the total weight of the complexity and added to
//        _InputTexBottom;
//  4, 5  final (R8 input / colour input): the sum in _InputTexBottom inverted, contrasted and
//        brightened; pass 5 keeps the alpha of _InputTex when _UseAlpha is 1, else opaque.
#property _InputTex texture black
#property _Invert int 0
#property _Contrast float 1
#property _Brightness float 0
#property _Brightness0 float 0
#property _Rotation float 0
#property _Scale float 1
#property _ScaleNext vector 1 1 0 0
#property _Anchor vector 0.5 0.5 0 0
#property _Mode int 0
#property _Iterations float 6
#property _Phase float 0
#property _Speed float 0
#property _UseAlpha int 1
#property _Type int 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _InputTex1 texture gray
#property _InputTexBottom texture black
#property _Offset vector 0 0 0 0
#property _Amplitude float 1
#property _Iterations0 int 0
#property _Opacity float 0.7
#common
#include "fractal_turbulence.glsl"
float evolutionKeys() { return _Type == 1 ? _Evolution * 0.25 : _Evolution; }
vec2 latticeAt(ivec2 texel) {
    float key = floor(evolutionKeys());
    return vec2(orvikLatticeHash(vec3(vec2(texel), key)), orvikLatticeHash(vec3(vec2(texel), key + 1.0)));
}
float octaveSum(vec2 uv) {
    // _ScaleNext is a frequency (cells per unit); the point divides by a size
    vec2 q = orvikFractalPoint(uv, _Anchor.xy, _RatioWtoH, _Rotation, 1.0 / _ScaleNext.xy) + _Offset.xy +
             float(_Iterations0) * vec2(13.7, 7.3);
    vec2 keys = orvikTurbLatticeRead(_InputTex1, q).rg;
    float n = mix(keys.x, keys.y, orvikFractalFade(fract(evolutionKeys()), 2));
    float octave = mix(n, orvikTurbFold(n), _Opacity);
    return texture(_InputTexBottom, uv).r + _Amplitude * octave / orvikTurbTotalWeight(_Iterations);
}
float finalValue(vec2 uv) { return orvikFractalShape(texture(_InputTexBottom, uv).r, _Contrast, _Brightness, _Invert); }
#pass 0 blend=off
void main() { fragColor = vec4(latticeAt(ivec2(gl_FragCoord.xy)), 0.0, 1.0); }
#pass 1 blend=off
void main() { fragColor = vec4(latticeAt(ivec2(gl_FragCoord.xy)), 0.0, 1.0); }
#pass 2 blend=off
void main() {
    float v = octaveSum(v_uv);
    fragColor = vec4(v, 0.0, 0.0, 1.0);
}
#pass 3 blend=off
void main() {
    float v = octaveSum(v_uv);
    fragColor = vec4(v, v, v, 1.0);
}
#pass 4 blend=off
void main() {
    float v = finalValue(v_uv);
    fragColor = vec4(v, v, v, 1.0);
}
#pass 5 blend=off
void main() {
    float v = finalValue(v_uv);
    fragColor = vec4(v, v, v, _UseAlpha == 1 ? texture(_InputTex, v_uv).a : 1.0);
}
