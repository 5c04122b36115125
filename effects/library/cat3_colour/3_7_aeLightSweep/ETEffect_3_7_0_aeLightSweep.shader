// ETEffect_3_7_0_aeLightSweep: the light sweep with its band's mask at the input's size
// (light_sweep.glsl holds the band, edge and reception maths):
//   pass 0 (band mask, R8): the band's profile of shape _Type and width _Width at the anchor;
//   pass 1 (_InputTex = mask): the band as an opaque grey picture, for the blur that softens it;
//   pass 2 (_InputTex = mask, _InputTexMask = softened band): (band, edge, 0, 1);
//   pass 3 (_InputTex = picture, _InputTexMask = band and edge): the light
//       _Intensity band + _EdgeShape edge in _Color, received as _Fusion says.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Direction int 0
#property _Type int 0
#property _Width float 0
#property _Intensity float 0
#property _EdgeShape float 0
#property _EdgeThin float 0
#property _Color color 1 0 0 1
#property _Fusion int 0
#common
#include "light_sweep.glsl"
#pass 0 name=Band blend=off
void main() {
    float band = lightSweepBand(v_uv, _ScreenParams.xy, _Anchor, _Direction, _Width, _Type);
    fragColor = vec4(band, band, band, 1.0);
}
#pass 1 name=BandPicture blend=off
void main() {
    float band = texture(_InputTex, v_uv).r;
    fragColor = vec4(band, band, band, 1.0);
}
#pass 2 name=BandAndEdge blend=off
void main() {
    float band = texture(_InputTex, v_uv).r;
    float edge = lightSweepEdge(band, texture(_InputTexMask, v_uv).r);
    fragColor = vec4(band, edge, 0.0, 1.0);
}
#pass 3 name=Receive blend=off
void main() {
    vec2 be = texture(_InputTexMask, v_uv).rg;
    float light = _Intensity * be.x + _EdgeShape * be.y;
    fragColor = lightSweepReceive(texture(_InputTex, v_uv), light, _Color, _Fusion);
}
