// ETEffect_4_135_5_directionblur: pass 1 is a box of 2 _BlurSize + 1 taps, each weighted
// _BlurCore, along the direction that _Rotation turns the horizontal into; the taps are
// _Intensity pixels of _InputTex apart, so the reach grows as the chain shrinks its textures.
// Where the target is smaller than _InputTex, each tap also averages the input pixels across the
// direction that the target's pixel covers, so the down-sampled steps keep the light of thin
// details (oriented_blur.glsl). Pass 0 is never drawn: it copies the input.
#property _InputTex texture black
#property _Angle float 45
#property _Intensity float 1
#property _BlurSize int 7
#property _Iterations int 7
#property _Scale int 9
#property _BlurCore float 0.0666667
#property _Rotation matrix
#pass 0 name=Copy blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 1 name=OrientedBox blend=off
#include "oriented_blur.glsl"
void main() {
    vec2 stepUv = orvikOrientedPixelStep(_Rotation, _InputTex_TexelSize) * _Intensity;
    // The across direction: the rotated vertical, one input pixel long.
    vec2 acrossUv = (_Rotation * vec4(0.0, 1.0, 0.0, 0.0)).xy * _InputTex_TexelSize.xy;
    vec2 shrink = _InputTex_TexelSize.zw / _ScreenParams.xy;
    int acrossCount = clamp(int(ceil(max(shrink.x, shrink.y) - 0.001)), 1, 8);
    fragColor = orvikOrientedBox(_InputTex, _InputTex_TexelSize, v_uv, stepUv, _BlurSize, _BlurCore, acrossUv,
                                 acrossCount);
}
