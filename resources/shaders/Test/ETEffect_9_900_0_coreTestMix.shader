// Test effect of the effect framework: mixes the input with a second image and shapes the result.
// out = mix(_InputTex, _SecondTex, _Amount) * _Tint + _Offset * float(_Steps)
#property _InputTex texture white
#property _SecondTex texture white
#property _Amount float 0.0
#property _Steps int 0
#property _Tint color 1 1 1 1
#property _Offset vector 0 0 0 0
#pass 0 blend=off
void main() {
    vec4 a = texture(_InputTex, v_uv);
    vec4 b = texture(_SecondTex, v_uv);
    fragColor = mix(a, b, _Amount) * _Tint + _Offset * float(_Steps);
}
