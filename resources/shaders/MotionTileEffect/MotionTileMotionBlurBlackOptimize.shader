// Finishes the motion-blur sum of a tiled layer: the premultiplied sum (_MainTex) becomes straight
// alpha; where nothing was drawn the pixel keeps the colour of the composite below (_BGTex) at
// alpha 0, so filtering at the edges of the blur does not darken towards black.
#property _MainTex texture black
#property _BGTex texture black
#property _BlurCount int 1
#pass 0 blend=off
void main() {
    vec4 sum = texture(_MainTex, v_uv);
    float threshold = 0.5 / (255.0 * float(max(_BlurCount, 1)));
    if (sum.a <= threshold) {
        fragColor = vec4(texture(_BGTex, v_uv).rgb, 0.0);
        return;
    }
    fragColor = vec4(clamp(sum.rgb / sum.a, 0.0, 1.0), clamp(sum.a, 0.0, 1.0));
}
