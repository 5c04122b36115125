// Crop helpers: the box left by four edge fractions, the window of a shape about a centre, and
// the value of a crop mask.
#include "lib/color.glsl"

// True where uv lies in the box left after removing the fractions `left` and `right` of the
// width and `top` and `bottom` of the height (v grows upwards: the top edge is v = 1).
bool orvikInsideEdgeCrop(vec2 uv, float left, float top, float right, float bottom) {
    return uv.x >= left && uv.x <= 1.0 - right && uv.y >= bottom && uv.y <= 1.0 - top;
}

// True where uv lies in the window of size `size` (texture units) centred on `center`.
bool orvikInsideCropWindow(vec2 uv, vec2 center, vec2 size) {
    return all(lessThanEqual(abs(uv - center), 0.5 * size));
}

// The mask value of a mask texel: its alpha for type 1; otherwise its red channel when
// `redAsValue` (a single-channel matte), else its Rec. 601 luma. Clamped to [0, 1].
float orvikCropMaskValue(vec4 mask, int type, bool redAsValue) {
    float m = type == 1 ? mask.a : (redAsValue ? mask.r : orvikLuma601(mask.rgb));
    return clamp(m, 0.0, 1.0);
}

// The mask value shaped by the switches: invert 1 takes 1 - m; fade 1 then squares it, which
// thins the soft fringe of a matte while keeping its solid parts (0 and 1 stay).
float orvikCropMaskShape(float m, int invert, int fade) {
    if (invert == 1) m = 1.0 - m;
    if (fade == 1) m = m * m;
    return m;
}

// The input, straight colour kept, its coverage scaled by the mask value.
vec4 orvikCropMaskApply(vec4 color, float m) { return vec4(color.rgb, color.a * m); }
