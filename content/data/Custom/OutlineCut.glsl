// Leaves the blurred ring round the silhouette, and fills the silhouette itself at _HighlightingFillAlpha.
uniform vec4 _HighlightingColor;
uniform float _HighlightingFillAlpha;
uniform sampler2D _HighlightingSilhouette;

vec4 Shade(vec2 uv) {
    vec4 ring = texture(uTexture, uv);
    float inside = texture(_HighlightingSilhouette, uv).a;
    vec4 fill = vec4(_HighlightingColor.rgb, 1.0) * _HighlightingFillAlpha;
    return mix(ring, fill, inside);
}
