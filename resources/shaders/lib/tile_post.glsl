// The steps after the vector tiles of a text or shape layer were drawn: the clip of one tile to
// its cell or the 3D placement of the tiled plane, and the layer's shear of the tiled picture.
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#include "lib/skew.glsl"

// Clip (mode 0): the canvas point p (pixels about the frame centre) taken along z into the local
// space of the current tile (clipInverse); inside the tile's cell (cellSize, centred) the current
// picture at uv is kept, outside dropped; what is kept goes over the tiles before (lastTex). Both
// pictures hold straight colour.
// 3D (mode 1): inputTex is a flat picture of the tile plane, cellSize wide and high in the local
// units of the layer (clipInverse its inverse matrix); p is traced from the camera at
// (0, 0, cameraZ) onto that plane and the picture is read where the ray meets it.
vec4 orvikTileClipOr3D(sampler2D inputTex, sampler2D lastTex, vec2 uv, vec2 canvasSize, vec2 cellSize, int mode,
                       mat4 clipInverse, float cameraZ) {
    vec2 p = (uv - 0.5) * canvasSize;
    vec2 cell = max(cellSize, vec2(1e-4));
    if (mode == 1) {
        vec2 q = orvikUnprojectToPlane(clipInverse, p, cameraZ);
        return orvikSampleInside(inputTex, q / cell + 0.5);
    }
    vec2 local = orvikUnprojectToPlane(clipInverse, p, 0.0);
    vec4 current = all(lessThanEqual(abs(local), cell * 0.5)) ? texture(inputTex, uv) : vec4(0.0);
    vec4 last = texture(lastTex, uv);
    return orvikSourceOver(current.rgb, current.a, last.rgb, last.a);
}

// Every output point uv of a frame of `frame` pixels shows the tiled picture (tiledTex) at the
// point the layer's shear (skew terms about the layer centre `centre`) brings onto it. Points
// fetched from beyond the frame, where no tile was drawn, come from beyondTex: the layer's
// unskewed tiling, a picture of the same centre reaching `extent` times the frame per axis.
vec4 orvikTileSkew(sampler2D tiledTex, sampler2D beyondTex, vec2 uv, vec2 frame, vec2 extent, float skew,
                   vec4 skewABCTheta, vec4 skewT, vec2 centre) {
    vec2 p = (uv - 0.5) * frame;
    vec2 q = orvikLayerSkew(p, skew, skewABCTheta, skewT, frame, centre);
    vec2 tiledUv = q / frame + 0.5;
    if (orvikInsideUnit(tiledUv)) return texture(tiledTex, tiledUv);
    return orvikSampleInside(beyondTex, q / (frame * max(extent, vec2(1e-4))) + 0.5);
}
