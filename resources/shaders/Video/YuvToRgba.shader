// A decoded video picture, 8-bit Y'CbCr 4:2:0 in three planes, converted to RGBA into a texture of
// the picture's size (NativeTextureYuvWriter): the GPU form of the decoder's CPU conversion.
//
// The planes are R8 textures with rows top-down, as the decoder holds them; the target's rows
// are bottom-up (row 0 is the bottom of the picture), so target row r reads picture row
// height - 1 - r. Each chroma sample covers 2x2 pixels (no interpolation between samples).
//
// The arithmetic is integer fixed point, the same per-pixel formula as the CPU conversion of these
// pictures, so both give the same bytes:
//   Y' = Y * 8 - yOffset,  Cb' = Cb * 8 - 1024,  Cr' = Cr * 8 - 1024
//   y  = (Y' * yScale) >> 16                         (">>" rounds toward minus infinity)
//   R  = y + ((Cr' * crToR) >> 16)
//   G  = y + ((Cb' * cbToG) >> 16) + ((Cr' * crToG) >> 16)
//   B  = y + ((Cb' * cbToB) >> 16)
// each clamped to 0..255; alpha is 255. The constants carry the colour matrix and the range
// (video::IntegerYuvToRgbOf derives them from the CPU conversion's own colour details).
#property _YTex texture black
#property _CbTex texture black
#property _CrTex texture black
#property _YuvLuma vector 0 0 0 0
#property _YuvChroma vector 0 0 0 0
#pass 0 blend=off
// _YuvLuma = (yScale, yOffset, 0, 0), _YuvChroma = (crToR, cbToG, crToG, cbToB): integers,
// exact in a float.
int planeByte(sampler2D plane, ivec2 p) { return int(texelFetch(plane, p, 0).r * 255.0 + 0.5); }

void main() {
    const int kChromaOffset = 1024;  // 128 * 8
    ivec2 target = ivec2(gl_FragCoord.xy);
    ivec2 picture = ivec2(target.x, int(_YTex_TexelSize.w) - 1 - target.y);
    ivec2 chroma = picture >> 1;
    int luma = planeByte(_YTex, picture) * 8 - int(_YuvLuma.y);
    int cb = planeByte(_CbTex, chroma) * 8 - kChromaOffset;
    int cr = planeByte(_CrTex, chroma) * 8 - kChromaOffset;
    ivec4 k = ivec4(_YuvChroma);
    int y = (luma * int(_YuvLuma.x)) >> 16;
    ivec3 rgb = ivec3(y + ((cr * k.x) >> 16), y + ((cb * k.y) >> 16) + ((cr * k.z) >> 16), y + ((cb * k.w) >> 16));
    fragColor = vec4(vec3(clamp(rgb, 0, 255)) / 255.0, 1.0);
}
