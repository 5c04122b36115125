// Alpha overlay: _InputTexTop with its alpha scaled by _Opacity, composited source-over onto
// _InputTexBottom with its alpha scaled by _OpacityBottom (straight alpha in and out).
#property _InputTexTop texture black
#property _InputTexBottom texture black
#property _Opacity float 1.0
#property _OpacityBottom float 1.0
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    vec4 bottom = texture(_InputTexBottom, v_uv);
    fragColor = orvikSourceOver(top.rgb, top.a * clamp(_Opacity, 0.0, 1.0), bottom.rgb,
                                bottom.a * clamp(_OpacityBottom, 0.0, 1.0));
}
