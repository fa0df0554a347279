#include "platform/gui/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/MessageSink.h"

namespace platform {

void InstallQtMessageSink() {
    SetMessageHandler([](const platform::Message& m) {
        using platform::MessageAnswer;
        using platform::MessageButtons;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        switch (m.buttons) {
            case MessageButtons::OK: buttons = QMessageBox::Ok; break;
            case MessageButtons::OKCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
            case MessageButtons::YesNo: buttons = QMessageBox::Yes | QMessageBox::No; break;
            case MessageButtons::YesNoCancel:
                buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
                break;
            case MessageButtons::RetryCancel: buttons = QMessageBox::Retry | QMessageBox::Cancel; break;
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (m.icon) {
            case platform::MessageIcon::None: icon = QMessageBox::NoIcon; break;
            case platform::MessageIcon::Information: icon = QMessageBox::Information; break;
            case platform::MessageIcon::Warning: icon = QMessageBox::Warning; break;
            case platform::MessageIcon::Critical: icon = QMessageBox::Critical; break;
            case platform::MessageIcon::Question: icon = QMessageBox::Question; break;
        }
        QMessageBox box(icon, QString::fromStdString(m.title), QString::fromStdString(m.text), buttons,
                        QApplication::activeWindow());
        switch (box.exec()) {
            case QMessageBox::Cancel: return MessageAnswer::Cancel;
            case QMessageBox::Yes: return MessageAnswer::Yes;
            case QMessageBox::No: return MessageAnswer::No;
            case QMessageBox::Retry: return MessageAnswer::Retry;
            default: return MessageAnswer::OK;
        }
    });
}

}  // namespace platform
