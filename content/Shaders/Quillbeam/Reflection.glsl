// A floor that shows the planar reflection: _ReflectionTex (drawn by the reflection camera with
// the screen's aspect) sampled where the fragment lies on the screen.
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ObjectToWorld;
uniform mat4 u_MatrixVP;
void main() {
    gl_Position = u_MatrixVP * u_ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
// (target width, target height, 1 + 1 / width, 1 + 1 / height).
uniform vec4 _ScreenParams;
out vec4 o_Color;
void main() {
    o_Color = texture(_ReflectionTex, gl_FragCoord.xy / _ScreenParams.xy);
}
#endif
