// ETEffect_3_45_0_AdChromaKey: four key slots i = 1..4 (modes _ModeR, _ModeG, _ModeB, _ModeA:
// 0 removes, 1 keeps, 2 is off), each with a colour K, threshold T, feather F and luma
// sensitivity L. In full-range Rec. 601 YCbCr (y, u, v) of the pixel p and of K:
//   d = length(((p.y - K.y) L, p.u - K.u, p.v - K.v))
//   m = clamp((T + F - d) / F, 0, 1)   (1 within T, falling to 0 over F; F 0 is a hard edge)
//   matte = product over removing slots of (1 - m), times the largest m of the keeping slots
//           when one slot keeps (the pixels near no kept colour are removed)
// _ColorMask 0: (rgb, a x matte); _ColorMask 1 shows the matte: (a x matte, a x matte, a x matte, 1).
#property _InputTex texture black
#property _ModeR int 0
#property _ModeG int 0
#property _ModeB int 0
#property _ModeA int 0
#property _Color1 color 1 0 1 1
#property _Color2 color 1 0 1 1
#property _Color3 color 1 0 1 1
#property _Color4 color 1 0 1 1
#property _Threshold float 0.1
#property _Threshold2 float 0.1
#property _Threshold3 float 0.1
#property _Threshold4 float 0.1
#property _Feather float 0.05
#property _Feather2 float 0.05
#property _Feather3 float 0.05
#property _Feather4 float 0.05
#property _Luma float 0.25
#property _Luma2 float 0.25
#property _Luma3 float 0.25
#property _Luma4 float 0.25
#property _ColorMask int 0
#pass 0 blend=off
#include "lib/color.glsl"
float chromaKeyMatch(vec3 p, vec4 key, float threshold, float feather, float luma) {
    vec3 k = orvikRgbToYuv(key.rgb);
    float d = length(vec3((p.x - k.x) * luma, p.y - k.y, p.z - k.z));
    return clamp((threshold + feather - d) / max(feather, 0.00001), 0.0, 1.0);
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 p = orvikRgbToYuv(c.rgb);
    int modes[4] = int[4](_ModeR, _ModeG, _ModeB, _ModeA);
    float m[4] = float[4](chromaKeyMatch(p, _Color1, _Threshold, _Feather, _Luma),
                          chromaKeyMatch(p, _Color2, _Threshold2, _Feather2, _Luma2),
                          chromaKeyMatch(p, _Color3, _Threshold3, _Feather3, _Luma3),
                          chromaKeyMatch(p, _Color4, _Threshold4, _Feather4, _Luma4));
    float removed = 1.0;
    float kept = 0.0;
    bool keeps = false;
    for (int i = 0; i < 4; ++i) {
        if (modes[i] == 0) removed *= 1.0 - m[i];
        if (modes[i] == 1) {
            keeps = true;
            kept = max(kept, m[i]);
        }
    }
    float matte = c.a * removed * (keeps ? kept : 1.0);
    fragColor = _ColorMask == 1 ? vec4(vec3(matte), 1.0) : vec4(c.rgb, matte);
}
