// Film grain: random values per pixel and phase, on the lattice hash of lib/fbm.glsl.
#include "lib/fbm.glsl"

// The grain value in [0, 1) of the whole pixel `pixel`, channel `channel` (0 to 2) and the grain
// phase `phase`: orvikLatticeHash(pixel.x, pixel.y, 3 * floor(phase * steps) + channel). Phases
// that differ by 1 / steps or more give unrelated grains; equal phases give the same grain.
float orvikGrain(vec2 pixel, float phase, float steps, int channel) {
    return orvikLatticeHash(vec3(floor(pixel), 3.0 * floor(phase * steps) + float(channel)));
}

// Black-and-white (one value) or coloured (one per channel) grain of a pixel.
vec3 orvikGrainRgb(vec2 pixel, float phase, float steps, bool coloured) {
    float g = orvikGrain(pixel, phase, steps, 0);
    return coloured ? vec3(g, orvikGrain(pixel, phase, steps, 1), orvikGrain(pixel, phase, steps, 2)) : vec3(g);
}

// The grain laid over a colour: c + (g - 0.5) * 0.5, clamped.
vec3 orvikGrainOver(vec3 c, vec3 g) { return clamp(c + (g - 0.5) * 0.5, 0.0, 1.0); }
