// Array, matrix and texel-size uniforms, each routed to one output channel (values / 255).
#property _MainTex texture white
#property _Weights float[4]
#property _Vecs vector[2]
#property _M matrix
#pass 0
void main() {
    fragColor = vec4(_Weights[2], _Vecs[1].y, (_M * vec4(1.0, 0.0, 0.0, 1.0)).x,
                     _MainTex_TexelSize.z + _MainTex_TexelSize.w * 10.0) / 255.0;
}
