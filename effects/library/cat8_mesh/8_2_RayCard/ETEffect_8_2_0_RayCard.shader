// The ray card. Pass 0 is drawn through the card's quad mesh (the mesh camera's matrices) and
// reads _InputTex at the quad's texture coordinates. Facing the camera the card is the picture
// itself; as it turns away it darkens toward 55 % and a white sheen band sweeps diagonally
// across it, strongest halfway to edge-on.
#property _InputTex texture black
#property _Rotation vector 0 0 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=Card blend=off
#include "ray_card.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float facing = rayCardFacing(v_normal);
    float turn = 1.0 - facing;
    float d = (v_uv.x + v_uv.y) - 2.0 * turn;
    float band = exp(-d * d * 24.0);
    vec3 rgb = c.rgb * (0.55 + 0.45 * facing) + vec3(band * turn * 0.8 * c.a);
    fragColor = vec4(clamp(rgb, 0.0, 1.0), c.a);
}
