// The colour of a baked particle fragment, shared by the four particle blend shaders (included in
// their #common section; their header declares _MainTex, _Opacity, _SelectedColor and the depth
// inputs of lib/occlusion3d.glsl).
//
// colour = _MainTex at the particle's uv x the particle's vertex colour; its alpha is scaled by
// _Opacity. PARTICLE_SELECTED tints the colour towards _SelectedColor.rgb by _SelectedColor.a.
//
// NEED_CALCULATE_DEPTH places the particles among the earlier 3D layers of their group, whose
// picture is already in the target: the view ray from the camera _CameraPos.xyz to the fragment's
// world position meets each earlier layer's plane at a ray parameter t (the fragment itself at
// t = 1); every layer met in front of the particle (0 < t < 1) hides it by that layer's coverage
// under the fragment (its alpha mask), and the particle's alpha keeps only the visible part.
// Without NEED_CALCULATE_DEPTH none of the depth inputs is part of the program.
#if defined(NEED_CALCULATE_DEPTH)
#include "lib/occlusion3d.glsl"
#endif
#ifdef ORVIK_FRAGMENT
float zrParticleVisibility() {
#if defined(NEED_CALCULATE_DEPTH)
    vec3 origin = _CameraPos.xyz;
    vec3 dir = v_worldPos - origin;
    ivec2 texel = zrMaskTexel();
    int count = min(_PreRenderCount, zrPreModelMatricesInv.length());
    int per = max(_PerAlphaArrayCount, 4);
    float visible = zrVisibleThrough(_AlphaArray1, texel, 0, count, origin, dir, 1.0);
    if (count > per) {
        visible *= zrVisibleThrough(_AlphaArray2, texel, per, count, origin, dir, 1.0);
        visible *= zrVisibleThrough(_AlphaArray3, texel, 2 * per, count, origin, dir, 1.0);
        visible *= zrVisibleThrough(_AlphaArray4, texel, 3 * per, count, origin, dir, 1.0);
        visible *= zrVisibleThrough(_AlphaArray5, texel, 4 * per, count, origin, dir, 1.0);
    }
    return visible;
#else
    return 1.0;
#endif
}

// Straight-alpha colour of the particle fragment, depth and opacity applied.
vec4 zrParticleColor() {
    vec4 c = texture(_MainTex, v_uv) * v_color;
#if defined(PARTICLE_SELECTED)
    c.rgb = mix(c.rgb, _SelectedColor.rgb, _SelectedColor.a);
#endif
    c.a *= _Opacity * zrParticleVisibility();
    return c;
}
#endif
