// ETEffect_9_10_0_Avulsion (and ETEffect_9_10_1_Avulsion, the same program): the tear looks draw
// only through their children. The material keeps the look's colour, glow brightness and glow
// radius, which the render reads back; the one pass copies the input.
#property _InputTex texture black
#property _Color color 0.16 1 0 1
#property _Strength float 0.70093
#property _BlurSize float 0.129
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
