// ETEffect_4_18_1_emboss: a grey relief from the 3x3 Sobel gradient of the Rec. 601 luma, taken
// along the light (_Rotation degrees, lib/emboss.glsl); _Height and _Contrast shape the relief;
// _Intensity mixes the unprocessed layer back in (0 none, 1 all of it).
#property _InputTex texture black
#property _Height float 3
#property _Contrast float 1
#property _Rotation float 0
#property _Intensity float 0
#pass 0 blend=off
#include "lib/emboss.glsl"
#include "lib/color.glsl"
float lumAt(int i, int j) { return orvikLuma601(texture(_InputTex, v_uv + vec2(float(i), float(j)) * _InputTex_TexelSize.xy).rgb); }
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float a = radians(_Rotation);
    float d = orvikEmbossSobelDifference(lumAt(-1, -1), lumAt(0, -1), lumAt(1, -1), lumAt(-1, 0), lumAt(1, 0), lumAt(-1, 1),
                                         lumAt(0, 1), lumAt(1, 1), vec2(cos(a), sin(a)));
    vec3 r = orvikEmbossRelief(vec3(d), vec3(0.0), _Height, _Contrast);
    fragColor = orvikEmbossOutput(r, s, _Intensity, false);
}
