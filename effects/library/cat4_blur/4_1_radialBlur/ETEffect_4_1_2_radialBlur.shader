// Radial blur about the anchor (_AnchorX, _AnchorY) (UV). Offsets from the anchor are measured
// with x scaled by _RatioWtoH (output width / height) so that circles are round in pixels.
// Pass 0 (rotation): the mean of 32 samples on the circle through the pixel, over an arc of
// _Amount degrees (0 to 100) centred on the pixel.
// Pass 1 (zoom): the mean of 32 samples on the ray from the anchor, from the pixel towards the
// anchor over _Amount percent (0 to 100) of the distance.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#property _Amount float 0
#property _RatioWtoH float 1.0
#property _Mode int 0
#common
#include "radial_blur.glsl"
#pass 0 name=Rotation blend=off
void main() { fragColor = orvikRadialRotation(_InputTex, v_uv, vec2(_AnchorX, _AnchorY), _Amount, _RatioWtoH); }
#pass 1 name=Zoom blend=off
void main() { fragColor = orvikRadialZoom(_InputTex, v_uv, vec2(_AnchorX, _AnchorY), _Amount); }
