// The shards laser.
// Pass 0 is drawn through the quad mesh (the mesh camera's matrices) into a float target: the
// picture _InputTex at the quad's texture coordinates, lit as a relief whose height is the
// cell pattern _InputTex1 (_Depth deepens it). The light comes from _Direction turned by the
// Euler angles _Rotation1 (degrees); _Intensity is how much the diffuse term shades the
// picture, _Strength the highlight, _Smooth the roughness (wider, dimmer highlights). The
// highlight is coloured by a hue read from the gradient noise _InputTexG at the ambient sample
// (the quad's coordinates turned by _Rotation3 degrees, scaled by _Scale3.xy, moved by
// _Position3.xy), warped by the noise _InputTexNoise (_Warp, its scale _TileSize), spread by the
// relief (_Size), shifted by _Offset and turned by _Angle degrees on the colour wheel. The
// result may exceed 1.
// Pass 1 shows the lit relief alone (grey, with the coloured highlight), for inspecting the
// lighting.
// Pass 2 is the full-screen finish of the float result _InputTex: values up to 0.8 pass
// unchanged, brighter ones roll off smoothly toward 1; alpha is clamped to 0..1.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexNoise texture black
#property _InputTexG texture black
#property _Mode int 0
#property _Position vector 0 0 0 0
#property _Rotation vector 0 0 0 0
#property _Scale float 1
#property _Stretch vector 1 1 1 1
#property _Rotation1 vector 0 -30 0 0
#property _Intensity float 0.3
#property _Strength float 1
#property _Smooth float 0.3
#property _Depth float 0.2
#property _Scale2 float 0.03
#property _Stretch2 vector 1 1 1 1
#property _Diffusion float 3
#property _Offset float 0
#property _Warp float 0
#property _Angle float 45
#property _Size float 2
#property _TileSize float 2
#property _Type int 1
#property _BlurSize float 15
#property _Direction vector 0 0 1 0
#property _Color color 1 1 1 1
#property _Position3 vector 0 0 0 0
#property _Scale3 vector 1 1 1 1
#property _Rotation3 float 0
#property _VRRotateCenter vector 0.5 0.5 0 0
#property _VRRotateRevert vector 1 0 0 0
#property _VRRotateApply vector 1 0 0 0
#property _VREffectZone vector 0 0 1 1
#property _VRVectorLayer int 0
#common
#include "lib/color.glsl"
// d turned by the Euler angles e (degrees): about z first, then x, then y.
vec3 shardsEuler(vec3 d, vec3 e) {
    vec3 r = radians(e);
    float cx = cos(r.x), sx = sin(r.x), cy = cos(r.y), sy = sin(r.y), cz = cos(r.z), sz = sin(r.z);
    d = vec3(cz * d.x - sz * d.y, sz * d.x + cz * d.y, d.z);
    d = vec3(d.x, cx * d.y - sx * d.z, sx * d.y + cx * d.z);
    return vec3(cy * d.x + sy * d.z, d.y, -sy * d.x + cy * d.z);
}
float shardsHeight(vec2 uv) { return orvikLuma601(texture(_InputTex1, uv).rgb); }
struct ShardsLight {
    float height, diffuse, highlight;
    vec3 tint;
};
ShardsLight shardsLight(vec2 uv) {
    ShardsLight o;
    vec2 t = _InputTex1_TexelSize.xy;
    o.height = shardsHeight(uv);
    float dx = shardsHeight(uv + vec2(t.x, 0.0)) - shardsHeight(uv - vec2(t.x, 0.0));
    float dy = shardsHeight(uv + vec2(0.0, t.y)) - shardsHeight(uv - vec2(0.0, t.y));
    vec3 n = normalize(vec3(-dx * _Depth * 10.0, -dy * _Depth * 10.0, 1.0));
    vec3 base = length(_Direction.xyz) > 0.0 ? normalize(_Direction.xyz) : vec3(0.0, 0.0, 1.0);
    vec3 l = normalize(shardsEuler(base, _Rotation1.xyz));
    o.diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));
    float rough = clamp(_Smooth, 0.01, 1.0);
    float shininess = mix(96.0, 4.0, rough);
    o.highlight = pow(max(dot(n, h), 0.0), shininess) * _Strength * (1.2 - 0.7 * rough);
    float a = radians(_Rotation3);
    vec2 p = (uv - 0.5) * _Scale3.xy;
    p = vec2(cos(a) * p.x - sin(a) * p.y, sin(a) * p.x + cos(a) * p.y) + 0.5 + _Position3.xy;
    p += (texture(_InputTexNoise, p / max(_TileSize, 0.01)).rg - 0.5) * (_Warp * 0.1);
    float hue = fract(texture(_InputTexG, p).r + o.height * _Size * 0.25 + _Offset * 0.1 + _Angle / 360.0);
    o.tint = orvikHsvToRgb(vec3(hue, 0.65, 1.0)) * _Color.rgb;
    return o;
}
#pass 0 name=Shards blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    ShardsLight s = shardsLight(v_uv);
    float shade = 1.0 - clamp(_Intensity, 0.0, 1.0) * (1.0 - s.diffuse);
    vec3 rgb = c.rgb * shade + s.tint * (s.highlight * 1.5 * c.a);
    fragColor = vec4(rgb, c.a);
}
#pass 1 name=Relief blend=off
void main() {
    ShardsLight s = shardsLight(v_uv);
    fragColor = vec4(vec3(0.5 * s.diffuse) + s.tint * s.highlight, 1.0);
}
#pass 2 name=Finish blend=off
void main() {
    vec4 b = texture(_InputTex, v_uv);
    vec3 over = max(b.rgb - 0.8, 0.0);
    vec3 rgb = min(b.rgb, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
    fragColor = vec4(max(rgb, 0.0), clamp(b.a, 0.0, 1.0));
}
