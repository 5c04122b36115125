// The global lens adjustment: _GlowColors applied to _InputTex.
// Pass 0: the tint, every channel (alpha too) multiplied by the colour's.
// Pass 1: one-colour toning, the Rec. 601 luma of the input in the colour, alpha multiplied by
// the colour's alpha.
#property _InputTex texture black
#property _GlowColors color 1 1 1 1
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv) * _GlowColors;
}
#pass 1 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikLuma601(c.rgb) * _GlowColors.rgb, c.a * _GlowColors.a);
}
