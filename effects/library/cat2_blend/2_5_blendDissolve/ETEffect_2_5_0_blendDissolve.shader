// Dissolve: a pixel of _InputTexTop is kept whole where a per-pixel hash of its integer position
// lies below its alpha times _Opacity, else the bottom shows; kept pixels are composited
// source-over (opaque where the top is kept).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#pass 0 blend=off
#include "lib/noise.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    float as = top.a * clamp(_Opacity, 0.0, 1.0);
    fragColor = orvikPixelHash(gl_FragCoord.xy) < as ? vec4(top.rgb, 1.0) : bottom;
}
