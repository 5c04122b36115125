// High pass of the high-contrast-keeping effects (cat3_colour/3_23_HCP/), on straight colour.
// The high pass h = clamp(input - blurred + 0.5, 0, 1) (grey 0.5 where the picture is as smooth as
// its blur) is laid over the input in overlay, the high-pass sharpening look: smooth areas stay as
// they are, detail finer than the blur gains contrast. Alpha is the input's.
#include "lib/blend.glsl"

vec3 orvikHighPass(vec3 x, vec3 blurred) { return clamp(x - blurred + 0.5, 0.0, 1.0); }

vec4 orvikHighPassSharpen(vec4 x, vec4 blurred) {
    return vec4(clamp(orvikBlendOverlay(x.rgb, orvikHighPass(x.rgb, blurred.rgb)), 0.0, 1.0), x.a);
}
