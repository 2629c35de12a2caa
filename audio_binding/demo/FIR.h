#pragma once
#include <cstddef>
#include <vector>

namespace Oboe::Demo {

// A finite-impulse-response filter: each output is the sum of the last n inputs weighted by the
// n coefficients, h[0] on the oldest and h[n-1] on the newest. Starts from silence.
class FIR {
  public:
    explicit FIR(std::vector<double> h);

    double Next(double x);

  private:
    std::vector<double> h;
    std::vector<double> history;
    std::size_t ptr = 0;
};

}  // namespace Oboe::Demo
