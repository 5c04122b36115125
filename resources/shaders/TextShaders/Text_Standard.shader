// Glyph pages of the distance-field atlas into the text's working texture (premultiplied). The
// glyph itself (distances, face, outline, underlay, bevel light, face texture, skew) is
// text_glyph.glsl.
#version 320 es
#property _MainTex texture black
#property _FaceTex texture white
#property _FaceTillingOffset vector 1 1 0 0
#property _GradientScale float 10
#property _WeightNormal float 0
#property _WeightBold float 0.75
#property _ScaleRatioA float 1
#property _ScaleRatioC float 1
#property _FaceDilate float 0
#property _OutlineColor color 0 0 0 1
#property _OutlineWidth float 0
#property _OutlineSoftness float 0.12
#property _UnderlayColor color 0 0 0 0
#property _UnderlayOffsetX float 0
#property _UnderlayOffsetY float 0
#property _UnderlayDilate float 0
#property _UnderlaySoftness float 0
#property _AtlasTextureWidth float 1
#property _AtlasTextureHeight float 1
#property _Bevel float 0
#property _BevelOffset float 0
#property _BevelWidth float 0
#property _BevelClamp float 1
#property _BevelRoundness float 0
#property _LightAngle float 0
#property _SpecularPower float 1
#property _SpecularColor color 1 1 1 1
#property _Reflectivity float 0
#property _Diffuse float 0
#property _Ambient float 0
#property _Radian float 0
#property _TileScale vector 1 1 0 0
#property _Skew float 0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#pass 0 name=Glyphs blend=premultiplied
#vertex
#include "text_glyph.glsl"
void main() { orvikTextGlyphVertex(orvik_ObjectToWorld()); }
#fragment
#include "text_glyph.glsl"
void main() { fragColor = orvikTextGlyphColor(); }
