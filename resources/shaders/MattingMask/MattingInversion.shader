// A photo cut out by its matting mask: the mask's luminance (white keeps, black removes) scales
// the photo's alpha. Colours stay straight (not premultiplied).
#property _MainTex texture black
#property _MattingMaskTex texture white
#pass 0 blend=off
void main() {
    vec4 photo = texture(_MainTex, v_uv);
    vec3 m = texture(_MattingMaskTex, v_uv).rgb;
    float keep = dot(m, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(photo.rgb, photo.a * keep);
}
