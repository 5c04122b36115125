// The grid laser. Pass 0 is drawn through the card's quad mesh (the mesh camera's matrices) and
// reads _InputTex at the quad's texture coordinates. Facing the camera the card is the picture
// itself; as it turns a cyan laser grid (12 x 12 cells of the card) lights up over it, its lines
// also visible where the picture is transparent, while the picture darkens toward 60 %.
#property _InputTex texture black
#property _Rotation vector 0 0 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=GridLaser blend=off
#include "ray_card.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float facing = rayCardFacing(v_normal);
    float turn = 1.0 - facing;
    vec2 g = abs(fract(v_uv * 12.0) - 0.5);
    float line = 1.0 - smoothstep(0.04, 0.08, 0.5 - max(g.x, g.y));
    float laser = clamp(line * turn * 2.0, 0.0, 1.0);
    vec3 rgb = c.rgb * (0.6 + 0.4 * facing) + vec3(0.2, 1.0, 0.9) * laser;
    fragColor = vec4(clamp(rgb, 0.0, 1.0), max(c.a, laser));
}
