// The distance-field glyph of the text programs ("TextShaders/Text_Standard" and its motion-blur
// variants): the vertex stage of a glyph quad and the premultiplied colour of a glyph fragment.
// Expects the including file to declare the glyph properties of "TextShaders/Text_Standard"
// (_MainTex atlas, face, outline, underlay, bevel-light and skew properties).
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
#include "lib/skew.glsl"
#ifdef ORVIK_VERTEX
out vec4 orvikTextCell;   // the quad's (u min, u max, v min, v max) in the atlas
out vec2 orvikTextScale;  // x: 0 left, 1 right; y: the signed glyph scale (negative for bold)
// The glyph quad's vertex placed by the object-to-world matrix m, then sheared.
void orvikTextGlyphVertex(mat4 m) {
    vec4 wp = m * vec4(a_position, 1.0);
    wp.xy = orvikLayerSkew(wp.xy, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color;
    v_normal = mat3(m) * a_normal;
    orvikTextCell = vec4(a_uv2, a_uv3);
    orvikTextScale = a_uv1;
    gl_Position = _MatrixVP * wp;
}
#endif
#ifdef ORVIK_FRAGMENT
in vec4 orvikTextCell;
in vec2 orvikTextScale;

// Signed distance at uv in _GradientScale texels, positive inside; far outside off the quad.
float orvikTextDistance(vec2 uv) {
    if (uv.x < orvikTextCell.x || uv.x > orvikTextCell.y || uv.y < orvikTextCell.z || uv.y > orvikTextCell.w) return -1.0;
    float g = max(_GradientScale, 1.0);
    return (texture(_MainTex, uv).r - 0.5) * 2.0 * (g - 1.0) / g;
}
float orvikTextCoverage(float edge, float softness) { return clamp(edge / max(softness, 1e-4) + 0.5, 0.0, 1.0); }

float orvikTextWeight() { return (orvikTextScale.y < 0.0 ? _WeightBold : _WeightNormal) * 0.25 * _ScaleRatioA; }

// Height of the bevel at uv: 0 at the face edge + offset, 1 after the bevel width, rounded
// and clamped.
float orvikTextBevelHeight(vec2 uv) {
    float e = orvikTextDistance(uv) + orvikTextWeight() + _FaceDilate * _ScaleRatioA - _BevelOffset;
    float h = clamp(e / max(_BevelWidth, 1e-3), 0.0, 1.0);
    h = mix(h, 1.0 - (1.0 - h) * (1.0 - h), clamp(_BevelRoundness, 0.0, 1.0));
    return min(h, max(_BevelClamp, 0.0));
}

vec3 orvikTextLitFace(vec3 face) {
    if (_Bevel <= 0.0) return face;
    vec2 t = vec2(1.0 / max(_AtlasTextureWidth, 1.0), 1.0 / max(_AtlasTextureHeight, 1.0));
    float hx = orvikTextBevelHeight(v_uv + vec2(t.x, 0.0)) - orvikTextBevelHeight(v_uv - vec2(t.x, 0.0));
    float hy = orvikTextBevelHeight(v_uv + vec2(0.0, t.y)) - orvikTextBevelHeight(v_uv - vec2(0.0, t.y));
    vec3 n = normalize(vec3(-hx * _Bevel * _GradientScale, -hy * _Bevel * _GradientScale, 1.0));
    vec3 l = normalize(vec3(sin(_LightAngle), cos(_LightAngle), 1.0));
    float shade = clamp(dot(n, l) / l.z, 0.0, 1.0);
    vec3 lit = face * mix(1.0, shade, clamp(_Diffuse, 0.0, 1.0)) * mix(1.0, n.z, clamp(_Ambient, 0.0, 1.0));
    float spec = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), max(_SpecularPower, 1.0));
    return clamp(lit + _SpecularColor.rgb * _SpecularColor.a * spec * _Reflectivity * 0.1, 0.0, 1.0);
}

// The glyph fragment, premultiplied.
vec4 orvikTextGlyphColor() {
    float weight = orvikTextWeight();
    float soft = _OutlineSoftness;
    float face = orvikTextDistance(v_uv) + weight + _FaceDilate * _ScaleRatioA;
    float faceCov = orvikTextCoverage(face, soft);
    float outerCov = max(orvikTextCoverage(face + _OutlineWidth * _ScaleRatioA, soft), faceCov);

    vec2 cellSize = max(vec2(orvikTextCell.y - orvikTextCell.x, orvikTextCell.w - orvikTextCell.z), vec2(1e-6));
    vec2 local = (v_uv - orvikTextCell.xz) / cellSize;
    vec4 faceColor = v_color * texture(_FaceTex, local * _FaceTillingOffset.xy + _FaceTillingOffset.zw);
    faceColor.rgb = orvikTextLitFace(faceColor.rgb);

    vec4 glyph = vec4(faceColor.rgb * faceColor.a, faceColor.a) * faceCov +
                 vec4(_OutlineColor.rgb * _OutlineColor.a, _OutlineColor.a) * (outerCov - faceCov);

    vec2 texel = vec2(1.0 / max(_AtlasTextureWidth, 1.0), 1.0 / max(_AtlasTextureHeight, 1.0));
    vec2 offset = vec2(_UnderlayOffsetX, _UnderlayOffsetY) * _ScaleRatioC * _GradientScale * texel;
    float under = orvikTextDistance(v_uv - offset) + weight + _FaceDilate * _ScaleRatioA + _UnderlayDilate * _ScaleRatioC;
    float underCov = orvikTextCoverage(under, soft + _UnderlaySoftness * _ScaleRatioC);
    vec4 underlay = vec4(_UnderlayColor.rgb * _UnderlayColor.a, _UnderlayColor.a) * underCov;

    return glyph + underlay * (1.0 - glyph.a);
}
#endif
