// ETEffect_3_2107_0_magicEffectBlur: the two passes of a Gaussian blur of standard deviation _BlurSize pixels (of the picture
// _ImageSize, the input's size while that is unset): the taps i = -R..R, R = round(2 _BlurSigma)
// (at most 32), lie _BlurSize / _BlurSigma pixels apart with the weights exp(-i^2 / (2 _BlurSigma^2)),
// normalised; reads clamp to the edge pixels. Pass 0 blurs vertically, pass 1 horizontally.
// _BlurSize 0 (or _BlurSigma 0) leaves the input as it is.
#property _InputTex texture black
#property _BlurSigma float 7
#property _BlurSize float 0
#property _ImageSize vector 1 1 1 1
#common
#include "mosaic.glsl"
vec4 orvikMosaicBlurAlong(vec2 axis) {
    vec4 pic = orvikMosaicPicture(_ImageSize, _InputTex_TexelSize);
    float sigma = max(_BlurSigma, 0.0);
    int r = min(int(floor(2.0 * sigma + 0.5)), 32);
    if (r == 0) return texture(_InputTex, v_uv);
    vec2 stepUv = axis * (_BlurSize / sigma) * pic.xy;
    vec2 lo = 0.5 * pic.xy, hi = 1.0 - 0.5 * pic.xy;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -r; i <= r; ++i) {
        float wgt = exp(-float(i * i) / (2.0 * sigma * sigma));
        sum += wgt * texture(_InputTex, clamp(v_uv + float(i) * stepUv, lo, hi));
        total += wgt;
    }
    return sum / total;
}
#pass 0 blend=off
void main() { fragColor = orvikMosaicBlurAlong(vec2(0.0, 1.0)); }
#pass 1 blend=off
void main() { fragColor = orvikMosaicBlurAlong(vec2(1.0, 0.0)); }
