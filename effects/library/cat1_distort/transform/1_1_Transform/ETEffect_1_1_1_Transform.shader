// ETEffect_1_1_1_Transform: draws nothing itself; its 1_1_0 child draws the transformed picture.
// Integer values set on 1_1_1 land here and are not drawn. The one pass copies _InputTex, so
// the shader is a valid program for the material the effect framework gives every effect.
#property _InputTex texture black
#property _AnchorX float 0.5
#property _AnchorY float 0.5
#property _PositionX float 0
#property _PositionY float 0
#property _ScaleX float 1
#property _ScaleY float 1
#property _Rotation float 0
#property _Skew float 0
#property _SkewAxis float 0
#property _ShutterAngle float 0
#pass 0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
