#include "platform/MessageSink.h"

#include <cstdio>

namespace platform {

namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

MessageAnswer DefaultAnswer(MessageButtons b) {
    switch (b) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
        case MessageButtons::RetryCancel: return MessageAnswer::Cancel;
        default: return MessageAnswer::OK;
    }
}
}  // namespace

MessageAnswer ShowMessage(const Message& message) {
    if (Handler()) return Handler()(message);
    std::fprintf(stderr, "%s%s%s\n", message.title.c_str(), message.title.empty() ? "" : ": ",
                 message.text.c_str());
    return DefaultAnswer(message.buttons);
}

MessageAnswer ShowMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) {
    return ShowMessage(Message{text, title, buttons, icon});
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

MessageRecorder::MessageRecorder(MessageAnswer answer) : answer_(answer) {
    previous_ = SetMessageHandler([this](const Message& m) {
        messages_.push_back(m);
        if (answer_ == MessageAnswer::OK) {
            switch (m.buttons) {
                case MessageButtons::YesNo:
                case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
                default: return MessageAnswer::OK;
            }
        }
        return answer_;
    });
}

MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(previous_)); }

}  // namespace platform
