// The coverage of a 3D layer written into its own channel of its mask slice: the projected layer
// image's alpha times _Opacity. Pass N writes only channel N (r, g, b, a), leaving the masks of
// the other three layers of the slice untouched. The quad may cover any part of the slice: the
// layer image is read at the fragment's place (gl_FragCoord / target size).
#property _MainTex texture black
#property _Opacity float 1.0
#property _CurAlphaMaskGroupInsideIndex int 0
#common
#ifdef ORVIK_FRAGMENT
float zrCoverage() { return clamp(texture(_MainTex, gl_FragCoord.xy / _ScreenParams.xy).a * clamp(_Opacity, 0.0, 1.0), 0.0, 1.0); }
#endif
#pass 0 name=R blend=off colormask=r
void main() { fragColor = vec4(zrCoverage(), 0.0, 0.0, 0.0); }
#pass 1 name=G blend=off colormask=g
void main() { fragColor = vec4(0.0, zrCoverage(), 0.0, 0.0); }
#pass 2 name=B blend=off colormask=b
void main() { fragColor = vec4(0.0, 0.0, zrCoverage(), 0.0); }
#pass 3 name=A blend=off colormask=a
void main() { fragColor = vec4(0.0, 0.0, 0.0, zrCoverage()); }
