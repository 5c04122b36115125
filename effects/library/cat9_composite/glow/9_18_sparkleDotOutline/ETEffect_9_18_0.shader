// ETEffect_9_18_0_闪点描边 (also the shader of 9_18_1 and 9_18_2): the final pass of the sparkle-dot
// outline. The glow result _InputTexTop is screened over the layer _InputTexBottom, whose colour
// and coverage are weighted by _OpacityBottom (0: the glow alone); the glow's own alpha weighs it.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _OpacityBottom float 1
#pass 0 blend=off
#include "lib/blend.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv) * clamp(_OpacityBottom, 0.0, 1.0);
    vec3 glow = clamp(top.rgb, 0.0, 1.0) * clamp(top.a, 0.0, 1.0);
    vec3 rgb = orvikBlendScreen(clamp(bottom.rgb, 0.0, 1.0), glow);
    float alpha = clamp(top.a + bottom.a * (1.0 - top.a), 0.0, 1.0);
    fragColor = vec4(rgb, alpha);
}
