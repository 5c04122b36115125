// Deep glow, the chain with four working textures (3_27_4, 3_27_8 and 3_27_9). Each blur pass takes
// ORVIK_DEEP_GLOW_BLUR: orvikDeepGlowBlur (as wide as 7 binomial taps) by default; 3_27_8 as wide
// as 5 binomial taps (orvikDeepGlowBlur5), 3_27_9 those 5 taps with each outer pair read at its
// centre (orvikDeepGlowBlur3); each in 3 linear-filtered reads.
// Pass 0: the glow source of _InputTex (luminance over _Threshold, softened by _ThresholdSmooth;
//   tinted towards _Color when _SetGlowCol is 1), premultiplied.
// Passes 1 and 2: the two blur passes of one step, _BlurSize pixels each way, along the axis at
//   _AspectAngle degrees and across it; the side reads' coordinates come from the vertex stage.
// Pass 3: the last step (_InputTex) and the three stages added onto _InputTexBottom with
//   _Strength; _Requied4Alpha 1 lets the glow extend the picture's alpha and lays the result
//   over _BgColor; _Opacity mixes the result with the picture.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTexGlow texture black
#property _InputTexBottom texture black
#property _Threshold float 0.746
#property _ThresholdSmooth float 0.2
#property _BlurSize float 1.0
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
#property _Requied4Alpha int 0
#property _Opacity float 1.0
#property _BgColor color 1 1 1 1
#common
#include "deep_glow_variants.glsl"
#ifndef ORVIK_DEEP_GLOW_BLUR
#define ORVIK_DEEP_GLOW_BLUR orvikDeepGlowBlur
#endif
#pass 0 name=Source blend=off
void main() {
    fragColor = orvikDeepGlowSource(texture(_InputTex, v_uv), _Threshold, _ThresholdSmooth, _SetGlowCol == 1, _Color,
                                    _OpacityColor);
}
#pass 1 name=BlurAlong blend=off
#vertex
out vec2 v_ahead;
out vec2 v_behind;
void main() {
    orvikDeepGlowBlurVertex(_InputTex_TexelSize, ORVIK_DEEP_GLOW_BLUR(_BlurSize).x, radians(_AspectAngle), false, _RatioWtoH,
                            v_ahead, v_behind);
}
#fragment
in vec2 v_ahead;
in vec2 v_behind;
void main() { fragColor = orvikDeepGlowThreeReadsAt(_InputTex, v_uv, v_ahead, v_behind, ORVIK_DEEP_GLOW_BLUR(0.0).y); }
#pass 2 name=BlurAcross blend=off
#vertex
out vec2 v_ahead;
out vec2 v_behind;
void main() {
    orvikDeepGlowBlurVertex(_InputTex_TexelSize, ORVIK_DEEP_GLOW_BLUR(_BlurSize).x, radians(_AspectAngle), true, _RatioWtoH,
                            v_ahead, v_behind);
}
#fragment
in vec2 v_ahead;
in vec2 v_behind;
void main() { fragColor = orvikDeepGlowThreeReadsAt(_InputTex, v_uv, v_ahead, v_behind, ORVIK_DEEP_GLOW_BLUR(0.0).y); }
#pass 3 name=Compose blend=off
void main() {
    vec4 bottom = texture(_InputTexBottom, v_uv);
    vec4 glow = orvikDeepGlowSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), texture(_InputTex2, v_uv),
                                 texture(_InputTexGlow, v_uv), _Intensity, vec3(_Y1, _Y2, _Y3),
                                 vec3(_Intensity1, _Intensity2, _Intensity3));
    bool keepAlpha = _Requied4Alpha == 1;
    vec4 lit = orvikDeepGlowBackground(orvikDeepGlowLay(bottom, glow, _Strength, false, keepAlpha), keepAlpha, _BgColor);
    fragColor = mix(bottom, lit, _Opacity);
}
