// Halftone screens: cells laid on a screen turned by a rotation pair, the darkness of the input
// at each cell's centre, and the ink coverage of a dot or line of that darkness.
#include "lib/color.glsl"

// Cell coordinates of uv: the screen has cellsAcross square cells over the width and is centred
// on the picture; `inverse` (cos, sin) turns picture space into screen space.
vec2 orvikHalftoneScreenPos(vec2 uv, vec2 halfCells, vec4 inverse) {
    vec2 q = (uv - 0.5) * 2.0 * halfCells;
    return vec2(inverse.x * q.x - inverse.y * q.y, inverse.y * q.x + inverse.x * q.y);
}

// The picture uv of the screen point s; `forward` (cos, sin) turns screen space back.
vec2 orvikHalftonePictureUv(vec2 s, vec2 halfCells, vec4 forward) {
    vec2 q = vec2(forward.x * s.x - forward.y * s.y, forward.y * s.x + forward.x * s.y);
    return q / (2.0 * halfCells) + 0.5;
}

// Coverage (0 paper, 1 ink) of the shape whose signed distance from its edge is d (positive
// inside), anti-aliased over the width aa.
float orvikHalftoneInk(float d, float aa) {
    return clamp(d / max(aa, 1e-5) + 0.5, 0.0, 1.0);
}

// Darkness 0..1 of a colour (1 - Rec. 601 luma).
float orvikHalftoneDarkness(vec3 rgb) { return clamp(1.0 - orvikLuma601(rgb), 0.0, 1.0); }
