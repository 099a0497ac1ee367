// Shifts the hue, saturation, value and alpha of the colours whose hue lies within a range.
uniform vec4 _HSVAAdjust;
uniform float _HSVRangeMin;
uniform float _HSVRangeMax;

vec3 ToHsv(vec3 c) {
    float top = max(c.r, max(c.g, c.b));
    float span = top - min(c.r, min(c.g, c.b));
    if (span < 0.0001) return vec3(0.0, 0.0, top);
    float sixths = top == c.r ? (c.g - c.b) / span : top == c.g ? 2.0 + (c.b - c.r) / span : 4.0 + (c.r - c.g) / span;
    return vec3(fract(sixths / 6.0), span / top, top);
}

vec3 ToRgb(vec3 hsv) {
    vec3 pure = clamp(abs(mod(hsv.x * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return hsv.z * mix(vec3(1.0), pure, hsv.y);
}

vec4 Shade(vec2 uv) {
    vec4 texel = texture(uTexture, uv);
    if (texel.a <= 0.0) return texel;
    vec3 hsv = ToHsv(texel.rgb / texel.a);
    if (hsv.x < _HSVRangeMin || hsv.x > _HSVRangeMax) return texel;
    hsv = vec3(fract(hsv.x + _HSVAAdjust.x), clamp(hsv.yz + _HSVAAdjust.yz, 0.0, 1.0));
    return vec4(ToRgb(hsv), 1.0) * clamp(texel.a * (1.0 + _HSVAAdjust.w), 0.0, 1.0);
}
