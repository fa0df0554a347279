#pragma once
// The graph constructor: fields and graphs in a tree, an editor for the selected field or
// graph, and a toolbar to add 2D and 3D fields, add a graph and delete. It edits a copy of the
// collection; OK hands the copy back (Committed), Cancel drops it, and the close box asks first
// when something was edited in this opening.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "components/rozovez/app/GraphConstructor.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rozovez {

class RozovezLanguageTable;

class frmGraphNew : public QDialog {
    Q_OBJECT
public:
    frmGraphNew(QWidget* owner, const SquareCollections& squares, ConstructorState& state,
                RozovezLanguageTable& language);

    GraphConstructor& Model() { return model_; }
    // The edited collection after OK; none after Cancel or the close box.
    std::shared_ptr<SquareCollections> Committed() const { return committed_; }
    // Whether the main window's tree must be rebuilt.
    bool ConstructorChanged() const { return constructorChanged_; }
    // Whether anything was edited in this opening.
    bool Edited() const { return edited_; }

    void FillTree();
    void NodeClick(QTreeWidgetItem* node);
    void ButtonClick(const std::string& key);
    // The colour a colour button takes; none when the choice was cancelled.
    std::function<std::optional<std::int32_t>(std::int32_t current)> ChooseColor;

    // The close box and Esc.
    void reject() override;

private:
    // The constructor's parts: the graph list, the two editors, and what their edits change.
    void MakeGraphList();
    void MakeGraphEditor();
    void MakeFieldEditor();
    void ConnectGraphEdits();
    void ConnectFieldEdits();
    void Commit();
    void Discard();
    void SetCaptions(RozovezLanguageTable& language);
    void GraphEdit(const std::function<void(GraphSettings&)>& write);
    void FieldEdit(const std::function<void(SquareSettings&)>& write);
    void UpdateGraphNode();
    // The begin and end labels of the first range row, named for the ordinate's argument.
    void ShowArgument(const std::string& ordinate);
    QLineEdit* Box(const char* name, QWidget* parent, int x, int y, int w = 1200);
    QTreeWidgetItem* NodeOfKey(const std::string& key) const;

    GraphConstructor model_;
    RozovezLanguageTable& language_;
    std::shared_ptr<SquareCollections> committed_;
    bool constructorChanged_ = false;
    bool filling_ = false;
    bool edited_ = false;

    QToolBar* tlbGraphics_ = nullptr;
    QTreeWidget* tvwGraphics_ = nullptr;
    QGroupBox* frxGraphic_ = nullptr;
    QGroupBox* frxNewSquare_ = nullptr;
    QComboBox* cboBeginGraph_ = nullptr;
    QLineEdit *txtFormula_ = nullptr, *txtXBegin_ = nullptr, *txtXEnds_ = nullptr, *txtTrace_ = nullptr;
    QLineEdit *txtYBegin_ = nullptr, *txtYEnds_ = nullptr, *txtYTrace_ = nullptr;
    QLabel *lblXBegin_ = nullptr, *lblXEnds_ = nullptr, *lblYBegin_ = nullptr, *lblYEnds_ = nullptr;
    QSlider *sldTilt_ = nullptr, *sldRotateX_ = nullptr, *sldRotateY_ = nullptr;
    QLabel *lblTilt_ = nullptr, *lblRotateX_ = nullptr, *lblRotateY_ = nullptr;
    QLineEdit* txtNewSquare_ = nullptr;
    QLineEdit *txtSquareIn_[3] = {}, *txtSquareOut_[3] = {};
    QLabel *lblZIn_ = nullptr, *lblZOut_ = nullptr;
    QPushButton *cmdLine_ = nullptr, *cmdLineColor_ = nullptr, *cmdBackground_ = nullptr;
};

}  // namespace rozovez
