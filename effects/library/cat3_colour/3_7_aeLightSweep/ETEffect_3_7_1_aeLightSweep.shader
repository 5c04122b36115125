// ETEffect_3_7_1_aeLightSweep (and 3_7_2, with the mask at half size): the light sweep at the
// output's size (light_sweep.glsl holds the band, edge and reception maths):
//   passes 0, 1, 2 (band mask): the band's profile of width _Width at the anchor, shapes Linear,
//       Smooth and Sharp;
//   passes 3, 4, 5 (_InputTex = picture, _InputTex2 = band, _InputTexMask = softened band): the
//       band and its edge each through the level window of _Position2 (levels at or below z, w
//       count as none, at or above x, y as full: band in (z, x), edge in (w, y)), the light
//       _Intensity band + _EdgeShape edge in _Color received as Add, Composite and Cutout.
#property _InputTex texture black
#property _InputTex2 texture black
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
#property _Position2 vector 1 1 0 0
#common
#include "light_sweep.glsl"
float levelWindow(float v, float lo, float hi) { return clamp((v - lo) / max(hi - lo, 1e-4), 0.0, 1.0); }
vec4 receive(int fusion) {
    float band = texture(_InputTex2, v_uv).r;
    float edge = lightSweepEdge(band, texture(_InputTexMask, v_uv).r);
    float light = _Intensity * levelWindow(band, _Position2.z, _Position2.x) +
                  _EdgeShape * levelWindow(edge, _Position2.w, _Position2.y);
    return lightSweepReceive(texture(_InputTex, v_uv), light, _Color, fusion);
}
float band(int shape) { return lightSweepBand(v_uv, _ScreenParams.xy, _Anchor, _Direction, _Width, shape); }
#pass 0 name=Linear blend=off
void main() { float b = band(0); fragColor = vec4(b, b, b, 1.0); }
#pass 1 name=Smooth blend=off
void main() { float b = band(1); fragColor = vec4(b, b, b, 1.0); }
#pass 2 name=Sharp blend=off
void main() { float b = band(2); fragColor = vec4(b, b, b, 1.0); }
#pass 3 name=Add blend=off
void main() { fragColor = receive(0); }
#pass 4 name=Composite blend=off
void main() { fragColor = receive(1); }
#pass 5 name=Cutout blend=off
void main() { fragColor = receive(2); }
