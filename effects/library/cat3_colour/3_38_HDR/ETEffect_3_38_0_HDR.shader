// ETEffect_3_38_0_HDR: blur and composite of the HDR look. Colours straight, in 0..1.
// Passes 0 (horizontal) and 1 (vertical): a Gaussian of sigma s = |_BlurSigma| in texels of
// _InputTex along one axis: sum over j = -R..R, R = min(ceil(3 s), 16), of
// exp(-j^2 / (2 s^2)) * input(uv + j * texel * axis), divided by the sum of the weights; the reads
// are bilinear and clamped to the centres of the edge pixels (edges repeat); s below 1e-4 is a plain
// bilinear read. Alpha is blurred like the colours.
// Pass 2: the blurred image _InputTex1 tinted by _Color (a view of the blur; the effect does not draw it).
// Pass 3: with s = _InputTex and b = _InputTex1 (the blurred source) at uv:
//   c = _Intensity1 * s.rgb + _Intensity2 * (s.rgb - b.rgb)   (the source plus its local detail)
//   c = c * 2^_Intensity + _Offset                            (exposure in stops)
//   c = max(c, 0)^(1 / _GammaCorrection)
//   _Mode 0: c as it is (the target clamps to 0..1); any other mode: c / (1 + c)
//   output = (c * _Color.rgb, s.a).
#property _InputTex texture black
#property _InputTex1 texture black
#property _BlurSigma float 0
#property _Radius float 0
#property _Intensity float 0
#property _Offset float 0
#property _GammaCorrection float 1.01
#property _Intensity1 float 1
#property _Intensity2 float 1
#property _Mode int 0
#property _Color color 1 1 1 1
#common
vec4 hdrGauss(vec2 axis) {
    vec2 texel = _InputTex_TexelSize.xy;
    vec2 lo = texel * 0.5, hi = vec2(1.0) - texel * 0.5;
    float s = abs(_BlurSigma);
    if (s < 1e-4) return texture(_InputTex, clamp(v_uv, lo, hi));
    int r = min(int(ceil(3.0 * s)), 16);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int j = -16; j <= 16; ++j) {
        if (j < -r || j > r) continue;
        float w = exp(-float(j * j) / (2.0 * s * s));
        sum += w * texture(_InputTex, clamp(v_uv + float(j) * texel * axis, lo, hi));
        weights += w;
    }
    return sum / weights;
}
#pass 0 blend=off
void main() { fragColor = hdrGauss(vec2(1.0, 0.0)); }
#pass 1 blend=off
void main() { fragColor = hdrGauss(vec2(0.0, 1.0)); }
#pass 2 blend=off
void main() {
    vec4 b = texture(_InputTex1, v_uv);
    fragColor = vec4(b.rgb * _Color.rgb, b.a);
}
#pass 3 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 b = texture(_InputTex1, v_uv).rgb;
    vec3 c = _Intensity1 * s.rgb + _Intensity2 * (s.rgb - b);
    c = c * exp2(_Intensity) + _Offset;
    c = pow(max(c, vec3(0.0)), vec3(1.0 / _GammaCorrection));
    if (_Mode != 0) c = c / (1.0 + c);
    fragColor = vec4(c * _Color.rgb, s.a);
}
