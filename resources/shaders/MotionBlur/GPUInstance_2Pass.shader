// Layer motion blur drawn instanced: one instance of the layer quad per sample, the sample
// matrices read from the storage block _TransformBuffer (one mat4 per instance, indexed by
// gl_InstanceID), each instance adding its image at _EffectIntensity (1 / number of samples) as
// premultiplied colour. The copies are sheared by the layer's skew as in "MotionBlur/Normal_2Pass"
// (properties set by ZRLayersCommonUtils::SetPropMaterialSkew).
//
// Pass 1 finishes the sum into straight alpha as pass 1 of "MotionBlur/Normal_2Pass" does.
#version 310 es
#property _MainTex texture black
#property _BGTex texture black
#property _EffectIntensity float 1.0
#property _motionSample float 1.0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#common
#include "motion_skew.glsl"
#pass 0 name=Samples blend=add
#vertex
layout(std430, binding = 0) readonly buffer _TransformBuffer { mat4 zrSampleMatrices[]; };
void main() {
    mat4 m = _ObjectToWorld * zrSampleMatrices[gl_InstanceID];
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = zrMotionSkew(wp.xy);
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
