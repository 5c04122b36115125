// Digital glitch of the layer, driven by _Evolution (seconds of animation).
//  - bands: horizontal bands of height _Size x 2 % of the layer; a band is glitched in a step of
//    the animation when its hash is below _Frequency; it is shifted sideways by up to
//    _Warp x _Strength x 2.5 % of the width and rippled, its red and blue split apart;
//  - blocks: square cells twice the band height; some (below half of _Frequency) jump by up to
//    _Cube x _Strength x 2.5 % in x and y;
//  - the adjustable block: a rectangle about (0.5, 0.5) + _Position.xy, _MatrixSize x 5 % of the
//    shorter side wide, whose content jumps sideways by up to _Cube x _Strength x 5 %;
//  - reads beyond the edge follow _MotionTileMode: 0 transparent, 1 tiles, 2 mirrored tiles.
// _UseAlpha weighs the input's alpha against an opaque result.
#property _InputTex texture black
#property _Frequency float 0.5
#property _Strength float 0.2
#property _Size float 5
#property _Warp float 4
#property _Cube float 2
#property _UseAlpha float 1
#property _Speed float 1
#property _Phase float 0
#property _MatrixSize float 8
#property _Position vector 0 0 0 0
#property _MotionTileMode int 2
#property _Evolution float 0
#property _PreviewSize vector 1 1 0 0
#common
#include "lib/fbm.glsl"
#include "lib/sampling.glsl"
#pass 0 blend=off
vec4 glitchRead(vec2 uv) {
    return orvikTileRepeatSample(_InputTex, uv, _MotionTileMode, 0.0, 0.0, vec4(-1.0e6, -1.0e6, 1.0e6, 1.0e6), vec2(0.0));
}
void main() {
    vec2 uv = v_uv;
    vec2 size = max(_PreviewSize.xy, vec2(1.0));
    float aspect = size.x / size.y;
    float tick = floor(_Evolution * 8.0);
    float strength = _Strength;

    // bands
    float bandH = max(_Size, 0.05) * 0.02;
    float band = floor(uv.y / bandH);
    float bandOn = step(orvikLatticeHash(vec3(0.0, band, tick)), _Frequency - 1.0e-6);
    float jump = (orvikLatticeHash(vec3(1.0, band, tick)) - 0.5) * 0.05;
    float ripple = sin(uv.y * 60.0 + _Evolution * 9.0) * 0.004;
    vec2 shift = vec2(bandOn * (jump + ripple) * _Warp * strength, 0.0);

    // blocks (square in pixels)
    vec2 cellSize = vec2(bandH * 2.0 / aspect, bandH * 2.0);
    if (aspect < 1.0) cellSize = vec2(bandH * 2.0, bandH * 2.0 * aspect);
    vec2 cell = floor(uv / cellSize);
    float blockOn = step(orvikLatticeHash(vec3(cell + 101.0, tick)), _Frequency * 0.5 - 1.0e-6);
    vec2 blockJump = vec2(orvikLatticeHash(vec3(cell.x + 7.0, cell.y, tick + 3.0)),
                          orvikLatticeHash(vec3(cell.x, cell.y + 11.0, tick + 5.0))) - 0.5;
    shift += blockOn * blockJump * 0.05 * _Cube * strength;

    // the adjustable block
    vec2 centre = vec2(0.5) + _Position.xy;
    float side = _MatrixSize * 0.05;
    vec2 halfSize = 0.5 * side * (aspect >= 1.0 ? vec2(1.0 / aspect, 1.0) : vec2(1.0, aspect));
    vec2 d = abs(uv - centre);
    float inBlock = step(d.x, halfSize.x) * step(d.y, halfSize.y) * step(1.0e-6, side);
    shift.x += inBlock * (orvikLatticeHash(vec3(-3.0, -7.0, tick)) - 0.5) * 0.1 * _Cube * strength;

    // channel split in glitched bands and the block
    float split = (bandOn + inBlock) * 0.01 * strength;
    vec2 src = uv + shift;
    vec4 c = glitchRead(src);
    c.r = glitchRead(src + vec2(split, 0.0)).r;
    c.b = glitchRead(src - vec2(split, 0.0)).b;
    c.a = mix(1.0, c.a, clamp(_UseAlpha, 0.0, 1.0));
    fragColor = c;
}
