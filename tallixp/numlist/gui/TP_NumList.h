#pragma once
// The number list control: a tree of folders and named numbers over NumListModel, a toolbar of
// its six commands, and a one-line value box with a scroll bar and the value's length.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/imagectl/ControlTypes.h"
#include "tallixp/numlist/NumListModel.h"

namespace imagectl {
class PropertyBag;
}

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;
class QModelIndex;
class QTimer;
class QTreeView;

namespace tallixp {

class NumListItems;

class TP_NumList : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kDefaultInfoCaption = "C\xd0\xb8\xd0\xbc\xd0\xb2\xd0\xbe\xd0\xbb\xd0\xbe\xd0\xb2 \xd0\xb2 \xd1\x87\xd0\xb8\xd1\x81\xd0\xbb\xd0\xb5 :";

    explicit TP_NumList(NumListShared shared = {}, QWidget* parent = nullptr);

    NumListModel& Model() { return model_; }

    // 32-bit colours: red + 256 green + 65536 blue, or 0x80000000 plus a system colour's index.
    std::uint32_t BackColor() const { return backColor_; }
    void BackColor(std::uint32_t Value);
    std::uint32_t ForeColor() const { return foreColor_; }
    void ForeColor(std::uint32_t Value);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool Value);
    std::int16_t BorderStyle() const { return borderStyle_; }
    void BorderStyle(std::int16_t Value);
    void Refresh() { update(); }
    const imagectl::FontSpec& Font() const { return font_; }
    void Font(const imagectl::FontSpec& Value);

    // Stored values: read from a host's bag (the file name is kept, no file is loaded) and
    // written back, each value equal to its default left out.
    void ReadProperties(const imagectl::PropertyBag& bag);
    void WriteProperties(imagectl::PropertyBag& bag) const;

    const std::string& FileName() const { return model_.FileName(); }
    // Stores the name and loads the list.
    void FileName(const std::string& Value);
    std::string InfoCaption() const;
    void InfoCaption(const std::string& Value);
    bool IsNumList() const { return model_.IsNumList(); }
    void IsNumList(bool Value);
    bool Changed() const { return model_.Changed(); }
    void Changed(bool Value) { model_.Changed(Value); }
    const std::string& Value() const { return model_.Value(); }
    std::string LoadNumber() const { return model_.LoadNumber(); }

    bool CleanList();
    bool ExecOK() { return model_.ExecOK(); }
    bool ExecCancel() { return model_.ExecCancel(); }
    bool ExecSave() { return model_.ExecSave(); }

    // The toolbar button of a key ("Del", "folder", "number", "ren", "edit", "update"), for
    // its tooltip; none for another key.
    QAction* ToolbarButton(const QString& key) const;
    // Gives every label the fore colour.
    void SetControlsForeColor(std::uint32_t color);

    // The prompt: text, title and preset; nothing when cancelled. Tests replace it.
    std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> InputBox;

    // Runs the command of a toolbar key, asking its question first.
    void tlbMain_ButtonClick(const QString& key);
    // One tick of the value box.
    void tmrMain_Timer();

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void CommitDone();
    void StartupDone();
    void FileNameChanged();
    // A property was let or set, under its own name.
    void PropertyChanged(const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The view read again from the model's tree (loaded: a list just loaded).
    void RebuildTree(bool loaded = false);
    // Opens the rows below parent (the node folder, none for the top level) that the model
    // holds open, and the rows below those.
    void ExpandRows(const QModelIndex& parent, const NumListNode* folder);
    // The constructor's parts: the tree, the value line and its scroll bar, the toolbar band,
    // the information strip, and the model's signals.
    void MakeTree();
    void MakeValueLine();
    void MakeToolbar();
    void MakeInfoStrip();
    void ConnectModel();
    void ApplyColours();
    void FitInfo();
    imagectl::FontSpec AmbientFont() const;
    std::string Ask(const char* key, const char* preset);

    NumListModel model_;
    std::uint32_t backColor_ = 0x8000000Fu;
    std::uint32_t foreColor_ = 0x80000012u;
    std::int16_t borderStyle_ = 0;
    imagectl::FontSpec font_;
    bool rebuilding_ = false;

    QTreeView* tvwNumbers_;
    NumListItems* items_;
    QLineEdit* txtValue_;
    QScrollBar* hscResult_;
    QFrame* clbMain_;
    QWidget* tlbMain_;
    QLabel* lblInfo_;
    QLabel* lblSize_;
    QTimer* tmrMain_;
};

}  // namespace tallixp
