// The blend of the 3D layer at uv into the composite dst (blend3d.glsl), for Render3D/BlendWith3D
// and Render3D/BlendWith3DWithoutFetchBuffer. It reads the properties the including shader
// declares: the layer image _MainTex and its pre-mask _AlphaMaskTex (red channel) at uv, the
// opacity _Opacity and the blend mode _CurrentBlendMode.
#include "blend3d.glsl"
vec4 zr3DComposite(vec4 dst, vec2 uv, vec2 fragCoord) {
    return orvik3DComposite(dst, texture(_MainTex, uv), texture(_AlphaMaskTex, uv).r, _Opacity, int(_CurrentBlendMode + 0.5),
                            fragCoord);
}
