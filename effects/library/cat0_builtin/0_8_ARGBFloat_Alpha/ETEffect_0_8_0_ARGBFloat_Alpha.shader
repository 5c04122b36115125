// Float accumulation to an image: _InputTex holds the sum of _IntensityBlur images (a float target);
// the pass divides every channel by that count (at least 1) and clamps to [0, 1].
#property _InputTex texture black
#property _IntensityBlur float 1.0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = clamp(c / max(_IntensityBlur, 1.0), 0.0, 1.0);
}
