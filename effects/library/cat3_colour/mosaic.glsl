// The cells and tiles of the mosaic effects. Lengths are in pixels of the picture `pic` =
// (1 / width, 1 / height, width, height); uv runs over the picture.
#include "lib/blend.glsl"

// The picture: the image size a parent hands over (z, w above 1), else the input's texel size.
vec4 orvikMosaicPicture(vec4 imageSize, vec4 inputTexel) {
    return (imageSize.z > 1.0 && imageSize.w > 1.0) ? imageSize : inputTexel;
}

// Square cells of `size` pixels (at least 1) from the picture's origin: pixel p = uv * (w, h)
// lies in cell floor(p / size). `centre` is the uv of the pixel holding the cell's centre
// (floor((cell + 0.5) size) + 0.5, kept inside the picture), `inCell` the position in the cell,
// (p - cell size) / size in [0, 1).
void orvikMosaicCell(vec2 uv, vec4 pic, float size, out vec2 centre, out vec2 inCell) {
    float s = max(size, 1.0);
    vec2 p = uv * pic.zw;
    vec2 cell = floor(p / s);
    vec2 px = min(floor((cell + 0.5) * s), pic.zw - 1.0);
    centre = (px + 0.5) * pic.xy;
    inCell = (p - cell * s) / s;
}

// One style picture s (straight, alpha as coverage) laid over b with a tile blend mode (the
// ZRBlendModeEnum numbers of lib/blend.glsl; Normal and the numbers it lacks take s):
// mix(b, B(b, s), s.a).
vec3 orvikMosaicLayer(int mode, vec3 b, vec4 s) { return mix(b, orvikBlendMode(mode, b, s.rgb), s.a); }

// Both style pictures in order, the result mixed with b by `amount` (0 keeps b).
vec3 orvikMosaicStyles(vec3 b, vec4 s1, int mode1, vec4 s2, int mode2, float amount) {
    vec3 c = orvikMosaicLayer(mode2, orvikMosaicLayer(mode1, b, s1), s2);
    return mix(b, c, clamp(amount, 0.0, 1.0));
}

// A mosaic draw at uv: the cell of uv (square cells of `size` pixels of the picture) with both style
// pictures laid over a colour of the input, each stretched over the whole cell: the colour of the
// cell's centre pixel (atCentre: the cells) or of the pixel at uv (the tiles); the alpha of that pixel.
vec4 orvikMosaicDraw(sampler2D inputTex, vec4 inputTexel, vec2 uv, vec4 imageSize, float size, bool atCentre,
                     sampler2D style1, int mode1, sampler2D style2, int mode2, float amount) {
    vec2 centre, inCell;
    orvikMosaicCell(uv, orvikMosaicPicture(imageSize, inputTexel), size, centre, inCell);
    vec4 b = texture(inputTex, atCentre ? centre : uv);
    vec3 c = orvikMosaicStyles(b.rgb, texture(style1, inCell), mode1, texture(style2, inCell), mode2, amount);
    return vec4(c, b.a);
}
