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
// t = 1). Every layer met in front of the particle (0 < t < 1) inside its own quad (the meeting
// point, taken into the layer's model space through its inverse model matrix, within half the
// layer's size _PreModelSize.xy of its centre) hides it by that layer's coverage under the
// fragment (its alpha mask), and the particle's alpha keeps only the visible part.
// Without NEED_CALCULATE_DEPTH none of the depth inputs is part of the program.
#if defined(NEED_CALCULATE_DEPTH)
#include "lib/occlusion3d.glsl"
#endif
#ifdef ORVIK_FRAGMENT
#if defined(NEED_CALCULATE_DEPTH)
layout(std430, binding = 3) readonly buffer _PreModelSize { vec4 zrPreModelSize[]; };

// Whether the ray (origin o, direction d) meets earlier layer k in front of the particle and
// inside the layer's quad.
bool zrParticleBehindLayer(int k, vec3 o, vec3 d) {
    mat4 inv = zrPreModelMatricesInv[k];
    float t = zrHitParameter(inv, o, d);
    if (!(t > 0.0 && t < 1.0)) return false;
    vec2 local = (inv * vec4(o + t * d, 1.0)).xy;
    vec2 halfSize = 0.5 * abs(zrPreModelSize[min(k, zrPreModelSize.length() - 1)].xy);
    return all(lessThanEqual(abs(local), halfSize * 1.0001 + 1e-5));
}

// Visibility left by the earlier layers base .. count - 1 (at most one array's worth), whose
// masks lie in `masks` from its slice 0 (one read per slice serves its four layers).
float zrParticleVisibleThrough(highp sampler2DArray masks, ivec2 texel, int base, int count, vec3 o, vec3 d) {
    float visible = 1.0;
    int slices = (min(count - base, max(_PerAlphaArrayCount, 4)) + 3) / 4;
    for (int s = 0; s < slices; ++s) {
        vec4 slice = texelFetch(masks, ivec3(texel, s), 0);
        for (int c = 0; c < 4; ++c) {
            int k = base + s * 4 + c;
            float coverage = k < count ? clamp(slice[c], 0.0, 1.0) : 0.0;
            if (coverage > 0.0 && zrParticleBehindLayer(k, o, d)) visible *= 1.0 - coverage;
        }
    }
    return visible;
}
#endif

float zrParticleVisibility() {
#if defined(NEED_CALCULATE_DEPTH)
    vec3 origin = _CameraPos.xyz;
    vec3 dir = v_worldPos - origin;
    ivec2 texel = zrMaskTexel();
    int count = min(_PreRenderCount, min(zrPreModelMatricesInv.length(), zrPreModelSize.length()));
    int per = max(_PerAlphaArrayCount, 4);
    float visible = zrParticleVisibleThrough(_AlphaArray1, texel, 0, count, origin, dir);
    if (count > per) {
        visible *= zrParticleVisibleThrough(_AlphaArray2, texel, per, count, origin, dir);
        visible *= zrParticleVisibleThrough(_AlphaArray3, texel, 2 * per, count, origin, dir);
        visible *= zrParticleVisibleThrough(_AlphaArray4, texel, 3 * per, count, origin, dir);
        visible *= zrParticleVisibleThrough(_AlphaArray5, texel, 4 * per, count, origin, dir);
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
