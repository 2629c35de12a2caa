/*
 * Joins an event's parameters into one line of text, streaming whichever type each value holds; an
 * empty list gives an empty string.
 */
#include "engine/services/AnalyticsParameter.h"

#include <sstream>

namespace engine {

std::string DescribeParameters(const AnalyticsParameters& parameters) {
    std::ostringstream out;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) out << ", ";
        out << parameters[i].name << '=';
        std::visit([&](const auto& v) { out << v; }, parameters[i].value);
    }
    return out.str();
}

}  // namespace engine
