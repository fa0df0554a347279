#include "tallixp/gui/QtMessages.h"

#include "platform/gui/QtMessageSink.h"

namespace tallixp {

void InstallQtMessageSink() { platform::InstallQtMessageSink(); }

}  // namespace tallixp
