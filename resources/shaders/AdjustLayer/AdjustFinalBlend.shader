// The last step of an adjustment layer: fades from the composite below (_SRCTex) to the layer's
// blend by its opacity (_EffectIntensity), drawn as a quad over the whole frame.
//
// _BlendTex holds the adjusted image (_AdjustResultTex) after the layer's blend material: for the
// blend modes (_BlendMode 0..27) blended over the composite; for the track mattes (1001..1004)
// masked over transparent black, where the matte decided only the coverage, so the colour is taken
// from the adjusted image itself and the coverage from _BlendTex. The fade runs on premultiplied
// colour: opacity 0 gives the composite below unchanged, opacity 1 the blend.
#property _SRCTex texture black
#property _AdjustResultTex texture black
#property _BlendTex texture black
#property _EffectIntensity float 1.0
#property _BlendMode int 0
#pass 0 name=FinalBlend blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 below = texture(_SRCTex, v_uv);
    vec4 blended = texture(_BlendTex, v_uv);
    if (_BlendMode > 1000 && _BlendMode < 2000) {
        vec4 adjusted = texture(_AdjustResultTex, v_uv);
        blended = vec4(adjusted.rgb, blended.a);
    }
    float k = clamp(_EffectIntensity, 0.0, 1.0);
    fragColor = orvikUnpremultiply(mix(orvikPremultiply(below), orvikPremultiply(blended), k));
}
