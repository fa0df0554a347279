#pragma once
// The statistics window: a drawing surface with two actions, drawing the chosen columns of the
// current table as lines (DrawGraph) and reading a table back out of a picture of lines
// (BuildTable). Its first showing runs one of them by itself: BuildTable when it was opened
// with a picture, DrawGraph otherwise.
#include <QImage>
#include <QRectF>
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

// Where the plot goes on canvas: inside the axes and their labels.
QRectF PlotArea(const QImage& canvas, const PlotPicture& picture);
// Paints the axes, labelled with the plot's smallest and largest value and the record numbers 0
// and the last, and the strokes inside them: record numbers across, values upwards.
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
    // The part of the canvas inside the axes of the last plot drawn.
    const QRectF& PlotFrame() const { return plotArea_; }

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
    QRectF plotArea_;
    std::unique_ptr<QTemporaryFile> built_;
};

}  // namespace gridpad
