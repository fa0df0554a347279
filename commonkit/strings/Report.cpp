#include "commonkit/strings/Report.h"

#include <utility>

namespace commonkit {

namespace {
ErrorReportHook& Hook() {
    static ErrorReportHook hook;
    return hook;
}
}  // namespace

ErrorReportHook SetErrorReportHook(ErrorReportHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ReportError(const ErrorReport& report) {
    // Reporting must never turn a trapped failure into a new one.
    if (const auto& hook = Hook()) {
        try {
            hook(report);
        } catch (...) {
        }
    }
}

}  // namespace commonkit
