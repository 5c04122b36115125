// The flat-faced heart solid of 5_82_3DHeart/ (over heart3d.glsl); reads the including shader's
// _Thickness.
#include "heart3d.glsl"
// Flat faces: the outline extruded to half depth _Thickness / 2 with edges rounded by a share of it.
float heartSolidUnit(vec3 q) {
    float r = 0.15 * _Thickness, h = 0.5 * _Thickness;
    vec2 w = vec2(heartOutline(q.xy) + r, abs(q.z) - h + r);
    return min(max(w.x, w.y), 0.0) + length(max(w, 0.0)) - r;
}
