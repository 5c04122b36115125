// Turbulent fractal noise octave by octave over a lattice.
//  0, 1  lattice (R8 / colour): every texel of the noise picture _InputTex1 cycles with
//        _Evolution about its own phase (two reads of the picture half a picture apart, turning
//        at different rates), so the lattice evolves without repeating quickly;
//  2, 3  octave (R8 / colour): the lattice read smoothly (12 texels per layer height at scale 1)
//        at the layer point scaled by 1 / _Scale,
//        moved by _Offset and by a per-octave shift (_Type is the octave index), folded, weighted
//        by _Amplitude over the total weight of the complexity, and added to _InputTexBottom
//        (the first octave, _Type 0, starts from 0);
//  4, 5  final (R8 input / colour input): the sum in _InputTexBottom inverted, contrasted and
//        brightened; pass 5 keeps the alpha of _InputTex.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Invert int 0
#property _Contrast float 1
#property _Brightness float 0
#property _Rotation float 0
#property _Scale float 1
#property _Anchor vector 0.5 0.5 0 0
#property _Mode int 0
#property _Iterations float 6
#property _Phase float 0
#property _Speed float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#property _Offset vector 0.5 0.5 0 0
#property _Amplitude float 1
#property _InputTexBottom texture black
#property _Type int 0
#common
#include "fractal_turbulence.glsl"
float latticeAt(ivec2 texel) {
    ivec2 size = textureSize(_InputTex1, 0);
    float a = texelFetch(_InputTex1, texel % size, 0).r;
    float b = texelFetch(_InputTex1, (texel + size / 2 + ivec2(0, size.y / 5)) % size, 0).r;
    const float tau = 6.2831853;
    return 0.5 + 0.25 * sin(tau * (2.0 * a + 0.5 * _Evolution)) + 0.25 * sin(tau * (2.0 * b - 0.31 * _Evolution));
}
float octaveSum(vec2 uv) {
    vec2 p = orvikFractalPoint(uv, vec2(0.5), _RatioWtoH, _Rotation, vec2(_Scale));
    vec2 q = (p + _Offset.xy) * 12.0 + float(_Type) * vec2(37.1, 23.9);
    float n = orvikFractalLatticeRead(_InputTex1, q, 2);
    float below = _Type == 0 ? 0.0 : texture(_InputTexBottom, uv).r;
    return below + _Amplitude * orvikTurbFold(n) / orvikTurbTotalWeight(_Iterations);
}
#pass 0 blend=off
void main() {
    float v = latticeAt(ivec2(gl_FragCoord.xy));
    fragColor = vec4(v, 0.0, 0.0, 1.0);
}
#pass 1 blend=off
void main() {
    float v = latticeAt(ivec2(gl_FragCoord.xy));
    fragColor = vec4(v, v, v, 1.0);
}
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
    float v = orvikFractalShape(texture(_InputTexBottom, v_uv).r, _Contrast, _Brightness, _Invert);
    fragColor = vec4(v, v, v, 1.0);
}
#pass 5 blend=off
void main() {
    float v = orvikFractalShape(texture(_InputTexBottom, v_uv).r, _Contrast, _Brightness, _Invert);
    fragColor = vec4(v, v, v, texture(_InputTex, v_uv).a);
}
