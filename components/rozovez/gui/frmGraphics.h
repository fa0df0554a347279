#pragma once
// The graph builder's main window: the tree of fields and graphs, the square picture in which
// the selected field is drawn, the coordinate readouts, the progress bars, toolbar and menus.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "platform/MessageSink.h"
#include "components/rozovez/model/SquareSettings.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace rozovez {

struct Program;
class FieldPictureBox;

class frmGraphics : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGraphics(Program& program, QWidget* parent = nullptr);
    ~frmGraphics() override;

    // The document named on the command line (the first argument, blanks and all).
    void Form_Initialize(const std::string& document);
    void Form_Load();

    void SetCaptions();
    void UpdateTree();
    void NodeClick(QTreeWidgetItem* node);
    void DrawField();
    void DrawAxes();
    void ClearField();
    void ButtonActivation(bool value);
    bool ButtonActivation() const { return buttonActivation_; }

    // Pointer in the picture's twips.
    void pcbGraphics_MouseMove(double x, double y);
    void pcbGraphics_MouseDown(Qt::MouseButton button, double x, double y);
    void tmrMain_Timer();

    void BuildGraphs();
    // Whether the current graph's ranges and steps and its field's size are numbers; the first
    // that is not is told by name.
    bool RangesAreNumbers();
    void Draw2DGraph();
    void Calc3DChart();
    void OpenDocument();
    void SaveDocument();
    void ConvertDocument();
    // Samples the last 2D build evaluated.
    long long LastBuildSamples() const { return lastBuildSamples_; }

    void ShowConstructor();
    void mnuNew_Click();
    void mnuCut_Click();
    void mnuDelete_Click();
    void mnuCopy_Click();
    void mnuExit_Click();
    void mnuGoStop_Click();
    void mnuNumType_Click();
    void mnuSettings_Click();
    void tlbGraph_ButtonClick(const std::string& key);

    long long CurrentField() const { return currentField_; }
    std::int32_t CurrentFieldType() const { return currentFieldType_; }
    const std::shared_ptr<GraphSettings>& CurrentGraph() const { return currentGraph_; }
    bool Building() const { return building_; }
    bool WorkChanged() const { return workChanged_; }
    const std::string& StopRequest() const { return stopRequest_; }
    QAction* ToolButton(const std::string& key) const;
    commonkit::TallixErrorsControl& ErrGo() { return *errGo_; }

    // Ends the process at once, without the close handling; tests record it instead.
    std::function<void()> EndProcess;
    // The number engine's progress, 0 to 1000.
    std::function<float()> ProgressSource;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The folder of the last file chosen in a file dialog; empty before the first.
    std::string lastFolder_;
    void BuildWindow();
    void BuildMenus();
    void BuildToolbar();
    void SetCommand(const std::string& name, bool enabled);
    std::shared_ptr<SquareSettings> Field(long long index) const;
    // Makes the field current and shows its picture (drawn first when it has none).
    void ShowFieldPicture(long long fieldIndex, const std::shared_ptr<SquareSettings>& field);
    void ForgetSelection();
    // The document path: the start document once, otherwise the open or save dialog.
    std::string ChooseFile(const char* messageId, bool save);
    void ShowLanguageMessage(const char* id, const std::string& detail, platform::MessageIcon icon);
    // Saves through the save dialog; false when nothing was saved.
    bool SaveWork();
    // Asks (message `id`) before changes that no document holds are dropped; false when the user keeps them.
    bool MayDropWork(const char* id = "savework");

    Program& p_;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    QToolBar* tlbGraph_ = nullptr;
    QTreeWidget* tvwGraph_ = nullptr;
    FieldPictureBox* pcbGraphics_ = nullptr;
    QLabel* lblX_ = nullptr;
    QLabel* lblAngle_ = nullptr;  // the angle unit the formulas take
    QLabel* lblY_ = nullptr;
    QProgressBar* pbrFunc_ = nullptr;
    QProgressBar* pbrMain_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    std::map<std::string, QAction*> buttons_;  // toolbar, by key
    std::map<std::string, QAction*> items_;    // menu items, by name

    long long currentField_ = 0;
    std::int32_t currentFieldType_ = 0;
    std::shared_ptr<GraphSettings> currentGraph_;
    std::weak_ptr<SquareSettings> currentFieldObject_;
    long long drawnField_ = 0;
    std::int32_t drawnLineColor_ = 0;
    bool building_ = false;
    bool closePending_ = false;
    bool buttonActivation_ = false;
    bool workChanged_ = false;  // the work holds changes that no saved or opened document has
    std::string stopRequest_;
    std::pair<float, float> lastPoint_{0, 0};
    long long lastBuildSamples_ = 0;
    commonkit::CommonDialogExtention dialog_;
};

}  // namespace rozovez
