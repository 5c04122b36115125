// Benchmark effect of the effect framework: one pass over the input shaped by 19 values.
#property _InputTex texture white
#property _F0 float 1.0
#property _F1 float 0.0
#property _F2 float 0.0
#property _F3 float 0.0
#property _F4 float 0.0
#property _F5 float 0.0
#property _F6 float 0.0
#property _F7 float 0.0
#property _F8 float 0.0
#property _F9 float 0.0
#property _I0 int 1
#property _I1 int 0
#property _I2 int 0
#property _C0 color 1 1 1 1
#property _C1 color 0 0 0 0
#property _C2 color 0 0 0 0
#property _V0 vector 0 0 0 0
#property _V1 vector 0 0 0 0
#property _V2 vector 1 1 1 1
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float gain = _F0 + _F1 * c.r + _F2 * c.g + _F3 * c.b + _F4 * c.a;
    float lift = _F5 + _F6 * v_uv.x + _F7 * v_uv.y + _F8 * float(_I1) + _F9 * float(_I2);
    vec4 tinted = (c * gain + lift) * _C0 + _C1 * float(_I0) + _C2;
    fragColor = tinted * _V2 + _V0 + _V1 * v_uv.x;
}
