// ETEffect_1_58_0_rainDropsFloor: rain drops falling on the picture, each spreading a ring.
// Cells: p = (v_uv - 0.5) x (width / height, 1) / (_Size / 1000 x _Stretch.xy) - _Offset.xy, so a
// cell is _Size thousandths of the picture height across (stretched per axis, moved by _Offset cells).
// Drops: cell k holds one drop; the noise texel n of k (texel k mod 256 of _InputTexNoise) places it
// at k + 0.2 + 0.6 n.rg and starts its cycle at n.b: the age of its ring is
// t = fract(_Evolution + n.b), its radius t R cells (R = clamp(_Amount, 1, 4)), its height
// (1 - t)^2 (0.5 + 0.5 n.a). The rings of the cells within R of the pixel's cell are summed.
// Ring profile at distance d from the drop, e = (d - t R) / 0.15: w = sin(pi e) (1 - e^2)^2 for
// |e| < 1, else 0 (a ring never reaches a cell beyond R, so the cells searched hold every ring).
// The pixel is read moved along each ring's outward direction by its height x w x 0.15 cells, and
// lightened by 0.35 x the summed height x max(w, 0) ((1 - rgb) x that added, at most all of it).
// The result is mixed over the unchanged picture by clamp(_Intensity, 0, 1).
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Amount int 1
#property _Size float 100
#property _Offset vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Speed float 0
#property _Phase float 0
#property _Intensity float 1
#property _Evolution float 0
#pass 0 blend=off
const float kPi = 3.141592653589793;
void main() {
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 cell = max(abs(_Size) / 1000.0 * abs(_Stretch.xy), vec2(1e-5));
    vec2 p = (v_uv - 0.5) * aspect / cell - _Offset.xy;
    int reach = clamp(_Amount, 1, 4);
    float r = float(reach);
    vec2 home = floor(p);
    vec2 shift = vec2(0.0);
    float light = 0.0;
    for (int j = -4; j <= 4; ++j) {
        if (abs(j) > reach) continue;
        for (int i = -4; i <= 4; ++i) {
            if (abs(i) > reach) continue;
            vec2 k = home + vec2(float(i), float(j));
            vec4 n = texture(_InputTexNoise, (mod(k, 256.0) + 0.5) / 256.0);  // the texel's centre
            vec2 drop = k + 0.2 + 0.6 * n.rg;
            float age = fract(_Evolution + n.b);
            vec2 toPixel = p - drop;
            float d = length(toPixel);
            float e = (d - age * r) / 0.15;
            float bump = max(1.0 - e * e, 0.0);
            float w = sin(kPi * e) * bump * bump;
            float height = (1.0 - age) * (1.0 - age) * (0.5 + 0.5 * n.a);
            vec2 outward = d > 1e-5 ? toPixel / d : vec2(0.0);
            shift += outward * height * w * 0.15;
            light += height * max(w, 0.0);
        }
    }
    vec4 read = texture(_InputTex, v_uv + shift * cell / aspect);
    vec3 lit = read.rgb + (1.0 - read.rgb) * clamp(0.35 * light, 0.0, 1.0);
    fragColor = mix(texture(_InputTex, v_uv), vec4(lit, read.a), clamp(_Intensity, 0.0, 1.0));
}
