// ETEffect_3_51_1_colorWheel, pass 0: the uploaded table image (_InputTexLut, 512 x 512) redrawn
// into a target of the same size in the layout the LUT-64 effect reads.
// The upload's rows run as the wheel packs them: texture row y holds tile row floor(y / 64) and
// green level y mod 64, i.e. the image top row first in texture row 0. The LUT-64 lookup reads
// lookups as image files load, the image's top row in the texture's last row (lut64.glsl). The
// two layouts differ by a vertical flip, so this pass is the flip: target texel (x, y) takes
// texel (x, 511 - y), fetched as stored (no filtering).
#property _InputTex texture black
#property _InputTexLut texture black
#property _Shadow_Y float -0.01
#property _Shadow_R float -0.09
#property _Shadow_G float -0.06
#property _Shadow_B float -0.40
#property _Midtone_Y float 0.0
#property _Midtone_R float 0.0
#property _Midtone_G float 0.0
#property _Midtone_B float 0.0
#property _Highlight_Y float 0.96
#property _Highlight_R float 1.02
#property _Highlight_G float 0.97
#property _Highlight_B float 0.71
#property _Offset_R float 25.0
#property _Offset_G float 25.0
#property _Offset_B float 25.0
#property _Intensity float 1.0
#pass 0 blend=off
void main() {
    ivec2 size = textureSize(_InputTexLut, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(_InputTexLut, ivec2(p.x, size.y - 1 - p.y), 0);
}
