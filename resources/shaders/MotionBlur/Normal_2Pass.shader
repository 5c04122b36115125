// Layer motion blur, one draw of a combined mesh: every copy of the layer quad sits at one sample
// of the layer's path and adds its image at _EffectIntensity (1 / number of samples).
//
// Pass 0 accumulates premultiplied colour (rgb * a, a) additively into a cleared half-float
// target, so n samples of an opaque layer sum to coverage 1 where they all overlap and to k / n
// where k of them do. The vertex stage shears every copy by the layer's skew, precomputed by
// ZRLayersCommonUtils::SetPropMaterialSkew (_SkewABCTheta, _SkewT1T2T3T4, _Skew in radians,
// _Size = frame size, _renderTranslate = layer centre); skew 0 leaves the copies unchanged.
//
// Pass 1 (blit of the sum) turns the sum back into straight alpha for the layer composite. Where
// no sample left coverage (below half of the smallest step one sample of an 8-bit alpha can add,
// which depends on _motionSample), the pixel is transparent and carries the colour of the
// composite below (_BGTex), so that filtering the blurred image at its outer edge fades into
// the composite instead of into black.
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
void main() {
    mat4 m = orvik_ObjectToWorld();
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
