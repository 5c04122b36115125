// Separable bokeh blur with a picture or file kernel (bokeh_svd.glsl).
// Passes 0 and 1 filter along x and y with component _Position of the kernel texture _InputTex1:
// _WaveHeight taps along x and _WaveWidth along y, spread over _Scale x _BlurSigma x _BlurSize
// pixels of the working image (_Width x _Height). A picture kernel (_Mode 0) was drawn turned
// already; a file kernel is turned here, along axes turned by _Rotation. A component beyond the
// kernel's size is zero.
// Pass 2 adds the component _InputTex1 to the running sum _InputTex, mapped back by _Exposure for
// the last sum. Pass 3 is a plain copy that the effect does not draw.
// Pass 4 prepares the layer image in floating point: the gamma _Exposure and the highlight boost.
// Passes 5 and 6 draw the kernel picture _InputTex turned by _Rotation over the whole kernel-sized
// target (5 into an R8 target, 6 into a colour target; the CPU reads the red channel).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Rotation vector -1 0 -3.1415927 0
#property _Position int 0
#property _Exposure float 3
#property _Width int 1
#property _Height int 1
#property _BlurSize int 21
#property _WaveWidth int 21
#property _WaveHeight int 21
#property _Scale float 0.8
#property _BlurSigma float 0.5
#property _Mode int 1
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Rank int 3
#property _Quality float 0.8
#common
#include "bokeh_svd.glsl"
// The step between two of `taps` taps along `axis`, in uv of the working image.
vec2 bokehTapStep(vec2 axis, int taps) {
    float spacingPx = _Scale * _BlurSigma * float(_BlurSize) / float(max(taps, 1));
    vec2 turn = _Mode == 0 ? vec2(0.0) : _Rotation.xy;
    return orvikBokehStep(axis, spacingPx, turn, vec2(float(_Width), float(_Height)));
}
#include "bokeh_component.glsl"
#pass 0 name=Horizontal blend=off
void main() {
    if (!bokehHasComponent()) {
        fragColor = vec4(0.0);
        return;
    }
    fragColor = orvikBokehHorizontal(_InputTex, v_uv, _InputTex1, _Position, _WaveHeight,
                                     bokehTapStep(vec2(1.0, 0.0), _WaveHeight));
}
#pass 1 name=Vertical blend=off
void main() {
    if (!bokehHasComponent()) {
        fragColor = vec4(0.0);
        return;
    }
    fragColor = orvikBokehVertical(_InputTex, v_uv, _InputTex1, _Position, _WaveWidth,
                                   bokehTapStep(vec2(0.0, 1.0), _WaveWidth));
}
#pass 2 name=Sum blend=off
void main() {
    fragColor = orvikBokehSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Exposure);
}
#pass 3 name=Copy blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 4 name=Prefilter blend=off
void main() {
    fragColor = orvikBokehPrefilterArea(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Exposure,
                                        _Brightness, _Threshold, _Shadow, _ThresholdSmooth, false);
}
#pass 5 name=KernelR8 blend=off
void main() {
    fragColor = orvikBokehKernelPicture(_InputTex, v_uv, _Rotation.xy);
}
#pass 6 name=KernelColour blend=off
void main() {
    fragColor = orvikBokehKernelPicture(_InputTex, v_uv, _Rotation.xy);
}
