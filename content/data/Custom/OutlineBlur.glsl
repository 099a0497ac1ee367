// One pass of the outline's blur: four diagonal samples, _HighlightingBlurOffset texels away, summed and scaled by
// _HighlightingIntensity, so that each pass spreads the silhouette a little further and keeps it bright.
uniform float _HighlightingBlurOffset;
uniform float _HighlightingIntensity;
uniform vec2 _HighlightingTexelSize;

vec4 Shade(vec2 uv) {
    vec2 step = _HighlightingTexelSize * _HighlightingBlurOffset;
    vec4 sum = texture(uTexture, uv + vec2(step.x, step.y)) + texture(uTexture, uv + vec2(-step.x, step.y)) +
               texture(uTexture, uv + vec2(step.x, -step.y)) + texture(uTexture, uv + vec2(-step.x, -step.y));
    return clamp(sum * _HighlightingIntensity, 0.0, 1.0);
}
