#include "platform/RuntimeError.h"

#include <new>

namespace platform {

std::string RuntimeError::DefaultDescription(int number) {
    switch (number) {
        case errInvalidArgument: return "Invalid procedure call or argument";
        case errOverflow: return "Overflow";
        case errSubscript: return "Subscript out of range";
        case errDivisionByZero: return "Division by zero";
        case errTypeMismatch: return "Type mismatch";
        case errFileNotFound: return "File not found";
        case errInputPastEnd: return "Input past end of file";
        case errKeyInUse: return "This key is already associated with an element of this collection";
        default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number, const std::string& description)
    : std::runtime_error(description.empty() ? DefaultDescription(number) : description), number_(number) {}

int CurrentErrorNumber() {
    try {
        throw;
    } catch (const RuntimeError& e) {
        return e.Number();
    } catch (const std::bad_alloc&) {
        return errOutOfMemory;
    } catch (const std::length_error&) {
        return errOutOfMemory;
    } catch (...) {
        return errInvalidArgument;
    }
}

bool IsUserError(int number) {
    return number == errInvalidArgument || number == errOverflow || number == errDivisionByZero;
}

int CurrentUserError() {
    try {
        throw;
    } catch (const RuntimeError& e) {
        return IsUserError(e.Number()) ? e.Number() : 0;
    } catch (...) {
        return 0;
    }
}

}  // namespace platform
