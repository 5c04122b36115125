// ETEffect_5_96_0_rockySurfaces: the layer lit as a raised rock surface.
// Pass 0. The rock picture _InputTexA is laid over the target: about the centre, turned by
// _Rotation.z degrees, tilted by the view angles _Rotation.x (about the horizontal axis) and
// _Rotation.y (about the vertical axis) as a plane seen in perspective, scaled by
// 1 / max(0.05, 1 + _Position.z) and moved by _Position.xy, then tiled. Its brightness (Rec. 601
// luma) is the height h; the surface normal is n = normalize(-k dh/du, -k dh/dv, 1), k = _Depth / 64,
// the slopes per unit of the picture's coordinates from central differences one texel apart. With L = normalize(_Angle.xyz) and
// H = normalize(L + (0, 0, 1)): shade = mix(1, max(dot(n, L), 0) / L.z, _Shadow) (1 on a flat
// part), gloss = max(dot(n, H), 0)^16 - H.z^16 (0 on a flat part, above 0 on slopes turned to the
// light); the result is layer.rgb x shade + _Color.rgb x max(gloss, 0) x _Strength x 0.25,
// clamped, with the layer's alpha (its colour kept premultiplied by it).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTex3 texture black
#property _InputTex4 texture black
#property _InputTexA texture black
#property _Type int 1
#property _Depth float 1.5
#property _Position vector 0 0.2 -0.5 0
#property _Angle1 float 0
#property _AngleA vector 0 0 0 0
#property _Rotation vector 0 0 0 0
#property _Color color 1 0.6 0 1
#property _Strength float 1
#property _Shadow float 0.5
#property _Angle vector 0 0.5 2 0
#pass 0 blend=off
float rockHeight(vec2 uv) { return dot(texture(_InputTexA, fract(uv)).rgb, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    vec2 p = (v_uv - 0.5) * vec2(aspect, 1.0);
    float rz = radians(_Rotation.z);
    p = mat2(cos(rz), sin(rz), -sin(rz), cos(rz)) * p;
    vec2 tilt = sin(radians(_Rotation.xy));
    p /= max(0.05, 1.0 + tilt.x * p.y + tilt.y * p.x);
    vec2 uv = p / max(0.05, 1.0 + _Position.z) + _Position.xy + 0.5;
    vec2 t = _InputTexA_TexelSize.xy;
    float dx = (rockHeight(uv + vec2(t.x, 0.0)) - rockHeight(uv - vec2(t.x, 0.0))) * 0.5 * _InputTexA_TexelSize.z;
    float dy = (rockHeight(uv + vec2(0.0, t.y)) - rockHeight(uv - vec2(0.0, t.y))) * 0.5 * _InputTexA_TexelSize.w;
    vec3 n = normalize(vec3(-_Depth * dx / 64.0, -_Depth * dy / 64.0, 1.0));
    vec3 l = normalize(_Angle.xyz + vec3(0.0, 0.0, 1e-6));
    vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));
    float shade = mix(1.0, max(dot(n, l), 0.0) / max(l.z, 1e-3), _Shadow);
    float gloss = max(pow(max(dot(n, h), 0.0), 16.0) - pow(h.z, 16.0), 0.0);
    vec3 rgb = layer.rgb * shade + _Color.rgb * gloss * _Strength * 0.25 * layer.a;
    fragColor = vec4(clamp(rgb, 0.0, 1.0), layer.a);
}
