// Glyph pages of the distance-field atlas into the text's working texture (premultiplied).
//
// Distances are read from the 8-bit atlas (128 on the outline, the spread of _GradientScale - 1
// texels on either side) and measured in units of _GradientScale texels, the units the glyph
// padding is computed in. The face edge is dilated by _FaceDilate x _ScaleRatioA; the outline
// is a band _OutlineWidth x _ScaleRatioA wide outside the face; the underlay (shadow) is the
// glyph read again at the offset (x right, y up; _ScaleRatioC units), dilated and softened by
// its own terms, under face and outline. Every edge is _OutlineSoftness wide (at least the
// anti-aliasing softness of the draw). The face colour is the vertex colour (the corner
// colours) times the face texture, read per glyph cell with tiling (xy) and offset (zw); the
// bevel light shades the face from the height of a band inside the face edge. The vertices are
// sheared by the layer skew.
#version 320 es
#property _MainTex texture black
#property _FaceTex texture white
#property _FaceTillingOffset vector 1 1 0 0
#property _GradientScale float 10
#property _WeightNormal float 0
#property _WeightBold float 0.75
#property _ScaleRatioA float 1
#property _ScaleRatioC float 1
#property _FaceDilate float 0
#property _OutlineColor color 0 0 0 1
#property _OutlineWidth float 0
#property _OutlineSoftness float 0.12
#property _UnderlayColor color 0 0 0 0
#property _UnderlayOffsetX float 0
#property _UnderlayOffsetY float 0
#property _UnderlayDilate float 0
#property _UnderlaySoftness float 0
#property _AtlasTextureWidth float 1
#property _AtlasTextureHeight float 1
#property _Bevel float 0
#property _BevelOffset float 0
#property _BevelWidth float 0
#property _BevelClamp float 1
#property _BevelRoundness float 0
#property _LightAngle float 0
#property _SpecularPower float 1
#property _SpecularColor color 1 1 1 1
#property _Reflectivity float 0
#property _Diffuse float 0
#property _Ambient float 0
#property _Radian float 0
#property _TileScale vector 1 1 0 0
#property _Skew float 0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#common
#include "lib/skew.glsl"
#pass 0 name=Glyphs blend=premultiplied
#vertex
out vec4 zrCell;   // the quad's (u min, u max, v min, v max) in the atlas
out vec2 zrScale;  // x: 0 left, 1 right; y: the signed glyph scale (negative for bold)
void main() {
    mat4 m = orvik_ObjectToWorld();
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = orvikLayerSkew(wp.xy, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    zrCell = vec4(a_uv2, a_uv3);
    zrScale = a_uv1;
    gl_Position = _MatrixVP * wp;
}
#fragment
in vec4 zrCell;
in vec2 zrScale;

// Signed distance at uv in _GradientScale texels, positive inside; far outside off the quad.
float zrDistance(vec2 uv) {
    if (uv.x < zrCell.x || uv.x > zrCell.y || uv.y < zrCell.z || uv.y > zrCell.w) return -1.0;
    float g = max(_GradientScale, 1.0);
    return (texture(_MainTex, uv).r - 0.5) * 2.0 * (g - 1.0) / g;
}
float zrCoverage(float edge, float softness) { return clamp(edge / max(softness, 1e-4) + 0.5, 0.0, 1.0); }

float zrWeight() { return (zrScale.y < 0.0 ? _WeightBold : _WeightNormal) * 0.25 * _ScaleRatioA; }

// Height of the bevel at uv: 0 at the face edge + offset, 1 after the bevel width, rounded
// and clamped.
float zrBevelHeight(vec2 uv) {
    float e = zrDistance(uv) + zrWeight() + _FaceDilate * _ScaleRatioA - _BevelOffset;
    float h = clamp(e / max(_BevelWidth, 1e-3), 0.0, 1.0);
    h = mix(h, 1.0 - (1.0 - h) * (1.0 - h), clamp(_BevelRoundness, 0.0, 1.0));
    return min(h, max(_BevelClamp, 0.0));
}

vec3 zrLitFace(vec3 face) {
    if (_Bevel <= 0.0) return face;
    vec2 t = vec2(1.0 / max(_AtlasTextureWidth, 1.0), 1.0 / max(_AtlasTextureHeight, 1.0));
    float hx = zrBevelHeight(v_uv + vec2(t.x, 0.0)) - zrBevelHeight(v_uv - vec2(t.x, 0.0));
    float hy = zrBevelHeight(v_uv + vec2(0.0, t.y)) - zrBevelHeight(v_uv - vec2(0.0, t.y));
    vec3 n = normalize(vec3(-hx * _Bevel * _GradientScale, -hy * _Bevel * _GradientScale, 1.0));
    vec3 l = normalize(vec3(sin(_LightAngle), cos(_LightAngle), 1.0));
    float shade = clamp(dot(n, l) / l.z, 0.0, 1.0);
    vec3 lit = face * mix(1.0, shade, clamp(_Diffuse, 0.0, 1.0)) * mix(1.0, n.z, clamp(_Ambient, 0.0, 1.0));
    float spec = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), max(_SpecularPower, 1.0));
    return clamp(lit + _SpecularColor.rgb * _SpecularColor.a * spec * _Reflectivity * 0.1, 0.0, 1.0);
}

void main() {
    float weight = zrWeight();
    float soft = _OutlineSoftness;
    float face = zrDistance(v_uv) + weight + _FaceDilate * _ScaleRatioA;
    float faceCov = zrCoverage(face, soft);
    float outerCov = max(zrCoverage(face + _OutlineWidth * _ScaleRatioA, soft), faceCov);

    vec2 cellSize = max(vec2(zrCell.y - zrCell.x, zrCell.w - zrCell.z), vec2(1e-6));
    vec2 local = (v_uv - zrCell.xz) / cellSize;
    vec4 faceColor = v_color * texture(_FaceTex, local * _FaceTillingOffset.xy + _FaceTillingOffset.zw);
    faceColor.rgb = zrLitFace(faceColor.rgb);

    vec4 glyph = vec4(faceColor.rgb * faceColor.a, faceColor.a) * faceCov +
                 vec4(_OutlineColor.rgb * _OutlineColor.a, _OutlineColor.a) * (outerCov - faceCov);

    vec2 texel = vec2(1.0 / max(_AtlasTextureWidth, 1.0), 1.0 / max(_AtlasTextureHeight, 1.0));
    vec2 offset = vec2(_UnderlayOffsetX, _UnderlayOffsetY) * _ScaleRatioC * _GradientScale * texel;
    float under = zrDistance(v_uv - offset) + weight + _FaceDilate * _ScaleRatioA + _UnderlayDilate * _ScaleRatioC;
    float underCov = zrCoverage(under, soft + _UnderlaySoftness * _ScaleRatioC);
    vec4 underlay = vec4(_UnderlayColor.rgb * _UnderlayColor.a, _UnderlayColor.a) * underCov;

    fragColor = glyph + underlay * (1.0 - glyph.a);
}
