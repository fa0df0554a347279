#pragma once
// The property window: every property of the open skin in one tree, the selected property's
// value in its frame under the tree, and one "Edit" button per frame that asks for a new value
// (a typed line, a picture file, a colour or a block of text) and applies it to the skin and the
// preview.
#include <QWidget>
#include <string>

#include "skinforge/app/Properties.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace skinforge {

class EditableSkin;

class mdiMain;

class frmProperties : public QWidget {
    Q_OBJECT
public:
    explicit frmProperties(mdiMain& main, QWidget* parent = nullptr);

    void tvwProperties_NodeClick(QTreeWidgetItem* node);
    void tvwProperties_DblClick();
    void ShowFrames(int frame);
    void cmdBrowse_Click();
    void cmdBrowseExt_Click();
    void cmdColor_Click();
    void cmdTextValue_Click();
    // Writes the edited value into the skin, shows the node again and redraws the preview.
    void ApplyChanges();
    // The picture file in the swatch; false when there is no such file.
    bool ShowPicture(const std::string& path);

    PropertyKind Kind() const { return kind_; }
    // The node of a path ("View\IconPosition\X"); null when there is none.
    QTreeWidgetItem* Node(const QString& path) const;
    // Selects the node of a path and shows its value.
    bool Select(const QString& path);

private:
    QPushButton* EditButton(QFrame* frame, int left, int top, int width);
    QString Ask(const QString& current);
    // The typed answer into the line, then applied; nothing for an empty answer.
    void AskInto(QLineEdit* line);
    // Whether the skin's version keeps the chosen property; a value it cannot keep is told.
    bool Kept(const EditableSkin& skin);

    mdiMain& main_;
    PropertyKind kind_ = PropertyKind::Number;
    std::string path_;
    std::string text_;
    QTreeWidget* tvwProperties_;
    QFrame* frames_[4];
    QLineEdit* txtProperties_;
    QLabel* pcbMain_;
    QPlainTextEdit* txtTextValue_;
    QLineEdit* txtPropertiesExt_;
    QComboBox* cboTypeProperty_;
};

}  // namespace skinforge
