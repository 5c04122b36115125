// Built-in retain merge: _InputTexTop composited source-over onto _InputTexBottom (straight alpha).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    fragColor = orvikSourceOver(top.rgb, top.a, bottom.rgb, bottom.a);
}
