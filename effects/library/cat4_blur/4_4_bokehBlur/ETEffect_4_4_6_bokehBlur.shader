// Separable bokeh blur with a picture kernel (bokeh_svd.glsl).
// Passes 0 and 1 draw the kernel picture _InputTex turned by _Rotation over the whole kernel-sized
// target (0 into an R8 target, 1 into a colour target; the CPU reads the red channel).
// Pass 2 prepares the layer image in floating point: the gamma _Exposure and the highlight boost.
// Passes 3 and 4 filter along x and y with component _Position of the kernel texture _InputTex1;
// the kernel spans _BlurSize.zw in uv over _BlurSize.xy taps, one working texel apart.
// Pass 5 adds the component _InputTex1 to the running sum _InputTex, mapped back by _Exposure
// for the last sum. A component beyond the kernel's size is zero.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Rotation vector 1 1 1 1
#property _Position int 0
#property _Exposure float 3.5
#property _BlurSize vector 1 1 0 0
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Rank int 8
#common
#include "bokeh_svd.glsl"
#include "bokeh_component.glsl"
#pass 0 name=KernelR8 blend=off
void main() {
    fragColor = orvikBokehKernelPicture(_InputTex, v_uv, _Rotation.xy);
}
#pass 1 name=KernelColour blend=off
void main() {
    fragColor = orvikBokehKernelPicture(_InputTex, v_uv, _Rotation.xy);
}
#pass 2 name=Prefilter blend=off
void main() {
    fragColor = orvikBokehPrefilterArea(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Exposure,
                                        _Brightness, _Threshold, _Shadow, _ThresholdSmooth, false);
}
#pass 3 name=Horizontal blend=off
void main() {
    if (!bokehHasComponent()) {
        fragColor = vec4(0.0);
        return;
    }
    int taps = int(_BlurSize.x + 0.5);
    vec2 stepUv = vec2(_BlurSize.z / max(_BlurSize.x, 1.0), 0.0);
    fragColor = orvikBokehHorizontal(_InputTex, v_uv, _InputTex1, _Position, taps, stepUv);
}
#pass 4 name=Vertical blend=off
void main() {
    if (!bokehHasComponent()) {
        fragColor = vec4(0.0);
        return;
    }
    int taps = int(_BlurSize.y + 0.5);
    vec2 stepUv = vec2(0.0, _BlurSize.w / max(_BlurSize.y, 1.0));
    fragColor = orvikBokehVertical(_InputTex, v_uv, _InputTex1, _Position, taps, stepUv);
}
#pass 5 name=Sum blend=off
void main() {
    fragColor = orvikBokehSum(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Exposure);
}
