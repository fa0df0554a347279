#pragma once
// The input box of the programs' windows: a prompt, a title and a preset text; nothing when
// the user cancels.
#include <optional>
#include <string>

class QWidget;

namespace tallixp {

std::optional<std::string> QtInputBox(QWidget* owner, const std::string& prompt, const std::string& title,
                                      const std::string& preset);

}  // namespace tallixp
