#pragma once
// The statistics window: a drawing surface with two actions, drawing the chosen columns of the
// current table as lines (DrawGraph) and reading a table back out of a picture of lines
// (BuildTable). Its first showing runs one of them by itself: BuildTable when it was opened
// with a picture, DrawGraph otherwise.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "components/gridpad/gui/frmGraphPlot.h"

class QLabel;
class QTemporaryFile;
class QToolBar;

namespace numcore {
class NumCore;
}

namespace gridpad {

struct Program;
class frmBuildTable;

// Paints the strokes on canvas: record numbers 0 to the most records across, the plot's
// bottom to top value upwards.
void PaintPlot(QImage& canvas, const PlotPicture& picture);

class frmStatictics : public QWidget {
    Q_OBJECT
public:
    frmStatictics(Program& program, std::string pictureFile, QWidget* owner = nullptr);
    ~frmStatictics() override;

    void LangLoad();
    void DrawGraph();
    void BuildTable();

    // How the dialogs run; tests fill them in and press OK themselves.
    std::function<void(frmGraphPlot&)> RunPlotDialog;
    std::function<void(frmBuildTable&)> RunBuildDialog;
    ColorRequest ChooseColor;

    // The picture to scan (empty when none), and the hand-shake with a waiting main window:
    // BuildDone once a table file is written or the window closes; the file is handed over
    // only when a build wrote it.
    std::string PictureFile;
    bool BuildDone = false;
    bool BuildCancelled = false;
    std::string BuiltTableFile;
    // The name the user gave the built table.
    std::string BuiltTableName;
    std::unique_ptr<QTemporaryFile> TakeBuiltTable();

    const QImage& Canvas() const { return canvas_; }

signals:
    void BuildFinished();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ClearCanvas();
    bool LoadPicture(bool tell);
    void ShowCanvas();
    void Done();

    Program& program_;
    std::unique_ptr<numcore::NumCore> engine_;
    bool activated_ = false;
    QToolBar* tblMain_;
    QLabel* picGraphic_;
    QImage canvas_;
    std::unique_ptr<QTemporaryFile> built_;
};

}  // namespace gridpad
