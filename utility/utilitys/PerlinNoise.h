#pragma once

namespace QuillbeamGames {

// Two-dimensional gradient noise (the improved form: quintic fade, gradients from a fixed
// permutation of 0..255). Smooth, repeats every 256 units, 0.5 at every integer lattice point.
class PerlinNoise {
  public:
    // A value from 0 to 1.
    static float Sample(float x, float y);
};

}  // namespace QuillbeamGames
