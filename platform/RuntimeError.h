#pragma once
// Numbered run-time errors: what a member that does not trap its failure throws.
#include <stdexcept>
#include <string>

namespace platform {

enum ErrorNumber : int {
    errInvalidArgument = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errFileNotFound = 53,
    errInputPastEnd = 62,
    errKeyInUse = 457,
};

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number, const std::string& description = {});
    int Number() const noexcept { return number_; }
    // The platform's standard description for a number ("Overflow", "Subscript out of range", ...).
    static std::string DefaultDescription(int number);

private:
    int number_;
};

// Inside a catch block: the error number of the exception being handled (errOutOfMemory when
// memory ran out, errInvalidArgument for anything that carries no number).
int CurrentErrorNumber();

// Whether a failure of this number comes from the user's input (a division by zero, an argument
// outside a function's domain, an overflow): told to the user once, never an internal fault.
bool IsUserError(int number);
// Inside a catch block: the number of the exception being handled when it is a user error, else 0.
int CurrentUserError();

}  // namespace platform
