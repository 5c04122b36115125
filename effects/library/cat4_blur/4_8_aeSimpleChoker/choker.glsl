// Matte choke and spread of the simple chokers (cat4_blur/4_8_aeSimpleChoker/). Straight alpha: the
// colour is kept and only the alpha moves.
//
// orvikChokerReflect(a, g): from the layer's alpha a and a blurred copy g of it, the reflection of a
// through g, r = clamp(2 g - a, 0, 1). Just inside an edge the blur pulls the matte down (g < a), so
// r < a; just outside one it lifts it (g > a), so r > a; where the matte is flat g = a and r = a.
float orvikChokerReflect(float a, float g) { return clamp(2.0 * g - a, 0.0, 1.0); }

// Choke: alpha = min(a, m); the matte m can only take coverage away.
vec4 orvikChoke(vec4 layer, float m) { return vec4(layer.rgb, min(layer.a, m)); }

// Spread: alpha = max(a, m); the matte m can only add coverage.
vec4 orvikSpread(vec4 layer, float m) { return vec4(layer.rgb, max(layer.a, m)); }
