// Hidden/Text_MotionTileSkew: the skew step of the text motion tile. The tiles were drawn
// unskewed into _MainTex, a picture of the whole frame (_Size, pixels about the frame centre);
// every output pixel p shows the tiled picture at the point that the layer's shear (the skew
// properties as ZRLayersCommonUtils::SetPropMaterialSkew writes them for a pixel stage, about the
// layer centre _renderTranslate) brings onto p. Points that the shear fetches from beyond the
// frame, where no tile was drawn, are read from _SkewMotionTileResultTex: the layer's own tiling
// of the unskewed text, a picture of the same centre that may reach beyond the frame (its size
// against _MainTex's gives its extent). _LayerSize (the text size with the transform scale) is
// set by the renderer with the skew values; the shear itself needs only the frame and the centre.
#property _MainTex texture black
#property _SkewMotionTileResultTex texture black
#property _LayerSize vector 0 0 0 0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#pass 0 blend=off
#include "lib/tile_post.glsl"
void main() {
    vec2 frame = _Size.x > 0.0 && _Size.y > 0.0 ? _Size.xy : _MainTex_TexelSize.zw;
    vec2 extent = _SkewMotionTileResultTex_TexelSize.zw / max(_MainTex_TexelSize.zw, vec2(1.0));
    fragColor = orvikTileSkew(_MainTex, _SkewMotionTileResultTex, v_uv, frame, extent, _Skew, _SkewABCTheta,
                              _SkewT1T2T3T4, _renderTranslate.xy);
}
