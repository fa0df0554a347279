#pragma once
// Small helpers of the main program's dialogs: controls placed in twips and texts taken from a
// numbered section of the language table.
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace commonkit {
class LanguageTable;
class StringList;
}  // namespace commonkit

namespace tallixp {

inline int Px(int twips) { return twips / 15; }

// A child control of that name, placed in twips.
template <class T>
T* PlaceChild(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return c;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h);
QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h);
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, int x, int y, int w, int h);
QLineEdit* MakeLineEdit(QWidget* parent, const char* name, int x, int y, int w, int h);

// The captions of the dialog's cmdOK and cmdCancel from the language's Buttons (items 1 and 2).
void SetOkCancelTexts(QWidget& dialog, commonkit::LanguageTable* language);

// Writes the box only when the text differs: no change signal, and the caret stays where it is.
void SetTextIfChanged(QLineEdit* box, const QString& text);

// The message "InvalidNumber": the text is no number the calculator can take.
void ShowInvalidNumber(const commonkit::LanguageTable* language);

// Entry `index` (from 1) of the section, or the fallback where the section lacks it.
QString SectionText(const commonkit::StringList* section, int index, const char* fallback);

// Every "%" of text replaced by value.
QString ReplacePercent(QString text, const QString& value);

}  // namespace tallixp
