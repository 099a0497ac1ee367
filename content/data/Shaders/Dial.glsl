// Hides a wedge of the sprite: _Angle degrees, clockwise from the top.
uniform float _Angle;

vec4 Shade(vec2 uv) {
    vec2 fromCenter = (uv - uRegion.xy) / uRegion.zw - 0.5;
    float angle = mod(degrees(atan(fromCenter.x, fromCenter.y)), 360.0);
    return texture(uTexture, uv) * step(_Angle, angle);
}
