/*
 * Keeps the last n inputs in a ring, so taking a new one overwrites the oldest and moves nothing.
 */
#include "audio_binding/demo/FIR.h"

namespace Oboe::Demo {

// h is declared before history, so it is already filled when h.size() is read.
FIR::FIR(std::vector<double> coefficients) : h(std::move(coefficients)), history(h.size(), 0.0) {}

double FIR::Next(double x) {
    const std::size_t n = h.size();
    if (n == 0) return 0.0;
    history[ptr] = x;
    double sum = 0;
    // ptr holds the newest input and the slot after it the oldest: with n = 3 and ptr = 0 the
    // order is 1, 2, 0.
    for (std::size_t i = 0; i < n; ++i) sum += h[i] * history[(ptr + 1 + i) % n];
    ptr = (ptr + 1) % n;
    return sum;
}

}  // namespace Oboe::Demo
