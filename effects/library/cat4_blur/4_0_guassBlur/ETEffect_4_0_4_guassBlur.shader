// ETEffect_4_0_4_guassBlur: one separable convolution step per pass with the weights _BlurCore
// (entry k for the offset k - _BlurSize, _BlurSize at most 7), the taps _StepSize texels apart;
// samples outside the picture take the edge pixel. Only the channels whose bits are set in
// _Channel (1 R, 2 G, 4 B, 8 A) take the blurred value; the others keep the source pixel.
#property _InputTex texture black
#property _BlurSize int 4
#property _BlurSigma float 3
#property _StepSize int 3
#property _Channel int 8
#property _BlurCore float[15]
#common
vec4 convolveStep(vec2 axis) {
    vec2 texel = _InputTex_TexelSize.xy;
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    int r = clamp(_BlurSize, 0, 7);
    vec2 stepUv = axis * texel * float(_StepSize);
    vec4 sum = vec4(0.0);
    for (int j = -r; j <= r; ++j) sum += texture(_InputTex, clamp(v_uv + stepUv * float(j), lo, hi)) * _BlurCore[j + r];
    vec4 source = texture(_InputTex, v_uv);
    bvec4 selected = bvec4((_Channel & 1) != 0, (_Channel & 2) != 0, (_Channel & 4) != 0, (_Channel & 8) != 0);
    return mix(source, sum, selected);  // a select per channel
}
#pass 0 name=Horizontal blend=off
void main() { fragColor = convolveStep(vec2(1.0, 0.0)); }
#pass 1 name=Vertical blend=off
void main() { fragColor = convolveStep(vec2(0.0, 1.0)); }
