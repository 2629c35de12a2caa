// Constants.cpp - names of results and settings for the creation messages.
#include "Constants.h"

namespace oboevale {

// Turns numeric results and settings into short text for messages, through plain switches that
// share no state. Every returned pointer refers to a string literal, so it stays valid for the
// whole run and must not be freed. Results arrive as the enum and their switch has no default
// label, which lets a compiler warn about an enumerator without a case; settings arrive as raw
// integers and give "?" for a number without a name.
const char* ResultName(Result result) {
    switch (result) {
        case Result::OK:
            return "OK";
        case Result::ErrorBase:
            return "ErrorBase";
        case Result::ErrorDisconnected:
            return "ErrorDisconnected";
        case Result::ErrorIllegalArgument:
            return "ErrorIllegalArgument";
        case Result::ErrorInternal:
            return "ErrorInternal";
        case Result::ErrorInvalidState:
            return "ErrorInvalidState";
        case Result::ErrorInvalidHandle:
            return "ErrorInvalidHandle";
        case Result::ErrorUnimplemented:
            return "ErrorUnimplemented";
        case Result::ErrorUnavailable:
            return "ErrorUnavailable";
        case Result::ErrorNoFreeHandles:
            return "ErrorNoFreeHandles";
        case Result::ErrorNoMemory:
            return "ErrorNoMemory";
        case Result::ErrorNull:
            return "ErrorNull";
        case Result::ErrorTimeout:
            return "ErrorTimeout";
        case Result::ErrorWouldBlock:
            return "ErrorWouldBlock";
        case Result::ErrorInvalidFormat:
            return "ErrorInvalidFormat";
        case Result::ErrorOutOfRange:
            return "ErrorOutOfRange";
        case Result::ErrorNoService:
            return "ErrorNoService";
        case Result::ErrorInvalidRate:
            return "ErrorInvalidRate";
        case Result::ErrorClosed:
            return "ErrorClosed";
    }
    return "Result";
}

// The cases repeat the values of PerformanceMode by hand, so a change to the enum must be made
// here too. They start at 10, so 0 gives "?".
const char* PerformanceModeName(int32_t mode) {
    switch (mode) {
        case 10:
            return "None";
        case 11:
            return "PowerSaving";
        case 12:
            return "LowLatency";
        default:
            return "?";
    }
}

const char* SharingModeName(int32_t mode) {
    switch (mode) {
        case 0:
            return "Exclusive";
        case 1:
            return "Shared";
        default:
            return "?";
    }
}

const char* AudioApiName(int32_t api) {
    switch (api) {
        case 0:
            return "Unspecified";
        case 1:
            return "OpenSLES";
        case 2:
            return "AAudio";
        default:
            return "?";
    }
}

// Unspecified (0) and Invalid (-1) both come out as "?", so the text cannot tell them apart.
const char* FormatName(int32_t format) {
    switch (format) {
        case 1:
            return "I16";
        case 2:
            return "Float";
        default:
            return "?";
    }
}

}  // namespace oboevale
