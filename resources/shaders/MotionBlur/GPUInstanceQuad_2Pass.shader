// Layer motion blur drawn instanced for an image that already holds its placement (a quad of a
// motion-tile result): one instance per sample, the sample matrices read from the storage block
// _TransformBuffer (indexed by gl_InstanceID), each adding its image at _EffectIntensity
// (1 / number of samples) as premultiplied colour. No skew: the image was drawn with it.
//
// Pass 1 finishes the sum into straight alpha as pass 1 of "MotionBlur/Normal_2Pass" does.
#version 310 es
#property _MainTex texture black
#property _BGTex texture black
#property _EffectIntensity float 1.0
#property _motionSample float 1.0
#pass 0 name=Samples blend=add
#vertex
layout(std430, binding = 0) readonly buffer _TransformBuffer { mat4 zrSampleMatrices[]; };
void main() {
    mat4 m = _ObjectToWorld * zrSampleMatrices[gl_InstanceID];
    vec4 wp = m * vec4(a_position, 1.0);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    gl_Position = _MatrixVP * wp;
}
#fragment
#include "lib/alpha.glsl"
void main() { fragColor = orvikPremultiply(texture(_MainTex, v_uv)) * clamp(_EffectIntensity, 0.0, 1.0); }
#pass 1 name=Finish blend=off
#include "lib/alpha.glsl"
void main() { fragColor = orvikFinishAccumulation(texture(_MainTex, v_uv), texture(_BGTex, v_uv).rgb, _motionSample); }
