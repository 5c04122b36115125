// Test child effect of the effect framework: out = _InputTex * _Gain + _Bias.
#property _InputTex texture white
#property _Gain float 1.0
#property _Bias vector 0.1 0.2 0.3 0.0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv) * _Gain + _Bias;
}
