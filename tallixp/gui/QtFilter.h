#pragma once
// "Text|*.ext|Other|*.x" as the dialogs of the language files write filters, in Qt's form.
#include <QString>
#include <string>

namespace tallixp {

QString QtFilter(const std::string& filter);

}  // namespace tallixp
