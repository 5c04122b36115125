// Golden-angle bokeh blur. Sample k of a spiral lies at _Radius x sqrt(k) pixels of the full-size
// picture from the pixel (k = 0 is the pixel itself), in the direction (1, 0) turned k times by
// the rotation _GoldenRot = (cos d, sin d, -sin d, cos d); equal steps of the area make the spiral
// fill a disc evenly. _InputTex may be the picture shrunk by _Scale (>= 2), so offsets are taken in
// its texels divided by that factor. Every sample weighs the same.
// Pass 0: the mean of _Iterations spiral samples. Pass 1: one step of a chain, the mean of the
// first 8 spiral samples. _Mode is kept on the material and not read.
#property _InputTex texture black
#property _GoldenRot vector -0.7373937 0.6754632 -0.6754632 -0.7373937
#property _Radius float 3
#property _Iterations int 32
#property _Scale int 2
#property _Mode int 0
#common
vec4 goldenSpiralMean(vec2 uv, int count) {
    vec2 texel = _InputTex_TexelSize.xy * (_Radius / float(max(_Scale, 1)));
    mat2 turn = mat2(_GoldenRot.x, _GoldenRot.y, _GoldenRot.z, _GoldenRot.w);
    vec2 dir = vec2(1.0, 0.0);
    vec4 sum = vec4(0.0);
    for (int k = 0; k < count; ++k) {
        sum += texture(_InputTex, uv + dir * (sqrt(float(k)) * texel));
        dir = turn * dir;
    }
    return sum / float(max(count, 1));
}
#pass 0 name=Spiral blend=off
void main() {
    fragColor = goldenSpiralMean(v_uv, _Iterations);
}
#pass 1 name=SpiralStep blend=off
void main() {
    fragColor = goldenSpiralMean(v_uv, 8);
}
