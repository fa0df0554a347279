#pragma once
// The one way library code tells the user something. Programs install a sink that opens a
// message box; tests install a recorder. Without a sink, messages go to stderr and the
// default answer is given.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageAnswer { OK, Cancel, Yes, No, Retry };

struct Message {
    std::string text;
    std::string title;
    MessageButtons buttons = MessageButtons::OK;
    MessageIcon icon = MessageIcon::None;
};

using MessageHandler = std::function<MessageAnswer(const Message&)>;

// Shows a message through the installed sink and gives the user's answer.
MessageAnswer ShowMessage(const Message& message);
MessageAnswer ShowMessage(const std::string& text, const std::string& title = {},
                          MessageButtons buttons = MessageButtons::OK,
                          MessageIcon icon = MessageIcon::None);

// Installs a sink; returns the previous one. An empty handler restores the default.
MessageHandler SetMessageHandler(MessageHandler handler);

// Records every message and answers with a fixed answer (OK/Yes unless told otherwise).
class MessageRecorder {
public:
    explicit MessageRecorder(MessageAnswer answer = MessageAnswer::OK);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void SetAnswer(MessageAnswer answer) { answer_ = answer; }
    const std::vector<Message>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    MessageAnswer answer_;
    std::vector<Message> messages_;
    MessageHandler previous_;
};

}  // namespace platform
