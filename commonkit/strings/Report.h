#pragma once
// Where the string helpers send the failures they trap. The program connects this to its
// error control; until then reports go nowhere.
#include <functional>
#include <string>

namespace commonkit {

struct ErrorReport {
    int Number = 0;            // the run-time error number
    std::string Description;
    std::string Function;      // routine name, e.g. "ToPoint"
    std::string TypeErrors;    // "Public" for class members, "global" for module routines
    std::string Modules;       // e.g. "Functions"
};

using ErrorReportHook = std::function<void(const ErrorReport&)>;

// Installs the hook and returns the previous one; an empty hook drops reports.
ErrorReportHook SetErrorReportHook(ErrorReportHook hook);

void ReportError(const ErrorReport& report);

}  // namespace commonkit
