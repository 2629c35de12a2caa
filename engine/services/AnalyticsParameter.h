#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One parameter of an analytics event as the services take it: a 64-bit integer, a
// floating-point number or a text.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// "name=value, ..." for log lines.
std::string DescribeParameters(const AnalyticsParameters& parameters);

}  // namespace engine
