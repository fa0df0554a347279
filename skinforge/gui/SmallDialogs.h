#pragma once
// The editor's small modal dialogs: the version of a new skin, and a multi-line text.
#include <QDialog>
#include <string>

#include "skinforge/gui/EditorTexts.h"

class QComboBox;
class QPlainTextEdit;

namespace skinforge {

// "Add a new skin": a choice of version 2 or 5, version 5 at first. Enter accepts; Esc and the
// close box cancel.
class frmSkinNew : public QDialog {
    Q_OBJECT
public:
    explicit frmSkinNew(const EditorTexts& texts, QWidget* owner = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();
    bool Accepted() const { return accepted_; }
    // 2 or 5.
    int Version() const { return version_; }

private:
    QComboBox* cboVersion_;
    bool accepted_ = false;
    int version_ = 5;
};

// The text a text dialog edits, and how it ended: EditTextOK is 1 after OK, 0 otherwise.
struct EditTextExchange {
    std::string EditTextValue;
    long EditTextOK = 0;
};

// "Edit text": edits EditTextValue; line breaks come back as CR LF. The close box, like Cancel,
// leaves the text as it was given and sets EditTextOK to 0.
class frmEditText : public QDialog {
    Q_OBJECT
public:
    frmEditText(const EditorTexts& texts, EditTextExchange& exchange, QWidget* owner = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    EditTextExchange& exchange_;
    QPlainTextEdit* txtValue_;
};

}  // namespace skinforge
