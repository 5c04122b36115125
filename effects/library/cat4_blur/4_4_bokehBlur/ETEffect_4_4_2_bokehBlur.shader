// ETEffect_4_4_2_bokehBlur: the separable bokeh blur with a kernel file (bokeh_svd.glsl).
// The component loop sets _BokehStep.xy, the step between taps in pixels of the pass's source
// (ETEffect_4_4_2_bokehBlur::TapSteps: the kernel spans _BlurSize.x by _BlurSize.y working
// pixels, turned by _Degree degrees clockwise), and the tap layout keyword. The kernel texture
// _InputTex1 has _WaveHeight horizontal and _WaveWidth vertical taps. 0: horizontal profile of
// component _Position; 1: vertical profile and weight; 2: the sum (_Exposure 0) or the last sum
// mapped back by _Exposure; 3: _InputTex mapped back by _Exposure (not drawn by this effect; here
// so the pass numbers follow on); 4: the layer prepared in the gamma space _Exposure with the
// highlight boost.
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
#property _BokehStep vector 0 0 0 0
#keywords ORVIK_BOKEH_TEXEL_TAPS ORVIK_BOKEH_LONG_PROFILE
#common
#include "bokeh_svd.glsl"
#pass 0 name=Horizontal blend=off
#vertex
void main() {
    orvikBokehProfileVertex(_InputTex1, _Position, _WaveHeight, _BokehStep.xy, _InputTex_TexelSize.zw, false);
}
#fragment
void main() { fragColor = orvikBokehProfilePass(_InputTex, v_uv, _InputTex1, _Position, false); }
#pass 1 name=Vertical blend=off
#vertex
void main() {
    orvikBokehProfileVertex(_InputTex1, _Position, _WaveWidth, _BokehStep.xy, _InputTex_TexelSize.zw, true);
}
#fragment
void main() { fragColor = orvikBokehProfilePass(_InputTex, v_uv, _InputTex1, _Position, true); }
#pass 2 name=Sum blend=off
void main() { fragColor = orvikBokehSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Exposure); }
#pass 3 name=Unmap blend=off
void main() { fragColor = orvikBokehUnmap(texture(_InputTex, v_uv), _Exposure); }
#pass 4 name=Prefilter blend=off
void main() {
    fragColor = orvikBokehPrefilterArea(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Exposure,
                                        _Brightness, _Threshold, _Shadow, _ThresholdSmooth, false);
}
