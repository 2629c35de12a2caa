// One step of the bloom's blur: the average of four samples of _MainTex at _Offset texels of the
// source along the four diagonals. Drawn by a blit: the quad is already in clip space.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_TexCoord;
out vec2 v_TexCoord;
void main() {
    v_TexCoord = a_TexCoord;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_TexCoord;
uniform sampler2D _MainTex;
// (1 / width, 1 / height, width, height) of _MainTex.
uniform vec4 _MainTex_TexelSize;
// Reach of this step in texels.
uniform float _Offset;
out vec4 o_Color;
void main() {
    vec2 d = _MainTex_TexelSize.xy * _Offset;
    vec4 sum = texture(_MainTex, v_TexCoord + vec2(d.x, d.y));
    sum += texture(_MainTex, v_TexCoord + vec2(-d.x, d.y));
    sum += texture(_MainTex, v_TexCoord + vec2(d.x, -d.y));
    sum += texture(_MainTex, v_TexCoord + vec2(-d.x, -d.y));
    o_Color = sum * 0.25;
}
#endif
