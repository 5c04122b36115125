// ETEffect_4_4_2_bokehBlur: the separable bokeh blur with a kernel file (lib/bokeh_svd.glsl).
// The kernel spans _BlurSize.x by _BlurSize.y pixels of the working image (_Width x _Height),
// turned by _Degree degrees (clockwise); the kernel texture _InputTex1 has _WaveHeight horizontal
// and _WaveWidth vertical taps. 0: horizontal profile of component _Position; 1: vertical profile
// and weight; 2: the sum (_Exposure 0) or the last sum mapped back by _Exposure; 3: _InputTex
// mapped back by _Exposure (not drawn by this effect; here so the pass numbers follow on);
// 4: the layer prepared in the gamma space _Exposure with the highlight boost.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Exposure float 1
#property _Position int 0
#property _WaveWidth int 21
#property _WaveHeight int 21
#property _Width int 1
#property _Height int 1
#property _BlurSize vector 0 0 0 0
#property _Degree float 0
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Rank int 3
#common
#include "lib/bokeh_svd.glsl"
vec2 tapStep(vec2 axis, float extent, int taps) {
    float t = -radians(_Degree);
    return orvikBokehStep(axis, extent / float(max(taps, 1)), vec2(cos(t), sin(t)), vec2(float(_Width), float(_Height)));
}
#pass 0 name=Horizontal blend=off
void main() {
    fragColor = orvikBokehHorizontal(_InputTex, v_uv, _InputTex1, _Position, _WaveHeight,
                                     tapStep(vec2(1.0, 0.0), _BlurSize.x, _WaveHeight));
}
#pass 1 name=Vertical blend=off
void main() {
    fragColor = orvikBokehVertical(_InputTex, v_uv, _InputTex1, _Position, _WaveWidth,
                                   tapStep(vec2(0.0, 1.0), _BlurSize.y, _WaveWidth));
}
#pass 2 name=Sum blend=off
void main() { fragColor = orvikBokehSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Exposure); }
#pass 3 name=Unmap blend=off
void main() { fragColor = orvikBokehUnmap(texture(_InputTex, v_uv), _Exposure); }
#pass 4 name=Prefilter blend=off
void main() {
    fragColor = orvikBokehPrefilter(texture(_InputTex, v_uv), _Exposure, _Brightness, _Threshold, _Shadow,
                                    _ThresholdSmooth);
}
