// The text's working texture (premultiplied glyphs) into the target as straight alpha, tinted
// by _Color (colour and alpha multiply). Replaces the target's content.
#version 320 es
#property _MainTex texture black
#property _Color color 1 1 1 1
#pass 0 name=Tint blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 s = orvikUnpremultiply(texture(_MainTex, v_uv));
    fragColor = vec4(s.rgb * _Color.rgb, s.a * _Color.a);
}
