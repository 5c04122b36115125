// ETEffect_4_4_1_bokehBlur: the separable bokeh blur with a kernel file (lib/bokeh_svd.glsl).
// Tap spacing: _BlurSigma x _BlurSize / taps pixels of the working image (_Width x _Height),
// stretched by _Scale.xy along the kernel's axes and turned by _Rotation.xy (cos, sin; a zero pair
// turns nothing). The kernel texture _InputTex1 has _WaveHeight horizontal and _WaveWidth
// vertical taps. 0: horizontal profile of component _Position; 1: vertical profile and weight;
// 2: the sum (_Exposure 0) or the last sum mapped back by _Exposure; 3: _InputTex mapped back by
// _Exposure; 4: the layer prepared in the gamma space _Exposure with the highlight boost.
// (pass 3 is drawn by 4_4_4 only; it is here so the pass numbers follow on.)
#property _InputTex texture black
#property _InputTex1 texture black
#property _Exposure float 1
#property _Position int 0
#property _WaveWidth int 21
#property _WaveHeight int 21
#property _Width int 1
#property _Height int 1
#property _BlurSize int 21
#property _BlurSigma float 0.5
#property _Scale vector 1 1 1 1
#property _Rotation vector 0 0 0 0
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Rank int 3
#property _Quality float 0.8
#common
#include "lib/bokeh_svd.glsl"
vec2 tapStep(vec2 axis, float stretch, int taps) {
    float spacing = _BlurSigma * float(_BlurSize) / float(max(taps, 1)) * stretch;
    return orvikBokehStep(axis, spacing, _Rotation.xy, vec2(float(_Width), float(_Height)));
}
#pass 0 name=Horizontal blend=off
void main() {
    fragColor = orvikBokehHorizontal(_InputTex, v_uv, _InputTex1, _Position, _WaveHeight,
                                     tapStep(vec2(1.0, 0.0), _Scale.x, _WaveHeight));
}
#pass 1 name=Vertical blend=off
void main() {
    fragColor = orvikBokehVertical(_InputTex, v_uv, _InputTex1, _Position, _WaveWidth,
                                   tapStep(vec2(0.0, 1.0), _Scale.y, _WaveWidth));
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
