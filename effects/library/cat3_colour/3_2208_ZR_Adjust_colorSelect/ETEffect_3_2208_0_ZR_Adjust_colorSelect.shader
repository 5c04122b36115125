// ETEffect_3_2208_0_ZR_Adjust_colorSelect: selective colour. Each range vector holds the amounts
// (x cyan, y magenta, z yellow, w black), each -1..1, for the pixels of that range.
//
// With the input colour c (straight, 0..1), its largest channel mx, smallest mn and middle md
// (r + g + b - mx - mn), each range's weight is:
//   red, green, blue        mx - md where that channel is the largest (else 0),
//   cyan, magenta, yellow   md - mn where red, green or blue respectively is the smallest (else 0),
//   white                   max(0, 2 mn - 1),
//   black                   max(0, 1 - 2 mx),
//   grey                    1 - |mx - 0.5| - |mn - 0.5|
// (a tie of two channels leaves the colours it does not decide at weight 0).
// The inks are k = 1 - c (cyan from red, magenta from green, yellow from blue). The change of the
// inks is the sum over the ranges of weight * (xyz + w): each colour amount plus the black amount,
// which changes all three inks. Absolutely it is added as it is, relatively in proportion to the
// ink already there; _Relative (0..1) mixes the two:
//   k' = clamp(k + S * mix(1, k, _Relative), 0, 1),   S = sum_r weight_r * (V_r.xyz + V_r.w),
//   out.rgb = 1 - k',   out.a = the input's alpha.
// All amounts 0 leave the input as it is.
#property _InputTex texture black
#property _ColorCyan vector 0 0 0 0
#property _ColorRed vector 0 0 0 0
#property _ColorGreen vector 0 0 0 0
#property _ColorBlue vector 0 0 0 0
#property _ColorYellow vector 0 0 0 0
#property _ColorMagenta vector 0 0 0 0
#property _ColorBlack vector 0 0 0 0
#property _ColorGray vector 0 0 0 0
#property _ColorWhite vector 0 0 0 0
#property _Relative float 0
#pass 0 blend=off
vec3 selectiveInkChange(vec4 amounts, float weight) { return weight * (amounts.xyz + amounts.w); }
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec3 c = clamp(src.rgb, 0.0, 1.0);
    float mx = max(max(c.r, c.g), c.b);
    float mn = min(min(c.r, c.g), c.b);
    float md = c.r + c.g + c.b - mx - mn;
    vec3 s = selectiveInkChange(_ColorRed, c.r == mx ? mx - md : 0.0)
           + selectiveInkChange(_ColorGreen, c.g == mx ? mx - md : 0.0)
           + selectiveInkChange(_ColorBlue, c.b == mx ? mx - md : 0.0)
           + selectiveInkChange(_ColorCyan, c.r == mn ? md - mn : 0.0)
           + selectiveInkChange(_ColorMagenta, c.g == mn ? md - mn : 0.0)
           + selectiveInkChange(_ColorYellow, c.b == mn ? md - mn : 0.0)
           + selectiveInkChange(_ColorWhite, max(0.0, 2.0 * mn - 1.0))
           + selectiveInkChange(_ColorBlack, max(0.0, 1.0 - 2.0 * mx))
           + selectiveInkChange(_ColorGray, 1.0 - abs(mx - 0.5) - abs(mn - 0.5));
    vec3 ink = 1.0 - c;
    ink = clamp(ink + s * mix(vec3(1.0), ink, clamp(_Relative, 0.0, 1.0)), 0.0, 1.0);
    fragColor = vec4(1.0 - ink, src.a);
}
