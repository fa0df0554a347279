#include "platform/gui/QtMessageSink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "platform/MessageSink.h"

namespace platform {

namespace {

// What a title bar holds beside its title: the window icon and the window buttons.
constexpr int kTitleBarAllowance = 150;

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const Message& m, QWidget* parent) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (m.buttons) {
        case MessageButtons::OK: buttons = QMessageBox::Ok; break;
        case MessageButtons::OKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MessageButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
        case MessageButtons::YesNoCancel: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MessageButtons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (m.icon) {
        case MessageIcon::None: icon = QMessageBox::NoIcon; break;
        case MessageIcon::Information: icon = QMessageBox::Information; break;
        case MessageIcon::Warning: icon = QMessageBox::Warning; break;
        case MessageIcon::Critical: icon = QMessageBox::Critical; break;
        case MessageIcon::Question: icon = QMessageBox::Question; break;
    }
    const QString title = QString::fromStdString(m.title);
    auto box = std::make_unique<QMessageBox>(icon, title, QString::fromStdString(m.text), buttons, parent);
    // QMessageBox sizes itself to its text; a spacer across its grid keeps it as wide as the title,
    // measured in the bold face title bars use.
    QFont font = QApplication::font();
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(title) + kTitleBarAllowance;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
    return box;
}

void InstallQtMessageSink() {
    SetMessageHandler([](const Message& m) {
        const auto box = MessageBoxFor(m, QApplication::activeWindow());
        switch (box->exec()) {
            case QMessageBox::Cancel: return MessageAnswer::Cancel;
            case QMessageBox::Yes: return MessageAnswer::Yes;
            case QMessageBox::No: return MessageAnswer::No;
            case QMessageBox::Retry: return MessageAnswer::Retry;
            default: return MessageAnswer::OK;
        }
    });
}

}  // namespace platform
