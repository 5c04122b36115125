// The blend of a 3D layer drawn straight into the composite: the composite is read through
// framebuffer fetch where the driver offers it, else from _BackTex (a copy of the target). The
// quad covers the target; the blend itself is that of Render3D/BlendWith3DWithoutFetchBuffer.
// Pass 0 is the device pass, pass 1 the editor pass (the same computation).
#property _MainTex texture black
#property _AlphaMaskTex texture black
#property _BackTex texture black
#property _Opacity float 1.0
#property _CurrentBlendMode float 0
#property _PreRenderCount int 0
#property _LayerIndex int 0
#common
vec3 zr3DOverlay(vec3 b, vec3 s) {
    return mix(2.0 * b * s, 1.0 - 2.0 * (1.0 - b) * (1.0 - s), step(0.5, b));
}
vec3 zr3DSoftLight(vec3 b, vec3 s) {
    vec3 d = mix(((16.0 * b - 12.0) * b + 4.0) * b, sqrt(b), step(0.25, b));
    return mix(b - (1.0 - 2.0 * s) * b * (1.0 - b), b + (2.0 * s - 1.0) * (d - b), step(0.5, s));
}
vec3 zr3DBlend(int mode, vec3 b, vec3 s) {
    if (mode == 1) return b + s - b * s;
    if (mode == 2) return b * s;
    if (mode == 3) return zr3DOverlay(b, s);
    if (mode == 4) return zr3DOverlay(s, b);
    if (mode == 6) return min(b, s);
    if (mode == 8) return zr3DSoftLight(b, s);
    if (mode == 9) return mix(min(vec3(1.0), b / max(1.0 - s, 1e-5)), vec3(0.0), step(b, vec3(0.0)));
    if (mode == 10) return max(b, s);
    if (mode == 14) return mix(1.0 - min(vec3(1.0), (1.0 - b) / max(s, 1e-5)), vec3(1.0), step(vec3(1.0), b));
    if (mode == 15) return max(b + s - 1.0, 0.0);
    if (mode == 16) return min(b + s, 1.0);
    if (mode == 20) return abs(b - s);
    if (mode == 21) return b + s - 2.0 * b * s;
    if (mode == 22) return max(b - s, 0.0);
    return s;
}
vec4 zr3DComposite(vec4 dst, vec2 uv) {
    vec4 src = texture(_MainTex, uv);
    float hidden = clamp(texture(_AlphaMaskTex, uv).r, 0.0, 1.0);
    float as = clamp(src.a * clamp(_Opacity, 0.0, 1.0), 0.0, 1.0);
    float k = 1.0 - hidden;
    float ab = dst.a;
    int mode = int(_CurrentBlendMode + 0.5);
    if (mode == 27) {
        return vec4(min(src.rgb * as * k + dst.rgb * ab, 1.0), min(as * k + ab, 1.0));
    }
    // The composite is taken as the nearer layers (alpha `hidden`, of the composite's colour) over
    // the rest; the layer goes between them: out = near + k S + (1 - as) (composite - near).
    vec3 mixed = (1.0 - ab) * src.rgb + ab * clamp(zr3DBlend(mode, dst.rgb, src.rgb), 0.0, 1.0);
    float behind = ab > 0.0 ? clamp(1.0 - hidden / ab, 0.0, 1.0) : 0.0;
    vec3 d = dst.rgb * ab;
    vec3 co = d + as * (k * mixed - d * behind);
    float ao = ab + as * (k - ab * behind);
    return ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), clamp(ao, 0.0, 1.0)) : vec4(0.0);
}
#pass 0 name=Device blend=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
vec4 zr3DDestination() {
#if defined(GL_EXT_shader_framebuffer_fetch)
    return fragColor;
#else
    return texture(_BackTex, gl_FragCoord.xy / _ScreenParams.xy);
#endif
}
void main() { fragColor = zr3DComposite(zr3DDestination(), v_uv); }
#pass 1 name=Editor blend=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
vec4 zr3DDestination() {
#if defined(GL_EXT_shader_framebuffer_fetch)
    return fragColor;
#else
    return texture(_BackTex, gl_FragCoord.xy / _ScreenParams.xy);
#endif
}
void main() { fragColor = zr3DComposite(zr3DDestination(), v_uv); }
