#pragma once
// One message of a language: the message-box title and its text (lines separated by CR LF).
#include <string>

namespace commonkit {

class MessageItem {
public:
    const std::string& TextMessage() const { return textMessage_; }
    void TextMessage(std::string value) { textMessage_ = std::move(value); }
    const std::string& Title() const { return title_; }
    void Title(std::string value) { title_ = std::move(value); }

private:
    std::string textMessage_;
    std::string title_;
};

}  // namespace commonkit
