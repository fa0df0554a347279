/*
 * Gives the virtual destructors of the window interfaces their one out-of-line definition.
 */
#include "winbridge/WindowObject.h"

namespace winbridge {

FormListener::~FormListener() = default;
WindowObject::~WindowObject() = default;
TipWindow::~TipWindow() = default;
Services::~Services() = default;

}  // namespace winbridge
