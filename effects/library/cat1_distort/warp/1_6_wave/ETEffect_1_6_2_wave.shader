// ETEffect_1_6_2_wave: the sine wave warp (wave.glsl). Units: _WaveHeight in pixels, _WaveWidth
// the wavelength as a fraction of the longer side of the target, _Direction and _Phase in degrees
// (direction 90 travels to the right and moves the picture up and down), _WaveSpeed in periods per
// second, _TimeDate the clip time in seconds, _Amount the fixed zone beside pinned edges (uv units).
// Phase angle theta = 2 pi _WaveSpeed _TimeDate + _Phase / 180 pi.
#property _InputTex texture black
#property _TimeDate float 0
#property _WaveHeight float 0
#property _WaveWidth float 0
#property _WaveSpeed float 0
#property _Direction float 0
#property _Phase float 0
#property _Pinning int 0
#property _Amount float 0
#pass 0 blend=off
#include "wave.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    float m = max(size.x, size.y);
    fragColor = orvikWaveSample(_InputTex, v_uv, size, _WaveHeight, _WaveWidth * m, orvikWaveDegreesToAngle(_Direction),
                                orvikWaveClipPhase(_TimeDate, _WaveSpeed, _Phase), 0, _Pinning, _Amount);
}
