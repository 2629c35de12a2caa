// The bloom's composite: the picture plus its blurred copy (_BlurTex) tinted by the stage's
// bloom colour. A bloom colour of black (never set) adds nothing.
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
uniform sampler2D _BlurTex;
// Set by the stage: the glow's colour and strength.
uniform vec4 GlobalBloomColor;
out vec4 o_Color;
void main() {
    vec4 picture = texture(_MainTex, v_TexCoord);
    vec3 glow = texture(_BlurTex, v_TexCoord).rgb * GlobalBloomColor.rgb;
    o_Color = vec4(picture.rgb + glow, picture.a);
}
#endif
