// Unmultiply: the darkness of _InputTex becomes transparency. The brightest channel m becomes
// the coverage: colour / m at alpha m times the input's alpha; black becomes fully transparent.
#property _InputTex texture black
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float m = max(max(c.r, c.g), c.b);
    fragColor = m > 0.0 ? vec4(clamp(c.rgb / m, 0.0, 1.0), m * c.a) : vec4(0.0);
}
