// The blend of a 3D layer drawn straight into the composite: the composite is read through
// framebuffer fetch where the driver offers it, else from _BackTex (a copy of the target). The
// quad covers the target; the blend itself is that of Render3D/BlendWith3DWithoutFetchBuffer.
// Pass 0 is the device pass, pass 1 the editor pass (the same computation). Pass 2 draws the
// layer's own quad through the camera: _MainTex is then the layer's unprojected image (read at
// the quad's uv) and the pre-mask is read at the fragment's place on the target; pixels off the
// quad keep the composite. Pass 3 is pass 2 with the pre-mask in channel b of the group depth
// (_GroupDepthTex, read at the mask texel under the fragment).
#property _MainTex texture black
#property _AlphaMaskTex texture black
#property _BackTex texture black
#property _Opacity float 1.0
#property _CurrentBlendMode float 0
#property _PreRenderCount int 0
#property _LayerIndex int 0
#keywords _BLEND3D_NORMAL
#common
uniform highp sampler2D _GroupDepthTex;
#include "blend3d_layer.glsl"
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
void main() { fragColor = zr3DComposite(zr3DDestination(), v_uv, gl_FragCoord.xy); }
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
void main() { fragColor = zr3DComposite(zr3DDestination(), v_uv, gl_FragCoord.xy); }
#pass 2 name=Projected blend=off ztest=always zwrite=off cull=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
vec4 zr3DDestination() {
#if defined(GL_EXT_shader_framebuffer_fetch)
    return fragColor;
#else
    return texture(_BackTex, gl_FragCoord.xy / _ScreenParams.xy);
#endif
}
// _MainTex is the layer's own image on its quad; it is taken at 8 bits, as a frame-sized
// projection of it would hold it.
// The keyword _BLEND3D_NORMAL (set for the Normal mode) compiles the blend for that mode alone: a
// shader core that runs fragments side by side would otherwise work out every mode's branch.
void main() {
    vec2 at = gl_FragCoord.xy / _ScreenParams.xy;
    vec4 src = floor(texture(_MainTex, v_uv) * 255.0 + 0.5) / 255.0;
#if defined(_BLEND3D_NORMAL)
    const int mode = 0;
#else
    int mode = int(_CurrentBlendMode + 0.5);
#endif
    fragColor = orvik3DComposite(zr3DDestination(), src, texture(_AlphaMaskTex, at).r, _Opacity, mode,
                                 gl_FragCoord.xy);
}
#pass 3 name=ProjectedFromGroupDepth blend=off ztest=always zwrite=off cull=off
#fragment
#extension GL_EXT_shader_framebuffer_fetch : enable
vec4 zr3DDestination() {
#if defined(GL_EXT_shader_framebuffer_fetch)
    return fragColor;
#else
    return texture(_BackTex, gl_FragCoord.xy / _ScreenParams.xy);
#endif
}
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy * vec2(textureSize(_GroupDepthTex, 0)) / _ScreenParams.xy);
    vec4 src = floor(texture(_MainTex, v_uv) * 255.0 + 0.5) / 255.0;
#if defined(_BLEND3D_NORMAL)
    const int mode = 0;
#else
    int mode = int(_CurrentBlendMode + 0.5);
#endif
    fragColor = orvik3DComposite(zr3DDestination(), src, texelFetch(_GroupDepthTex, texel, 0).b, _Opacity, mode,
                                 gl_FragCoord.xy);
}
