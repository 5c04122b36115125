// ETEffect_3_75_0_glow (and 3_75_1, 3_75_2): the glow draws only through its children (ETGlowBase.h); this shader holds
// the glow's own values and is never drawn (the pass is a plain copy).
#property _InputTex texture black
#property _Threshold float 0.6
#property _Mode int 0
#property _GlowColors int 0
#property _MidPoint float 0.5
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Radius float 1
#property _Iterations int 20
#property _Intensity float 1
#property _BlendMode int -1
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
