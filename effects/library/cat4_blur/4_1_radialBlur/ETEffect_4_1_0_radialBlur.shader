// Radial blur about the anchor _Center.xy (UV). Offsets from the anchor are measured with x scaled
// by _RatioWtoH (output width / height) so that circles are round in pixels.
// Pass 0 (rotation): the mean of 32 samples on the circle through the pixel, over an arc of
// _Amount degrees (at most 360) centred on the pixel.
// Pass 1 (zoom): the mean of 32 samples on the ray from the anchor, from the pixel towards the
// anchor over _Amount percent (at most 100) of the distance.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Amount int 0
#property _RatioWtoH float 1.0
#property _Mode int 0
#common
#include "radial_blur.glsl"
#pass 0 name=Rotation blend=off
void main() { fragColor = orvikRadialRotation(_InputTex, v_uv, _Center.xy, float(_Amount), _RatioWtoH); }
#pass 1 name=Zoom blend=off
void main() { fragColor = orvikRadialZoom(_InputTex, v_uv, _Center.xy, float(_Amount)); }
