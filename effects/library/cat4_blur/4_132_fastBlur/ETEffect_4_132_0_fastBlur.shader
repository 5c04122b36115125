// ETEffect_4_132_0_fastBlur: one Gaussian convolution of _InputTex: taps at the whole-pixel
// offsets d with |d| <= _Radius (at most 32), weights exp(-d^2 / (2 s^2)) with s = _Radius / 2,
// normalised by their sum; along x for _Mode 1, along y for 2, over the square (the product of
// both weights) for 3; any other mode or a radius below 1 leaves the pixel as it is. Samples
// outside the picture take the edge pixel.
#property _InputTex texture black
#property _Radius float 8
#property _Mode int 3
#pass 0 blend=off
void main() {
    vec2 texel = _InputTex_TexelSize.xy;
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    int r = int(floor(clamp(_Radius, 0.0, 32.0)));
    int rx = (_Mode == 1 || _Mode == 3) ? r : 0;
    int ry = (_Mode == 2 || _Mode == 3) ? r : 0;
    float sigma = max(_Radius * 0.5, 1e-3);
    float k = -0.5 / (sigma * sigma);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x) {
            float w = exp(float(x * x + y * y) * k);
            sum += texture(_InputTex, clamp(v_uv + vec2(float(x), float(y)) * texel, lo, hi)) * w;
            total += w;
        }
    fragColor = sum / total;
}
