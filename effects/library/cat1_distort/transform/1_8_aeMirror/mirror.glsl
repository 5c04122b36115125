// The reflection of the mirror effects (category 1, 1_8): the picture reflected about a line
// through a centre point at an angle. Includes lib/sampling.glsl and lib/alpha.glsl.
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"

// The unit normal of the reflection line at `degrees`, in the y-up texture frame: the line is
// vertical at 0 degrees and turns clockwise on screen as the angle grows; the normal points to
// the side that is replaced by the reflection (the right at 0, the bottom at 90).
vec2 orvikMirrorNormal(float degrees) {
    float a = radians(degrees);
    return vec2(cos(a), -sin(a));
}

// The source point of the output point uv (texture coordinates, y up): points on the replaced
// side of the line through `centre` (fractions of the picture from its top-left corner, y down)
// read their reflection across the line; distances are measured with x scaled by ratioWtoH
// (width / height), so the reflection is a true reflection on the picture. reflected tells
// whether uv lies on the replaced side (strictly beyond the line).
vec2 orvikMirrorSource(vec2 uv, vec2 centre, float degrees, float ratioWtoH, out bool reflected) {
    vec2 c = vec2(centre.x, 1.0 - centre.y);
    vec2 aspect = vec2(ratioWtoH, 1.0);
    vec2 p = (uv - c) * aspect;
    vec2 n = orvikMirrorNormal(degrees);
    float s = dot(p, n);
    reflected = s > 0.0;
    return reflected ? (p - 2.0 * s * n) / aspect + c : uv;
}

// The mirrored picture at uv: the picture itself on the kept side; on the replaced side its
// reflection (transparent where the reflection falls outside the picture), with copyBackground
// laid over the picture's own pixel there (source-over of straight colours).
vec4 orvikMirror(sampler2D tex, vec2 uv, vec2 centre, float degrees, float ratioWtoH, bool copyBackground) {
    bool reflected;
    vec2 s = orvikMirrorSource(uv, centre, degrees, ratioWtoH, reflected);
    if (!reflected) return texture(tex, uv);
    vec4 m = orvikSampleInside(tex, s);
    if (!copyBackground) return m;
    vec4 b = texture(tex, uv);
    return orvikSourceOver(m.rgb, m.a, b.rgb, b.a);
}
