// The layer transform of the transform effects: the output's texture point as a layer-space point,
// its source point in the input's layer space, the skew, the input's texture point and the motion
// tile repetition. Layer space: origin at the canvas centre, x right, y up, units in pixels.
// Includes lib/sampling.glsl.
#include "lib/sampling.glsl"

// The layer-space point (pixels about the centre) of the texture point uv of a canvas of `size`.
vec2 orvikTransformLayerPoint(vec2 uv, vec2 size) { return (uv - 0.5) * size; }

// The texture point of the layer-space point p on a picture of `size` centred on the layer.
vec2 orvikTransformTextureUv(vec2 p, vec2 size) { return p / size + 0.5; }

// Undoes the skew: the picture is sheared by tan(skew) along the axis at `axisDegrees` from the
// x axis (counter-clockwise, y up), a point at the signed distance d from that axis through the
// origin moving by tan(skew) × d along it. Returns the unskewed point of the skewed point p.
vec2 orvikTransformUnskew(vec2 p, float skewDegrees, float axisDegrees) {
    if (skewDegrees == 0.0) return p;
    float a = radians(axisDegrees);
    vec2 dir = vec2(cos(a), sin(a));
    vec2 normal = vec2(-dir.y, dir.x);
    return p - tan(radians(skewDegrees)) * dot(p, normal) * dir;
}

// The texture point of the input (of `inputSize`) that the output point uv of a canvas of
// `size` shows: the layer point, through the inverse layer transform onto the input's plane
// (seen along z), unskewed, as a texture point of the input. A zero (singular) inverse marks
// the point as outside: valid is false.
vec2 orvikTransformSourceUv(vec2 uv, vec2 size, mat4 inverseMatrix, vec2 inputSize, float skewDegrees,
                            float axisDegrees, out bool valid) {
    valid = inverseMatrix[3][3] != 0.0;
    if (!valid) return vec2(-1.0);
    vec2 q = orvikUnprojectToPlane(inverseMatrix, orvikTransformLayerPoint(uv, size), 0.0);
    return orvikTransformTextureUv(orvikTransformUnskew(q, skewDegrees, axisDegrees), inputSize);
}

// The input at the transformed point, transparent outside the picture (and for a singular
// transform).
vec4 orvikTransformSample(sampler2D tex, vec2 uv, vec2 size, mat4 inverseMatrix, vec2 inputSize, float skewDegrees,
                          float axisDegrees) {
    bool valid;
    vec2 s = orvikTransformSourceUv(uv, size, inverseMatrix, inputSize, skewDegrees, axisDegrees, valid);
    return valid ? orvikSampleInside(tex, s) : vec4(0.0);
}

// The point of the unit tile [0, 1]^2 that the tile-space point s shows (the tile itself lies at
// cell (0, 0)): mode 1 repeats the tile, 2 repeats it mirrored every other tile, 3 repeats its
// edge (clamp). Every other row of tiles (direction 0) or column (direction 1) is shifted by
// `phase` of a tile (phase: fraction of a turn); the tile row / column 0 stays in place.
vec2 orvikTransformTilePoint(vec2 s, int mode, float phase, int direction) {
    if (direction == 0) s.x += mod(floor(s.y), 2.0) * phase;
    else s.y += mod(floor(s.x), 2.0) * phase;
    if (mode == 3) return clamp(s, 0.0, 1.0);
    vec2 cell = floor(s);
    vec2 f = s - cell;
    if (mode == 2) f = mix(f, 1.0 - f, mod(cell, 2.0));
    return f;
}

// The motion tile read at the input texture point s, the whole picture being the tile
// (orvikTransformTilePoint).
vec4 orvikTransformTileSample(sampler2D tex, vec2 s, int mode, float phase, int direction) {
    return texture(tex, orvikTransformTilePoint(s, mode, phase, direction));
}

// The motion tile of a window of the picture drawn over a whole output, at the output's texture
// point uv, every tile turned by `turn` radians (counter-clockwise with y up) and scaled by
// `turnScale` about its own centre. The window (texture rectangle from windowMin, of windowSize) is
// the tile, laid tileScale times its size about the window's centre (scale 1: the window shows in
// its own place, unchanged). Mode 0 shows that one tile (transparent around it); modes 1 and 2 fill
// the grid of tile cells (orvikTransformTilePoint), each cell showing its tile turned and scaled
// about the cell's centre and nothing of it beyond the cell (transparent where the cell is left
// uncovered); mode 3 repeats the edge pixels of the turned tile. The turn is taken in the input's
// pixels, so a turned tile keeps its shape on a picture that is not square. Parts of the window
// beyond the picture read transparent; an empty window or a scale that is not positive gives
// transparent everywhere.
vec4 orvikTransformTileWindowTurned(sampler2D tex, vec2 uv, vec2 windowMin, vec2 windowSize, float tileScale, int mode,
                                    float phase, int direction, float turnScale, float turn) {
    if (!(windowSize.x > 0.0 && windowSize.y > 0.0 && tileScale > 0.0 && turnScale > 0.0)) return vec4(0.0);
    vec2 tileSize = windowSize * tileScale;
    vec2 s = (uv - (windowMin + 0.5 * (windowSize - tileSize))) / tileSize;
    if (mode != 0) {
        if (direction == 0) s.x += mod(floor(s.y), 2.0) * phase;
        else s.y += mod(floor(s.x), 2.0) * phase;
    }
    vec2 cell = (mode == 1 || mode == 2) ? floor(s) : vec2(0.0);
    // The point about the tile's centre in input pixels; mirrored cells flip it before the turn.
    vec2 px = vec2(textureSize(tex, 0)) * tileSize;
    vec2 local = (s - cell - 0.5) * px;
    if (mode == 2) local *= 1.0 - 2.0 * mod(cell, 2.0);
    float c = cos(turn), sn = sin(turn);
    vec2 f = mat2(c, -sn, sn, c) * local / (turnScale * px) + 0.5;
    if (mode != 3) return orvikInsideUnit(f) ? orvikSampleInside(tex, windowMin + f * windowSize) : vec4(0.0);
    // The edge texel centres of the window, so that no texel beyond it is blended in.
    vec2 p = windowMin + clamp(f, 0.0, 1.0) * windowSize;
    vec2 halfTexel = 0.5 / vec2(textureSize(tex, 0));
    p = clamp(p, windowMin + min(halfTexel, 0.5 * windowSize), windowMin + windowSize - min(halfTexel, 0.5 * windowSize));
    return orvikSampleInside(tex, p);
}

// The motion tile of a window of the picture drawn over a whole output with its tiles neither
// turned nor scaled (orvikTransformTileWindowTurned).
vec4 orvikTransformTileWindow(sampler2D tex, vec2 uv, vec2 windowMin, vec2 windowSize, float tileScale, int mode,
                              float phase, int direction) {
    return orvikTransformTileWindowTurned(tex, uv, windowMin, windowSize, tileScale, mode, phase, direction, 1.0, 0.0);
}
