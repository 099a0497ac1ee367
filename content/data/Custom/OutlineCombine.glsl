// Lays the outline buffer over the picture; both are premultiplied.
uniform vec4 _HighlightingColor;
uniform sampler2D _HighlightingBuffer;

vec4 Shade(vec2 uv) {
    vec4 picture = texture(uTexture, uv);
    vec4 outline = texture(_HighlightingBuffer, uv);
    return vec4(picture.rgb * (1.0 - outline.a) + outline.rgb, max(picture.a, outline.a));
}
