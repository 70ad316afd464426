/*
 * Turns the exception being handled into one error line on the log. The component overload builds
 * its owner's description and passes it to the text overload.
 */
#include "platform/runtime/Guard.h"

#include <exception>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"

namespace sorvi::runtime {

namespace {
// Rethrowing is how the stored exception's type is recovered; `error` must not be null.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

void ReportCallbackFailure(Log& log, std::string_view who, std::string_view hook) {
    std::string line(who);
    // GuardedNamed passes an empty hook because its text already names it.
    if (!hook.empty()) {
        line += ": ";
        line += hook;
    }
    line += " failed: ";
    line += WhatOf(std::current_exception());
    log.Error(std::move(line));
}

void ReportCallbackFailure(Log& log, const Component& owner, std::string_view hook) {
    ReportCallbackFailure(log, owner.Describe(), hook);
}

}  // namespace sorvi::runtime
