// The coverage of a 3D layer written into its own channel of its mask slice: the projected layer
// image's alpha times _Opacity. Pass N writes only channel N (r, g, b, a), leaving the masks of
// the other three layers of the slice untouched. The quad may cover any part of the slice.
//
// Passes 0 to 3 read the projected image from _MainTex at the fragment's place (gl_FragCoord /
// target size). Passes 4 to 7 (channels r, g, b, a) project the image themselves: _MainTex is
// the layer's own image and _ViewToQuad maps a point of the view (normalised device x, y, 1) to
// homogeneous coordinates of the unit quad (x, y, 1/w). The value is the one passes 0 to 3 read
// from the frame-sized projection at _FrameSize (the bilinear sample of its four frame pixels
// around the mask texel, each pixel holding the image, stored at 8 bits, where its centre lies on
// the quad in front of the camera and transparent black elsewhere) wherever the image's alpha is
// the same under those four pixels; coverage3d.glsl reads the alpha once per texel.
#property _MainTex texture black
#property _Opacity float 1.0
#property _CurAlphaMaskGroupInsideIndex int 0
#property _ViewToQuad matrix
#property _FrameSize vector 1 1 0 0
#common
#include "coverage3d.glsl"
#ifdef ORVIK_FRAGMENT
float zrCoverage() { return zrCoverageOf(texture(_MainTex, gl_FragCoord.xy / _ScreenParams.xy).a); }
#endif
#pass 0 name=R blend=off colormask=r
void main() { fragColor = vec4(zrCoverage(), 0.0, 0.0, 0.0); }
#pass 1 name=G blend=off colormask=g
void main() { fragColor = vec4(0.0, zrCoverage(), 0.0, 0.0); }
#pass 2 name=B blend=off colormask=b
void main() { fragColor = vec4(0.0, 0.0, zrCoverage(), 0.0); }
#pass 3 name=A blend=off colormask=a
void main() { fragColor = vec4(0.0, 0.0, 0.0, zrCoverage()); }
#pass 4 name=ProjectedR blend=off colormask=r
void main() { fragColor = vec4(zrProjectedCoverage(), 0.0, 0.0, 0.0); }
#pass 5 name=ProjectedG blend=off colormask=g
void main() { fragColor = vec4(0.0, zrProjectedCoverage(), 0.0, 0.0); }
#pass 6 name=ProjectedB blend=off colormask=b
void main() { fragColor = vec4(0.0, 0.0, zrProjectedCoverage(), 0.0); }
#pass 7 name=ProjectedA blend=off colormask=a
void main() { fragColor = vec4(0.0, 0.0, 0.0, zrProjectedCoverage()); }
