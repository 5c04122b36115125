// ETEffect_3_2015_0_gauss: a Gaussian blur along one axis, all four channels convolved as they are.
//   axis: the rows when _EnableHorizontal is non-zero, else the columns;
//   radius r (taps): floor((_MatrixSize - 1) / 2) when _MatrixSize >= 1 (7 means 7 taps, r = 3),
//     else ceil(3 sigma); at most 32;
//   weights w_k = exp(-k^2 / (2 sigma^2)) for k = -r..r, divided by their sum; sigma = _BlurSigma in
//     pixels; sigma <= 0 (or r = 0) copies;
//   tap k reads k * ratio pixels along the axis, ratio = _BlurImageSize.x on the rows, .y on the
//     columns (the size ratio of the image the blur is tuned for); reads clamp to the edge pixels.
#property _InputTex texture black
#property _BlurSigma float 7
#property _MatrixSize float 0
#property _BlurImageSize vector 1 1 1 1
#property _EnableHorizontal int 0
#pass 0 blend=off
const int kMaxRadius = 32;
void main() {
    vec2 texel = _InputTex_TexelSize.xy;
    vec2 lo = 0.5 * texel;
    vec2 hi = vec2(1.0) - 0.5 * texel;
    vec4 centre = texture(_InputTex, v_uv);
    float sigma = _BlurSigma;
    int r = _MatrixSize >= 1.0 ? int(floor((_MatrixSize - 1.0) * 0.5)) : int(ceil(3.0 * sigma));
    r = clamp(r, 0, kMaxRadius);
    if (!(sigma > 0.0) || r == 0) {
        fragColor = centre;
        return;
    }
    bool horizontal = _EnableHorizontal != 0;
    vec2 stepUv = horizontal ? vec2(texel.x * _BlurImageSize.x, 0.0) : vec2(0.0, texel.y * _BlurImageSize.y);
    float inv2s2 = 1.0 / (2.0 * sigma * sigma);
    vec4 sum = centre;
    float total = 1.0;
    for (int k = 1; k <= kMaxRadius; ++k) {
        if (k > r) break;
        float w = exp(-float(k * k) * inv2s2);
        vec2 d = stepUv * float(k);
        sum += (texture(_InputTex, clamp(v_uv + d, lo, hi)) + texture(_InputTex, clamp(v_uv - d, lo, hi))) * w;
        total += 2.0 * w;
    }
    fragColor = sum / total;
}
