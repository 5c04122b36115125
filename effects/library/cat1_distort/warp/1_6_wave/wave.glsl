// Wave warp: the wave shapes, the pinning weight and the displacement of the wave-warp effects
// (cat1_distort/warp/1_6_wave/).
//
// Geometry (pixels of the target, origin bottom-left, p = uv * size):
//   k = (cos a, sin a), a the angle of travel in radians (0: the wave runs to the right);
//   phi = 2 pi * dot(p, k) / lambda - theta      (lambda the wavelength in pixels, theta the
//                                                phase angle of the frame in radians);
//   d = A * f(phi) * (-sin a, cos a) * w(uv)     (A the height in pixels, f the shape in -1..1,
//                                                w the pinning weight in 0..1);
//   out(p) = in((p - d) / size), transparent where that read falls outside the picture.
// A wavelength below 0.001 pixel (a width of 0) gives no wave: out = in.
//
// Shapes f(phi), with u = fract(phi / 2 pi) and c = phi / pi (two noise cells per period):
//   0 sine: sin(phi)
//   1 noise: 2 h(floor(c)) - 1, h the pixel hash of lib/noise.glsl of (mod(floor(c), 4096), 0)
//   2 smooth noise: 2 mix(h(k), h(k + 1), s) - 1 with k = floor(c), s = smoothstep of fract(c)
//   3 square: 1 for u < 0.5, else -1
//   4 circle: sqrt(1 - (4u - 1)^2) for u < 0.5, else -sqrt(1 - (4u - 3)^2)
//   5 semicircle: 2 sqrt(1 - (2u - 1)^2) - 1 (one round bump per period)
//   6 uncircle: 1 - 2 sqrt(1 - (2u - 1)^2) (round hollows meeting in points)
//   7 triangle: 4 |fract(u - 0.25) - 0.5| - 1
//   8 sawtooth: 2 fract(u + 0.5) - 1
//   any other: sine. All shapes start their period like the sine (0 or rising at u = 0).
//
// Pinning (edge flags 1 top, 2 bottom, 4 left, 8 right; uv y = 1 is the top): each pinned edge
// multiplies w by clamp((t - z) / (0.5 - z), 0, 1), t the distance to that edge in uv units of
// the axis across it and z the fixed zone beside the edge (0.25 at most; 0 where the effect has
// no zone). So a pinned edge does not move and the wave is full from half the picture on.
#include "lib/sampling.glsl"
#include "lib/noise.glsl"

const float ORVIK_WAVE_PI = 3.141592653589793;
const float ORVIK_WAVE_TWO_PI = 6.283185307179586;

float orvikWaveHash(float cell) { return orvikPixelHash(vec2(mod(cell, 4096.0), 0.0)); }

float orvikWaveArc(float q) { return sqrt(max(1.0 - q * q, 0.0)); }

float orvikWaveShape(int type, float phi) {
    float u = fract(phi / ORVIK_WAVE_TWO_PI);
    float c = phi / ORVIK_WAVE_PI;
    float k = floor(c);
    if (type == 1) return 2.0 * orvikWaveHash(k) - 1.0;
    if (type == 2) {
        float s = smoothstep(0.0, 1.0, c - k);
        return 2.0 * mix(orvikWaveHash(k), orvikWaveHash(k + 1.0), s) - 1.0;
    }
    if (type == 3) return u < 0.5 ? 1.0 : -1.0;
    if (type == 4) return u < 0.5 ? orvikWaveArc(4.0 * u - 1.0) : -orvikWaveArc(4.0 * u - 3.0);
    if (type == 5) return 2.0 * orvikWaveArc(2.0 * u - 1.0) - 1.0;
    if (type == 6) return 1.0 - 2.0 * orvikWaveArc(2.0 * u - 1.0);
    if (type == 7) return 4.0 * abs(fract(u - 0.25) - 0.5) - 1.0;
    if (type == 8) return 2.0 * fract(u + 0.5) - 1.0;
    return sin(phi);
}

float orvikWavePinWeight(vec2 uv, int pinning, float zone) {
    float z = clamp(zone, 0.0, 0.25);
    float span = 0.5 - z;
    float w = 1.0;
    if ((pinning & 1) != 0) w *= clamp((1.0 - uv.y - z) / span, 0.0, 1.0);
    if ((pinning & 2) != 0) w *= clamp((uv.y - z) / span, 0.0, 1.0);
    if ((pinning & 4) != 0) w *= clamp((uv.x - z) / span, 0.0, 1.0);
    if ((pinning & 8) != 0) w *= clamp((1.0 - uv.x - z) / span, 0.0, 1.0);
    return w;
}

// The uv to read for the fragment at uv of a target of `size` pixels (see above).
vec2 orvikWaveDisplacedUv(vec2 uv, vec2 size, float amplitude, float wavelength, float angle, float theta, int type,
                          int pinning, float zone) {
    vec2 p = uv * size;
    vec2 d = vec2(0.0);
    if (wavelength >= 0.001) {
        vec2 k = vec2(cos(angle), sin(angle));
        float phi = ORVIK_WAVE_TWO_PI * dot(p, k) / wavelength - theta;
        d = amplitude * orvikWaveShape(type, phi) * vec2(-k.y, k.x) * orvikWavePinWeight(uv, pinning, zone);
    }
    return (p - d) / size;
}

// The displaced read of tex, transparent outside the picture.
vec4 orvikWaveSample(sampler2D tex, vec2 uv, vec2 size, float amplitude, float wavelength, float angle,
                     float theta, int type, int pinning, float zone) {
    return orvikSampleInside(tex, orvikWaveDisplacedUv(uv, size, amplitude, wavelength, angle, theta, type, pinning, zone));
}

// The angle of travel in radians of a direction given in degrees (90: to the right, 0: upwards).
float orvikWaveDegreesToAngle(float directionDegrees) { return (90.0 - directionDegrees) / 180.0 * ORVIK_WAVE_PI; }

// The phase angle at clip time t seconds of a wave moving `speed` periods per second with a
// phase in degrees: 2 pi speed t + phase / 180 pi.
float orvikWaveClipPhase(float t, float speed, float phaseDegrees) {
    return ORVIK_WAVE_TWO_PI * speed * t + phaseDegrees / 180.0 * ORVIK_WAVE_PI;
}

#ifdef ORVIK_WAVE_TYPE
// The pass of one wave type of the angle-driven versions (1_6_6, 1_6_7): the including pass
// defines ORVIK_WAVE_TYPE; the including shader declares _InputTex, _TimeDate (the phase angle in
// radians), _WaveHeight and _WaveWidth (fractions of the longer side of the target), _Direction
// (the angle of travel in radians) and _Pinning. No fixed zone.
void main() {
    vec2 size = _ScreenParams.xy;
    float m = max(size.x, size.y);
    fragColor = orvikWaveSample(_InputTex, v_uv, size, _WaveHeight * m, _WaveWidth * m, _Direction, _TimeDate,
                                ORVIK_WAVE_TYPE, _Pinning, 0.0);
}
#endif
