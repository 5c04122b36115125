// The last step of a frame: the composite of the render jobs (straight alpha) laid over the
// project's background colour (straight alpha). The result is straight alpha as well.
#property _MainTex texture black
#property _BackgroundColor color 0 0 0 0
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 src = texture(_MainTex, v_uv);
    fragColor = orvikSourceOver(src.rgb, src.a, _BackgroundColor.rgb, _BackgroundColor.a);
}
