// The emoji of a motion-blurred text brought over the glyphs: _MainTex is the emoji layer, the
// premultiplied sum of every weighted emoji copy; _BottomTex a copy of the target, straight
// colour. The emoji layer goes source-over the copy; the result replaces the target.
#property _MainTex texture black
#property _BottomTex texture black
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = orvikUnpremultiply(texture(_MainTex, v_uv));
    vec4 bottom = texture(_BottomTex, v_uv);
    fragColor = orvikSourceOver(top.rgb, top.a, bottom.rgb, bottom.a);
}
