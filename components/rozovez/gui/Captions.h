#pragma once
// The graph builder's windows take their captions from a language section keyed by control name.
class QWidget;

namespace commonkit {
class StringList;
}

namespace rozovez {

// Every control of the window that an entry names gets that entry's text: a label, button,
// group frame, menu or action its caption; a colour button, which shows no caption, its tip.
// Controls no entry names keep theirs.
void ApplyCaptions(QWidget& window, const commonkit::StringList& entries);

}  // namespace rozovez
