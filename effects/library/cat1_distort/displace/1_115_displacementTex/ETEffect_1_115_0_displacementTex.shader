// The picture lit by the relief of a texture: h is the Rec. 601 luma of the map, o one map pixel
// along the light angle _Rotation (degrees, counter-clockwise from +x); the relief
// r = h(p - o) - h(p + o) (0..1 units) brightens the side facing the light:
// output.rgb = clamp(picture.rgb + _Height x r, 0, 1), output.a = picture.a.
#property _InputTex texture black
#property _InputTexTransform texture gray
#property _Rotation float 135
#property _Height float 1
#pass 0 name=Relief blend=off
#include "lib/emboss.glsl"
#include "lib/color.glsl"
void main() {
    vec2 o = orvikEmbossStep(_Rotation, _InputTexTransform_TexelSize.xy);
    float behind = orvikLuma601(texture(_InputTexTransform, v_uv - o).rgb);
    float ahead = orvikLuma601(texture(_InputTexTransform, v_uv + o).rgb);
    vec4 s = texture(_InputTex, v_uv);
    fragColor = vec4(clamp(s.rgb + _Height * (behind - ahead), 0.0, 1.0), s.a);
}
