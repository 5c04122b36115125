// The blend of a 3D layer into the composite, reading the composite from a copy (_BackTex).
//
// _MainTex is the projected layer image, _AlphaMaskTex its pre-mask (the part hidden by nearer
// layers of the group, red channel). The visible alpha as = image alpha * _Opacity * (1 - hidden)
// is composited with the blend function of _CurrentBlendMode, Cs' = (1 - ab) Cs + ab B(Cb, Cs)
// (straight alpha), between the nearer layers and the rest of the composite: the composite is
// read as the nearer layers (alpha `hidden`, the composite's colour) over the rest, so the layer
// is attenuated by (1 - hidden) and covers only the rest. With opaque or no nearer layers this is
// plain source-over; a translucent nearer layer drawn earlier stays in front of the layer.
// Every blend mode and track matte of the 2D blend shaders, from the same formulas (lib/blend.glsl):
// a layer that no nearer layer hides composites as it does in 2D. Dissolve keeps whole pixels by
// the hash of the output pixel, as in 2D; a track matte masks the composite below with the part
// of the layer the nearer layers leave.
#property _MainTex texture black
#property _AlphaMaskTex texture black
#property _BackTex texture black
#property _Opacity float 1.0
#property _CurrentBlendMode float 0
#property _PreRenderCount int 0
#property _LayerIndex int 0
#common
#include "blend3d_layer.glsl"
#pass 0 name=Blend blend=off
void main() { fragColor = zr3DComposite(texture(_BackTex, v_uv), v_uv, gl_FragCoord.xy); }
