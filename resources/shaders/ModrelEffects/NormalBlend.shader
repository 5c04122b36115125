// Retain blend of the effect-package layer: _InputTexTop laid over _InputTexBottom with normal
// (source-over) blending of straight-alpha colours.
#property _InputTexTop texture black
#property _InputTexBottom texture black
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    fragColor = orvikSourceOver(top.rgb, top.a, bottom.rgb, bottom.a);
}
