// ETEffect_8_4_0_EchoSpace: the copies of the layer picture (passes 0 to 2) and the marker dots (pass 3),
// drawn as quads through the mesh camera.
//
// Passes 0 and 1 are the variants for devices whose fragment shaders may read the target
// (framebuffer fetch; 0 on Android and iOS, 1 elsewhere). This engine's GL does not read the target
// in the shader, so they composite with the same fixed-function blend as pass 2: the copy over what
// the earlier (farther) copies left, weighted by the copy's "_Opacity".
#property _InputTex texture black
#property _Opacity float 1
#property _PreviewSize vector 0 0 0 0
#property _Color color 1 1 1 1
#common
// The layer picture at uv with the copy's opacity folded into its coverage.
vec4 echoCopy(vec2 uv) {
    vec4 c = texture(_InputTex, uv);
    return vec4(c.rgb, c.a * clamp(_Opacity, 0.0, 1.0));
}
#pass 0 name=FetchMobile blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha
void main() { fragColor = echoCopy(v_uv); }
#pass 1 name=Fetch blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha
void main() { fragColor = echoCopy(v_uv); }
#pass 2 name=Blend blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha
void main() { fragColor = echoCopy(v_uv); }
#pass 3 name=Dot blend=SrcAlpha,OneMinusSrcAlpha,One,OneMinusSrcAlpha
// A round dot of "_Color", "_PreviewSize".x pixels across, centred on the quad, with a one-pixel edge.
void main() {
    vec2 perPixel = max(fwidth(v_uv), vec2(1e-6));
    vec2 px = (v_uv - 0.5) / perPixel;
    float radius = min(max(_PreviewSize.x, 1.0) * 0.5, 0.5 / max(perPixel.x, perPixel.y));
    float cover = clamp(radius - length(px) + 0.5, 0.0, 1.0);
    fragColor = vec4(_Color.rgb, _Color.a * cover);
}
