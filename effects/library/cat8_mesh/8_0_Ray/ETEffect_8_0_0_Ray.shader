// The 3D ray. Pass 0 is drawn through the card's quad mesh (the mesh camera's matrices) and
// reads _InputTex at the quad's texture coordinates. The hexagonal pattern _InputTex1 (drawn
// alone on transparent) marks cells on the card that glow with the picture's own colour and a
// cool tint, flickering by the noise _InputTexNoise; the card darkens toward 55 % as it turns
// away from the camera.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexNoise texture black
#property _Rotation vector 0 0 0 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#pass 0 name=Ray blend=off
#include "ray_card.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 p = texture(_InputTex1, v_uv);
    float n = texture(_InputTexNoise, v_uv * 3.0).r;
    float cell = dot(p.rgb, vec3(1.0 / 3.0)) * p.a;
    float rays = cell * (0.4 + 0.6 * n);
    float facing = rayCardFacing(v_normal);
    vec3 rgb = c.rgb * (0.55 + 0.45 * facing) * (1.0 + 0.6 * rays) + vec3(0.4, 0.7, 1.0) * (rays * 0.3 * c.a);
    fragColor = vec4(clamp(rgb, 0.0, 1.0), c.a);
}
