// ETEffect_3_3000_0_changeColor: a pixel whose alpha is exactly 0 becomes _Color (its alpha
// included); a pixel with any coverage, however small, is copied unchanged. The input is read at
// the pixel itself (texelFetch), so no filtering can mix a neighbour's alpha into the test.
#property _InputTex texture black
#property _Color color 1 1 1 1
#pass 0 blend=off
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = clamp(ivec2(v_uv * vec2(size)), ivec2(0), size - 1);
    vec4 s = texelFetch(_InputTex, p, 0);
    fragColor = s.a == 0.0 ? _Color : s;
}
