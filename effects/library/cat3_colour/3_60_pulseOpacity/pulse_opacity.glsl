// The opacity factor of the pulse opacity 3_60_0 at wave position evolution (cycles): see the
// shader for the three waves. Result in 0..1.
float orvikPulseWave(float evolution, int mode) {
    float t = fract(evolution);
    if (mode == 1) return abs(2.0 * t - 1.0);
    if (mode == 2) return (t < 0.25 || t >= 0.75) ? 1.0 : 0.0;
    return 0.5 + 0.5 * cos(6.28318530718 * t);
}
float orvikPulseOpacity(float evolution, float intensity, int mode) {
    return 1.0 - clamp(intensity, 0.0, 1.0) * orvikPulseWave(evolution, mode);
}
