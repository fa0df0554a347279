#pragma once
// What the mathtools windows share: texts of the language lists as QString, the parts they are
// built of (titled frames, single-line boxes, buttons), the leading number of a box, the
// messages of the language table and the hand-back to the calculator.
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "commonkit/strings/StringList.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mathtools {

using platform::toQt;
inline QString Text(const commonkit::StringList& list, long long item) { return toQt(list.Item(item)); }

QGroupBox* MakeFrame(QWidget* parent, const char* name, int x, int y, int w, int h);
QLineEdit* MakeBox(QWidget* parent, const char* name, const char* text, int x, int y, int w);
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h = 28);

// Lays the buttons side by side from x over the width given, gap apart, each as wide as its text
// needs and the room left shared out evenly, so a longer word keeps its whole text.
void SpreadButtons(std::initializer_list<QPushButton*> row, int x, int width, int gap);

// The box's text read by its leading number ("." the only point; 0 when there is none).
double BoxNumber(const QLineEdit* box);

// Shows a message of the language table (key), or the fallback texts, with the arguments filled in.
void ShowTableMessage(const char* key, const char* title, const char* text,
                      platform::MessageIcon icon = platform::MessageIcon::Warning,
                      std::initializer_list<std::string_view> args = {});

// Writes calcs.ini with "Type=" + kind and "Result=" + text; a failure is told to the user.
void HandBack(const QString& text, const char* kind);

}  // namespace mathtools
