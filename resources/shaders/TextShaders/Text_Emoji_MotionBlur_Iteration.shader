// One copy of an emoji quad of a motion-blurred text: the picture (_MainTex) adds its
// premultiplied colour at _MotionBlurIntensity (1 / number of copies) into the cleared emoji
// layer, so n copies that coincide sum to the picture itself. The vertex stage shears the copy by
// the layer's skew (the properties ZRLayersCommonUtils::SetPropMaterialSkew writes; skew 0 leaves
// it), in world space (frame pixels about the frame centre, layer centre _renderTranslate).
#property _MainTex texture black
#property _MotionBlurIntensity float 1.0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#pass 0 blend=add
#vertex
#include "lib/skew.glsl"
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
#include "lib/alpha.glsl"
void main() { fragColor = orvikPremultiply(texture(_MainTex, v_uv)) * clamp(_MotionBlurIntensity, 0.0, 1.0); }
