// Anchor-point overlay: draws one editor point over _InputTex. _Anchor.xy is the point's position
// in the 0..1 texture space of the picture (origin bottom-left), as the light and blur effects
// hand it; _PreviewSize.zw the preview's width and height, which set the point's size.
// The point is a white disc of radius 6 pixels of a 720-pixel-wide preview (scaled with the
// preview, at least 1 pixel) inside a dark ring of 1.5 times that radius; edges are smoothed over
// one pixel.
// The output has the size (_Size.z, _Size.w); the input is scaled onto it.
#property _InputTex texture black
#property _Anchor vector 0 0 0 0
#property _PreviewSize vector 0 0 1 1
#property _Size vector 0 0 0 0
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 preview = max(_PreviewSize.zw, vec2(1.0));
    vec2 p = v_uv * preview;
    float radius = 6.0 * max(preview.x / 720.0, 1.0 / 6.0);
    float d = distance(p, _Anchor.xy * preview);
    float ring = 1.0 - smoothstep(1.5 * radius - 0.5, 1.5 * radius + 0.5, d);
    float disc = 1.0 - smoothstep(radius - 0.5, radius + 0.5, d);
    vec4 over = mix(vec4(0.1, 0.1, 0.1, 1.0), vec4(1.0), disc);
    fragColor = orvikSourceOver(over.rgb, ring, c.rgb, c.a);
}
