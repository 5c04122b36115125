// Deep glow at 0.67 of the picture's size (3_27_7), or on the diagonal working size (3_27_10);
// _AspectAngle arrives in radians.
// Pass 0: the glow source of _InputTex (luminance over _Threshold, softened by _ThresholdSmooth;
//   tinted towards _Color when _SetGlowCol is 1), premultiplied, box-filtered over each working
//   pixel so small highlights survive the reduction.
// Passes 1 and 2: the two blur passes of one step, _BlurSize working pixels each way, along the
//   axis at _AspectAngle on the picture (_RatioWtoH keeps the angle) and across it.
//   The side reads' coordinates come from the vertex stage.
// Pass 3: the last step (_InputTex) and the three stages screened onto _InputTexBottom with
//   _Strength, so strong glows approach white without clipping; the glow extends the picture's
//   alpha.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTexGlow texture black
#property _InputTexBottom texture black
#property _Threshold float 0.746
#property _ThresholdSmooth float 0.495
#property _BlurSize float 1.5
#property _AspectAngle float 0.0
#property _RatioWtoH float 1.0
#property _Intensity float 1.0
#property _Y1 float 1.0
#property _Intensity1 float 1.0
#property _Y2 float 1.0
#property _Intensity2 float 1.0
#property _Y3 float 1.0
#property _Intensity3 float 1.0
#property _Strength float 1.5
#property _SetGlowCol int 1
#property _Color color 1 1 1 1
#property _OpacityColor float 1.0
#common
#include "deep_glow.glsl"
#pass 0 name=Source blend=off
void main() {
    fragColor = orvikDeepGlowSourceArea(_InputTex, _InputTex_TexelSize, v_uv, _ScreenParams.xy, _Threshold,
                                        _ThresholdSmooth, _SetGlowCol == 1, _Color, _OpacityColor);
}
#pass 1 name=BlurAlong blend=off
#vertex
out vec2 v_ahead;
out vec2 v_behind;
void main() {
    orvikDeepGlowBlurVertex(_InputTex_TexelSize, orvikDeepGlowBlur(_BlurSize).x, _AspectAngle, false, _RatioWtoH, v_ahead,
                            v_behind);
}
#fragment
in vec2 v_ahead;
in vec2 v_behind;
void main() { fragColor = orvikDeepGlowThreeReadsAt(_InputTex, v_uv, v_ahead, v_behind, orvikDeepGlowBlur(0.0).y); }
#pass 2 name=BlurAcross blend=off
#vertex
out vec2 v_ahead;
out vec2 v_behind;
void main() {
    orvikDeepGlowBlurVertex(_InputTex_TexelSize, orvikDeepGlowBlur(_BlurSize).x, _AspectAngle, true, _RatioWtoH, v_ahead,
                            v_behind);
}
#fragment
in vec2 v_ahead;
in vec2 v_behind;
void main() { fragColor = orvikDeepGlowThreeReadsAt(_InputTex, v_uv, v_ahead, v_behind, orvikDeepGlowBlur(0.0).y); }
#pass 3 name=Compose blend=off
void main() {
    vec4 glow = orvikDeepGlowSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), texture(_InputTex2, v_uv),
                                 texture(_InputTexGlow, v_uv), _Intensity, vec3(_Y1, _Y2, _Y3),
                                 vec3(_Intensity1, _Intensity2, _Intensity3));
    fragColor = orvikDeepGlowOver(texture(_InputTexBottom, v_uv), glow, _Strength, true);
}
