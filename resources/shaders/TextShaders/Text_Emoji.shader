// One emoji quad: its picture (straight alpha) over the target, sheared by the layer skew.
#version 320 es
#property _MainTex texture black
#property _Skew float 0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#common
#include "lib/skew.glsl"
#pass 0 name=Emoji blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha
#vertex
void main() {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = orvikLayerSkew(wp.xy, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
}
#fragment
void main() { fragColor = texture(_MainTex, v_uv); }
