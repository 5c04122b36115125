// ETEffect_1_6_6_wave: the wave warp, one pass per wave shape (pass n draws shape n of
// wave.glsl; ORVIK_WAVE_TYPE selects it). Units: _WaveHeight the height and _WaveWidth the
// wavelength as fractions of the longer side of the target, _Direction the angle of travel in radians (0: to the right),
// _TimeDate the phase angle of the frame in radians (speed and phase already folded in).
#property _InputTex texture black
#property _TimeDate float 0
#property _WaveHeight float 0
#property _WaveWidth float 0
#property _WaveSpeed float 0
#property _Direction float 0
#property _Phase float 0
#property _Pinning int 0
#property _Type int 0
#pass 0 name=Sine blend=off
#define ORVIK_WAVE_TYPE 0
#include "wave.glsl"
#pass 1 name=Noise blend=off
#define ORVIK_WAVE_TYPE 1
#include "wave.glsl"
#pass 2 name=SmoothNoise blend=off
#define ORVIK_WAVE_TYPE 2
#include "wave.glsl"
#pass 3 name=Square blend=off
#define ORVIK_WAVE_TYPE 3
#include "wave.glsl"
#pass 4 name=Circle blend=off
#define ORVIK_WAVE_TYPE 4
#include "wave.glsl"
#pass 5 name=Semicircle blend=off
#define ORVIK_WAVE_TYPE 5
#include "wave.glsl"
#pass 6 name=Uncircle blend=off
#define ORVIK_WAVE_TYPE 6
#include "wave.glsl"
#pass 7 name=Triangle blend=off
#define ORVIK_WAVE_TYPE 7
#include "wave.glsl"
#pass 8 name=Sawtooth blend=off
#define ORVIK_WAVE_TYPE 8
#include "wave.glsl"
