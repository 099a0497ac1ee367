// The silhouette of the outlined models, in the outline's colour: whatever they cover, however faintly.
uniform vec4 _HighlightingColor;

vec4 Shade(vec2 uv) {
    float cover = texture(uTexture, uv).a;
    return vec4(_HighlightingColor.rgb, 1.0) * cover;
}
