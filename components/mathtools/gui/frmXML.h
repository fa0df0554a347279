#pragma once
// The XML editor window: the document as a tree of tags on the left; on the right the selected
// tag's attributes or the selected text node's text. New, Open, Save, the tag, text, CDATA and
// attribute commands, the font of the text box and the association dialog.
#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>

#include "components/mathtools/xml/XmlDocumentEditor.h"

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace mathtools {

struct Program;
struct AttrExchange;

class frmXML : public QMainWindow {
    Q_OBJECT
public:
    explicit frmXML(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void LangLoad();
    XmlDocumentEditor& Editor() { return editor_; }

    // Commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    // Save from the menu: the save dialog, from the file last opened or saved, asking before it
    // replaces a file. SaveInPlace (Ctrl+S, the toolbar): an opened file is written back where it
    // is; a new document asks for its name first.
    void mnuSave_Click();
    void SaveInPlace();
    void mnuAssociate_Click();
    void mnuExit_Click();
    void mnuFont_Click();
    void mnuAddTag_Click();
    void mnuTagEdit_Click();
    void mnuDeleteTag_Click();
    void mnuAddVar_Click();
    void mnuEditVar_Click();
    void mnuDeleteVar_Click();
    void mnuInsertText_Click();
    void mnuInsertCDATA_Click();
    void tlbMain_ButtonClick(const QString& key);
    // A click on the node of key.
    void tvwTags_NodeClick(const std::string& key);
    QTreeWidgetItem* Node(const std::string& key) const;

    // Dialogs, replaced by tests: a file to open or save (empty: cancelled), the input box
    // (none: cancelled), the attribute dialog (fills AttrAccepted and the texts).
    // Each starts at start: the open dialog in the folder of the last file chosen, else
    // Documents, else home; the save dialog at the file last opened or saved, else there too.
    std::function<std::string(const QString& title, const QString& start)> AskOpenFile;
    std::function<std::string(const QString& title, const QString& start)> AskSaveFile;
    std::function<std::optional<std::string>(const QString& prompt, const QString& title, const QString& text)>
        InputBox;
    std::function<void(AttrExchange&)> ShowVariables;
    // The font of the text box (none: cancelled), then its text colour (none: kept).
    std::function<std::optional<QFont>(const QFont& now)> AskFont;
    std::function<std::optional<QColor>(const QColor& now, const QString& title)> AskColour;
    std::function<void()> ShowAssociate;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void FillTree();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TreeNode& node, int index = -1);
    void RebuildBranch(const std::string& key);
    void ListAttributes(const commonkit::StringList* list);
    void ShowText(bool text);
    void txtText_Change();
    void lvwAttributes_AfterLabelEdit(QTreeWidgetItem* row);
    bool SaveAsked();
    void WriteTo(const std::string& file);
    std::string Entry(long long i) const;

    Program& p_;
    XmlDocumentEditor editor_;
    QWidget* central_;
    QWidget* clbMain_;
    QToolBar* tlbMain_;
    QGroupBox *fraTags_, *fraAttributes_, *fraText_;
    QTreeWidget* tvwTags_;
    QTreeWidget* lvwAttributes_;
    QPlainTextEdit* txtText_;
    QMenu* mnuTag_;
    bool filling_ = false;
    std::string lastFile_;  // the file last opened or saved, kept over New
    std::string lastFolder_;  // the folder of the last file chosen in a dialog
    QString SaveStart() const;
};

}  // namespace mathtools
