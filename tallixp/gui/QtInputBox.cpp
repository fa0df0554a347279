#include "tallixp/gui/QtInputBox.h"

#include <QInputDialog>

namespace tallixp {

std::optional<std::string> QtInputBox(QWidget* owner, const std::string& prompt, const std::string& title,
                                      const std::string& preset) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, QString::fromStdString(title), QString::fromStdString(prompt),
                                               QLineEdit::Normal, QString::fromStdString(preset), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

}  // namespace tallixp
