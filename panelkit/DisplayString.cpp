/*
 * Streams a display text as its plain string, leaving its change count untouched.
 */
#include "panelkit/DisplayString.h"

#include <ostream>

namespace tallixp {

std::ostream& operator<<(std::ostream& out, const DisplayString& text) { return out << text.str(); }

}  // namespace tallixp
