#pragma once
// The texts a program tells its user, from the language table in use: messages by key with
// "%1".."%9" filled in, and the words that name the kind of a failure the user caused. A key the
// table does not hold gives the program's own text, so an older language file still reads.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace commonkit {

class LanguageTable;

// The table of the interface language; none until a program installs one.
std::shared_ptr<LanguageTable> CurrentLanguageTable();
// Installs the table (shared); gives the one before.
std::shared_ptr<LanguageTable> SetCurrentLanguageTable(std::shared_ptr<LanguageTable> table);

// "%1".."%9" of text replaced by args in turn.
std::string FillIn(std::string text, std::initializer_list<std::string_view> args);

// The kinds of message whose boxes carry one title each, whichever message and window.
enum class MessageKind { Calculation, Limit, Formula };
// The title of a kind, from the table (none: the current one): "Calculation error", "Limit",
// "Formula error".
std::string KindTitle(MessageKind kind, const LanguageTable* table = nullptr);
// The kind of message Key, if it has one.
std::optional<MessageKind> KindOfMessage(std::string_view key);

// Message Key of the current table, or the given title and text; the arguments are filled in both.
platform::Message TableMessage(std::string_view key, std::string_view fallbackTitle, std::string_view fallbackText,
                               std::initializer_list<std::string_view> args = {},
                               platform::MessageButtons buttons = platform::MessageButtons::OK,
                               platform::MessageIcon icon = platform::MessageIcon::None);
// The same from the given table (none: the current one).
platform::Message TableMessageIn(const LanguageTable* table, std::string_view key, std::string_view fallbackTitle,
                                 std::string_view fallbackText, std::initializer_list<std::string_view> args = {},
                                 platform::MessageButtons buttons = platform::MessageButtons::OK,
                                 platform::MessageIcon icon = platform::MessageIcon::None);
// The text of message Key alone.
std::string TableText(std::string_view key, std::string_view fallbackText,
                      std::initializer_list<std::string_view> args = {});

// Tells each damaged settings file the settings store moved aside in this process, once: the
// file and where it is now, from the table (none: the current one). Every program calls it at
// its start, once its settings are read and its texts known.
void TellSettingsMovedAside(const LanguageTable* table = nullptr);

// Why a file a document names was not read, from the table: "is not a regular file", "is larger
// than <bound>", ... (the bound in bytes, written in KiB or MiB where it is a whole number of them).
std::string FileRefusalText(platform::FileRefusal why, std::size_t bound);
// "<file> <why>": the file and the reason it was not read.
std::string FileRefusedText(const std::string& file, platform::FileRefusal why, std::size_t bound);
// "<file> holds NUL bytes ...": a text document with bytes no text holds, not read.
std::string NulBytesRefusedText(const std::string& file);
// "<file> is in the encoding <encoding> ...": a text document in an encoding the reader cannot read.
std::string EncodingRefusedText(const std::string& file, const std::string& encoding);

// The words for the kind of a failure the user caused, by run-time error number (division by
// zero, an argument outside the domain, an overflow); "" for any other number.
std::string UserErrorText(int number);

// The one message of a calculation that the user's input made fail: what was calculated and why.
platform::Message CalculationErrorMessage(std::string_view what, int number);
// The same with the words of why it was not calculated.
platform::Message CalculationErrorMessage(std::string_view what, std::string_view why);
// A result past the ordinary (double) number, from the keys and the formula line alike: it
// names the exact modes as the way out.
platform::Message NormalLimitMessage();

}  // namespace commonkit
