// ETEffect_3_51_0_colorWheel: the wheel's own properties. Its renders go through its children
// (3_5_0 mixes the lookups, 3_33_0 applies one); pass 0 is never drawn by the effect and is a
// plain copy of the input.
#property _InputTex texture black
#property _InputTexLut texture black
#property _InputTexLut1 texture black
#property _Degree float 1.0
#property _Shadow_R float 0.0
#property _Shadow_G float 0.0
#property _Shadow_B float 0.0
#property _Shadow_Y float 0.0
#property _Midtone_R float 0.0
#property _Midtone_G float 0.0
#property _Midtone_B float 0.0
#property _Midtone_Y float 0.0
#property _Highlight_R float 1.0
#property _Highlight_G float 1.0
#property _Highlight_B float 1.0
#property _Highlight_Y float 1.0
#property _Offset_R float 25.0
#property _Offset_G float 25.0
#property _Offset_B float 25.0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
