// The motion-tile steps of the text pass that work on whole pictures. Every output pixel is a
// point p of the canvas (_CanvasSize, pixels about its centre; the target covers the canvas).
//
// _Clip3DMode 0 (clip): p is taken along z into the local space of the current tile's clip
// transform (_ClipTransformMatricesInverse); inside the tile's cell (_ClipSize, centred) the
// current tile (_InputTex) is kept, outside it is dropped, and what is kept goes over the
// combination of the earlier tiles (_LastInputTex). Both pictures hold straight colour.
//
// _Clip3DMode 1 (3D): the input is a flat picture of the tile plane, _ClipSize wide and high in
// the local units of the clip transform; p is traced from the camera at _CameraPos onto the plane
// z = 0 of that transform and the input is read where the ray meets it (transparent outside).
#property _MainTex texture black
#property _InputTex texture black
#property _LastInputTex texture black
#property _Clip3DMode int 0
#property _CameraPos vector 0 0 0 0
#property _CanvasSize vector 1 1 0 0
#property _ClipSize vector 1 1 0 0
#property _ClipTransformMatrices matrix
#property _ClipTransformMatricesInverse matrix
#pass 0 blend=off
#include "lib/tile_post.glsl"
void main() {
    fragColor = orvikTileClipOr3D(_InputTex, _LastInputTex, v_uv, _CanvasSize.xy, _ClipSize.xy, _Clip3DMode,
                                  _ClipTransformMatricesInverse, _CameraPos.z);
}
