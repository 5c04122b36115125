// ZR_Shape/ZR_ShapeFinal: the material of the vector-shape layer (ZRVectorsRenderLayer), shared by
// every shape layer; each layer sets what a pass reads right before it draws.
//
// The shape mesh is drawn as opaque white coverage into a supersampled 2x multisampled texture
// (pass 0, or pass 1 for many instances at once); pass 2 brings such a coverage picture into the
// layer's target in the layer colour, smoothing it on the way down. The motion-tile drawing draws
// the mesh once per tile with pass 0, clips every tile to its cell (pass 3, mode 0), places the
// tiled plane in 3D (pass 3, mode 1) and shears the tiled result by the layer skew (pass 4).
//
// Canvas points are pixels of the project frame about its centre (_CanvasSize, _Size); the
// targets of these passes always cover the whole frame, whatever their pixel size.
#version 310 es
#property _MainTex texture black
#property _Color color 1 1 1 1
#property _IsAnti float 1.0
#property _TextureSize vector 0 0 0 0
#property _BlurSize float 0.65
#property _MotionBlurIntensity float 1.0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#property _InputTex texture black
#property _LastInputTex texture black
#property _Clip3DMode int 0
#property _CameraPos vector 0 0 0 0
#property _CanvasSize vector 1 1 0 0
#property _ClipSize vector 1 1 0 0
#property _ClipTransformMatrices matrix
#property _ClipTransformMatricesInverse matrix
#property _SkewMotionTileResultTex texture black
#property _SkewTileExtent vector 1 1 0 0
#common
#include "lib/skew.glsl"
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"
#ifdef ORVIK_VERTEX
// A world-space vertex of the mesh sheared by the layer skew (about the layer centre).
vec4 zrShapeVertex(mat4 m) {
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = orvikLayerSkew(wp.xy, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy);
    return wp;
}
#endif
// pass 0: the mesh with the draw's model matrix, sheared; opaque white coverage.
#pass 0 name=Mesh blend=off
#vertex
void main() {
    vec4 wp = zrShapeVertex(orvik_ObjectToWorld());
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = vec4(1.0);
    v_normal = vec3(0.0, 0.0, 1.0);
    gl_Position = _MatrixVP * wp;
}
#fragment
void main() { fragColor = vec4(1.0); }
// pass 1: one instance of the mesh per matrix of _TransformBuffer, each adding 1 / instances of
// white coverage (the sum of all instances is the averaged coverage).
#pass 1 name=Instanced blend=add
#vertex
layout(std430, binding = 0) readonly buffer _TransformBuffer { mat4 zrShapeInstanceMatrices[]; };
void main() {
    vec4 wp = zrShapeVertex(_ObjectToWorld * zrShapeInstanceMatrices[gl_InstanceID]);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = vec4(1.0);
    v_normal = vec3(0.0, 0.0, 1.0);
    gl_Position = _MatrixVP * wp;
}
#fragment
void main() { fragColor = vec4(clamp(_MotionBlurIntensity, 0.0, 1.0)); }
// pass 2: the coverage (alpha) of _MainTex in _Color, straight alpha. With _IsAnti 1 the coverage
// is the mean of four reads _BlurSize texels of the supersampled picture (_TextureSize its pixel
// size) off the pixel centre along the diagonals: with bilinear reads a box over about one target
// pixel, which smooths the edges the multisampling left; with _IsAnti 0 one read.
#pass 2 name=Colour blend=off
void main() {
    float coverage;
    if (_IsAnti > 0.5 && _TextureSize.x > 0.0 && _TextureSize.y > 0.0) {
        vec2 d = vec2(_BlurSize) / _TextureSize.xy;
        coverage = 0.25 * (texture(_MainTex, v_uv + vec2(d.x, d.y)).a + texture(_MainTex, v_uv + vec2(-d.x, d.y)).a +
                           texture(_MainTex, v_uv + vec2(d.x, -d.y)).a + texture(_MainTex, v_uv + vec2(-d.x, -d.y)).a);
    } else {
        coverage = texture(_MainTex, v_uv).a;
    }
    float a = clamp(coverage, 0.0, 1.0) * _Color.a;
    fragColor = a > 0.0 ? vec4(_Color.rgb, a) : vec4(0.0);
}
// pass 3, _Clip3DMode 0 (clip): the canvas point is taken along z into the local space of the
// current tile (_ClipTransformMatricesInverse); inside the tile's cell (_ClipSize, centred) the
// current picture (_InputTex) is kept, outside it is dropped; what is kept goes over the tiles
// before (_LastInputTex). Both pictures hold straight colour.
// _Clip3DMode 1 (3D): _InputTex is a flat picture of the tile plane, _ClipSize wide and high in
// the local units of the layer transform (_ClipTransformMatrices); the canvas point is traced
// from the camera at _CameraPos onto that plane and the picture is read where the ray meets it.
#pass 3 name=TileClip blend=off
#include "lib/tile_post.glsl"
void main() {
    fragColor = orvikTileClipOr3D(_InputTex, _LastInputTex, v_uv, _CanvasSize.xy, _ClipSize.xy, _Clip3DMode,
                                  _ClipTransformMatricesInverse, _CameraPos.z);
}
// pass 4 (skew): every output point shows the tiled picture (_MainTex) at the point the layer's
// shear (skew properties about the layer centre _renderTranslate) brings onto it. Points fetched
// from beyond the frame, where no tile was drawn, come from _SkewMotionTileResultTex: the layer's
// unskewed shape tiled by its motion tile, a picture of the same centre that may reach beyond the
// frame by _SkewTileExtent (its size over the frame's, per axis).
#pass 4 name=TileSkew blend=off
#include "lib/tile_post.glsl"
void main() {
    vec2 frame = _Size.x > 0.0 && _Size.y > 0.0 ? _Size.xy : _MainTex_TexelSize.zw;
    fragColor = orvikTileSkew(_MainTex, _SkewMotionTileResultTex, v_uv, frame, _SkewTileExtent.xy, _Skew, _SkewABCTheta,
                              _SkewT1T2T3T4, _renderTranslate.xy);
}
