// ETEffect_1_6_4_wave: the wave warp of the shape _Type (wave.glsl), read through the motion
// tile (lib/sampling.glsl orvikTileRepeatSample; the effect sets mode 0, the picture alone). Units:
// _WaveHeight in pixels, _WaveWidth the wavelength as a fraction of the longer side of the target,
// _Direction and _Phase in degrees (direction 90 travels to the right), _WaveSpeed in periods per
// second, _TimeDate the clip time in seconds; theta = 2 pi _WaveSpeed _TimeDate + _Phase / 180 pi.
#property _InputTex texture black
#property _TimeDate float 0
#property _WaveHeight float 0
#property _WaveWidth float 0
#property _WaveSpeed float 0
#property _Direction float 0
#property _Phase float 0
#property _Pinning int 0
#property _Type int 0
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#pass 0 blend=off
#include "wave.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    float m = max(size.x, size.y);
    vec2 uv = orvikWaveDisplacedUv(v_uv, size, _WaveHeight, _WaveWidth * m, orvikWaveDegreesToAngle(_Direction),
                                   orvikWaveClipPhase(_TimeDate, _WaveSpeed, _Phase), _Type, _Pinning, 0.0);
    fragColor = orvikTileRepeatSample(_InputTex, uv, _MotionTileMode, _MotionTileOffset, float(_MotionTileOffsetDirection),
                                      vec4(-1.0e4, -1.0e4, 1.0e4, 1.0e4), vec2(0.5));
}
