// Motion tile of a layer image: _TransformMatrix (the motion-tile scale matrix) maps layer pixels
// (centred, _InputTexSize.xy of them) to centred canvas pixels of a _Size.xy canvas; each output
// pixel is mapped back through its inverse and the layer is sampled with motion tiling (mode 0:
// transparent outside the layer).
#property _InputTex texture black
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#property _TransformMatrix matrix
#property _MotionTileMode int 0
#property _MotionTileOffset vector 0 0 0 0
#property _MotionTileOffsetDirection vector 0 0 0 0
#property _MotionTileClipRange vector -1000 -1000 1000 1000
#property _MotionTileClipRangeCenter vector 0 0 0 0
#common
#include "lib/sampling.glsl"
vec2 etLayerUv(vec2 p) {
    vec4 q = inverse(_TransformMatrix) * vec4(p, 0.0, 1.0);
    return (q.xy / q.w) / max(_InputTexSize.xy, vec2(1.0)) + 0.5;
}
#include "motion_tile_sample.glsl"
#pass 0 blend=off
void main() { fragColor = etTileSample(etLayerUv((v_uv - 0.5) * _Size.xy)); }
