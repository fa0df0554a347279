#pragma once
// The number file pane: a caption, a combo box of the recent number files (nummanager.lst in
// the data folder) and the number list control below them. Commands and most properties go to
// the list; the list's events come back as the pane's own.
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tallixp/numlist/gui/TP_NumList.h"

class QComboBox;
class QLabel;

namespace tallixp {

class TP_OpenSaveControl : public QWidget {
    Q_OBJECT
public:
    // dataFolder holds the recent list; empty when the pane runs outside the program.
    explicit TP_OpenSaveControl(NumListShared shared = {}, std::filesystem::path dataFolder = {},
                                QWidget* parent = nullptr);

    TP_NumList& List() { return *nmlMain_; }

    bool Enabled() const { return isEnabled(); }
    void Enabled(bool Value);
    std::int16_t BorderStyle() const { return borderStyle_; }
    void BorderStyle(std::int16_t Value);
    void Refresh() { update(); }
    // The commit of the list; false always, as the list's.
    bool ExecOK();
    bool ExecCancel();
    bool CreateCompatiblity() { return false; }
    std::uint32_t BackColor() const { return backColor_; }
    void BackColor(std::uint32_t Value);
    // A button of the list's toolbar by key ("Del", "folder", "number", "ren", "edit", "update").
    QAction* ToolbarButton(const QString& key) const { return nmlMain_->ToolbarButton(key); }
    const std::string& InfoCaption() const { return infoCaption_; }
    void InfoCaption(const std::string& Value);
    const std::string& FileName() const { return fileName_; }
    // Stores the name and loads that file into the list; the combo box keeps its text.
    void FileName(const std::string& Value);
    const std::string& FileCaption() const { return fileCaption_; }
    void FileCaption(const std::string& Value);
    std::uint32_t ForeColor() const { return foreColor_; }
    void ForeColor(std::uint32_t Value);
    std::string LoadNumber() const { return nmlMain_->LoadNumber(); }

    // Stored values: the combo box's text and the FileName field are set, no file is loaded.
    void ReadProperties(const imagectl::PropertyBag& bag);
    void WriteProperties(imagectl::PropertyBag& bag) const;

    // Fills the combo box from the recent list (emptied first).
    void LoadRecentList();
    // A click on an entry of the combo box: loads that file into the list.
    void cboFiles_Click();

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void StartupDone();
    void CommitDone();
    void PropertyChanged(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SurfaceColour(const QColor& colour);
    void Record(const std::string& file);

    std::filesystem::path dataFolder_;
    std::string fileName_;
    std::string fileCaption_;
    std::uint32_t foreColor_ = 0;
    std::uint32_t backColor_ = 0x8000000Fu;
    std::string infoCaption_;
    std::int16_t borderStyle_ = 0;

    QLabel* lblFile_;
    QComboBox* cboFiles_;
    TP_NumList* nmlMain_;
};

}  // namespace tallixp
