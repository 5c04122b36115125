// The channel remaps (cat3_colour/3_35 RGB, 3_36 HSV): each output channel takes one source
// component or a constant, chosen by an integer of their shared lists:
//   0 -> 0, 1 -> 1, 2..5 -> src[0..3] (R, G, B, A or H, S, V, A), 6 -> extra (the RGB remap's luma Y);
//   any other value -> own, the channel's own source component (as its default gives).
float orvikChannelPick(int sel, vec4 src, float extra, float own) {
    if (sel == 0) return 0.0;
    if (sel == 1) return 1.0;
    if (sel >= 2 && sel <= 5) return src[sel - 2];
    if (sel == 6) return extra;
    return own;
}

// The four selections of (out0, out1, out2, out3) over src: the defaults (2, 3, 4, 5) give src itself.
vec4 orvikChannelRemap(ivec4 sel, vec4 src, float extra) {
    return vec4(orvikChannelPick(sel.x, src, extra, src.x), orvikChannelPick(sel.y, src, extra, src.y),
                orvikChannelPick(sel.z, src, extra, src.z), orvikChannelPick(sel.w, src, extra, src.w));
}
