// ETEffect_3_136_0_hsvbinary: black and white split at _Level of one measure of the pixel, by
// _Mode: 1 the Rec. 601 grey, 2 the HSL lightness, 4 the RGB channels and 8 (and any other mode)
// the HSV components, each of the last two as the mean of the components weighted by
// _Channel.xyz (0 without weights). _Type 1 makes values below _Level white and the rest black;
// any other type the reverse. The layer's alpha is kept.
#property _InputTex texture black
#property _Level float 0.8
#property _Channel vector 0 0 1 0
#property _Mode int 8
#property _Type int 1
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float v;
    if (_Mode == 1) {
        v = orvikLuma601(s.rgb);
    } else if (_Mode == 2) {
        v = orvikRgbToHsl(s.rgb).z;
    } else {
        vec3 c = _Mode == 4 ? s.rgb : orvikRgbToHsv(s.rgb);
        float total = _Channel.x + _Channel.y + _Channel.z;
        v = total != 0.0 ? dot(c, _Channel.xyz) / total : 0.0;
    }
    float white = _Type == 1 ? (v < _Level ? 1.0 : 0.0) : (v < _Level ? 0.0 : 1.0);
    fragColor = vec4(vec3(white), s.a);
}
