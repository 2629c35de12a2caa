/*
 * Checks that a log entry names the line that called Log, not one inside the logger, for plain
 * messages and for exceptions alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "support/LogCapture.h"

namespace {

class LogLines : public ::testing::Test {
  protected:
    testing_support::LogCapture m_log;
};

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap around for a text
    // shorter than `end`.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(LogLines, EveryEntryCarriesTheSourceLocationOfItsCall) {
    // Must stay directly above the Warning call, as exceptionLine must stay directly below the
    // Exception call.
    const int line = __LINE__ + 1;
    engine::Log::Warning("first");
    engine::Log::Exception(std::make_exception_ptr(std::runtime_error("second")));
    const int exceptionLine = __LINE__ - 1;
    auto entries = m_log.sink->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(EndsWith(entries[0].location.file_name(), "LogTest.cpp"))
        << entries[0].location.file_name();
    EXPECT_EQ(entries[0].location.line(), static_cast<unsigned>(line));
    EXPECT_EQ(entries[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(entries[1].location.line(), static_cast<unsigned>(exceptionLine));
    EXPECT_EQ(entries[1].level, engine::LogLevel::Error);
}

}  // namespace
