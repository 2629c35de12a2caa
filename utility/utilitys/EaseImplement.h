#pragma once

namespace QuillbeamGames {

// The easing equations. Every function takes the elapsed time t, the start value b, the total
// change c and the duration d, and returns the value at t of a motion from b to b + c over d.
// Arithmetic is single precision; powers of 2, sine, cosine and arc sine are evaluated in double
// on float arguments and rounded back, so results are the same on every platform.
// Nothing is validated: d = 0 gives the IEEE quotients (infinity or NaN).
class EaseImplement {
  public:
    static constexpr float _2PI = 6.2831855f;
    // Half of pi (a leading underscore before a capital is reserved in C++, hence the spelling).
    static constexpr float HALF_PI_ = 1.5707964f;
    // Default overshoot of the back equations.
    static constexpr float kBackOvershoot = 1.70158f;

    static float LinearEaseNone(float t, float b, float c, float d);
    static float LinearEaseIn(float t, float b, float c, float d);
    static float LinearEaseOut(float t, float b, float c, float d);
    static float LinearEaseInOut(float t, float b, float c, float d);

    static float QuadEaseIn(float t, float b, float c, float d);
    static float QuadEaseOut(float t, float b, float c, float d);
    static float QuadEaseInOut(float t, float b, float c, float d);

    static float BounceEaseIn(float t, float b, float c, float d);
    static float BounceEaseOut(float t, float b, float c, float d);
    static float BounceEaseInOut(float t, float b, float c, float d);

    static float CircleEaseIn(float t, float b, float c, float d);
    static float CircleEaseOut(float t, float b, float c, float d);
    static float CircleEaseInOut(float t, float b, float c, float d);

    static float CubicEaseIn(float t, float b, float c, float d);
    static float CubicEaseOut(float t, float b, float c, float d);
    static float CubicEaseInOut(float t, float b, float c, float d);

    // a: amplitude, p: period; 0 picks the defaults (a = c, p = 0.3 d, or 0.45 d for InOut).
    static float ElasticEaseInFull(float t, float b, float c, float d, float a, float p);
    static float ElasticEaseOutFull(float t, float b, float c, float d, float a = 0.0f,
                                    float p = 0.0f);
    static float ElasticEaseInOutFull(float t, float b, float c, float d, float a = 0.0f,
                                      float p = 0.0f);
    static float ElasticEaseIn(float t, float b, float c, float d);
    static float ElasticEaseOut(float t, float b, float c, float d);
    static float ElasticEaseInOut(float t, float b, float c, float d);

    // ExpoEaseIn ends at b + 0.999 c, not b + c.
    static float ExpoEaseIn(float t, float b, float c, float d);
    static float ExpoEaseOut(float t, float b, float c, float d);
    static float ExpoEaseInOut(float t, float b, float c, float d);

    // s: overshoot.
    static float BackEaseInFull(float t, float b, float c, float d, float s = kBackOvershoot);
    static float BackEaseOutFull(float t, float b, float c, float d, float s = kBackOvershoot);
    static float BackEaseInOutFull(float t, float b, float c, float d, float s = kBackOvershoot);
    static float BackEaseIn(float t, float b, float c, float d);
    static float BackEaseOut(float t, float b, float c, float d);
    static float BackEaseInOut(float t, float b, float c, float d);

    static float QuartEaseIn(float t, float b, float c, float d);
    static float QuartEaseOut(float t, float b, float c, float d);
    static float QuartEaseInOut(float t, float b, float c, float d);

    static float QuintEaseIn(float t, float b, float c, float d);
    static float QuintEaseOut(float t, float b, float c, float d);
    static float QuintEaseInOut(float t, float b, float c, float d);

    static float SineEaseIn(float t, float b, float c, float d);
    static float SineEaseOut(float t, float b, float c, float d);
    static float SineEaseInOut(float t, float b, float c, float d);

    // The strong styles are the quint equations under another name.
    static float StrongEaseIn(float t, float b, float c, float d);
    static float StrongEaseOut(float t, float b, float c, float d);
    static float StrongEaseInOut(float t, float b, float c, float d);
};

}  // namespace QuillbeamGames
