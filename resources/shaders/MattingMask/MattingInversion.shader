// A photo cut out by its matting mask: the mask's luminance (white keeps, black removes) scales
// the photo's alpha. Colours stay straight (not premultiplied).
#property _MainTex texture black
#property _MattingMaskTex texture white
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 photo = texture(_MainTex, v_uv);
    float keep = orvikLuma601(texture(_MattingMaskTex, v_uv).rgb);
    fragColor = vec4(photo.rgb, photo.a * keep);
}
