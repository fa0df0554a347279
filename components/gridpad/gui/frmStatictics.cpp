/*
 * Draws chosen table columns as a plot on an in-memory image and, the other way round, scans a
 * picture on that same image into a new table. Both actions run a dialog first, then pass its
 * answers to the planning or scanning code and tell the user of a refusal. The shared state is
 * canvas_: ShowCanvas copies it to the label, and a scan reads its pixels. A finished build leaves
 * its temporary file and names in members before it sets BuildDone and emits BuildFinished.
 */
#include "components/gridpad/gui/frmStatictics.h"

#include <QCloseEvent>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "commonkit/lang/UserMessages.h"
#include "components/gridpad/app/Program.h"
#include "components/gridpad/gui/GridPadIcons.h"
#include "components/gridpad/gui/frmBuildTable.h"
#include "components/gridpad/stats/TableScan.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/TwipsRect.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace gridpad {

namespace {

using platform::toQt;
// The placeholders %1 and %2 in text take the entries of args in that order.
void Warn(const char* key, const char* text, std::initializer_list<std::string_view> args = {}) {
    platform::ShowMessage(commonkit::TableMessage(key, "Table editor", text, args, platform::MessageButtons::OK,
                                                  platform::MessageIcon::Warning));
}

}  // namespace

// The left margin grows with the widest axis label, so long values push the plot to the right
// instead of being cut off. Width and height stay at 1 or more, however small the canvas is.
QRectF PlotArea(const QImage& canvas, const PlotPicture& picture) {
    const QFontMetrics m(QFont{});
    const int labels = std::max({m.horizontalAdvance(toQt(platform::FormatGeneral(picture.Top))),
                                 m.horizontalAdvance(toQt(platform::FormatGeneral(picture.Bottom))),
                                 m.horizontalAdvance(QString("0"))});
    // PaintPlot ends a value label 6 pixels left of the axis, so a margin of labels + 10 leaves 4
    // pixels free beside the widest one. Half a text height above the plot makes room for the
    // topmost label, which is centred on its tick.
    const double left = labels + 10, top = m.height() / 2.0 + 4, right = 12, bottom = m.height() + 10;
    return QRectF(left, top, std::max(1.0, canvas.width() - left - right), std::max(1.0, canvas.height() - top - bottom));
}

void PaintPlot(QImage& canvas, const PlotPicture& picture) {
    const QRectF area = PlotArea(canvas, picture);
    // At least 1, because the mapping below divides by it and a plot may have no records.
    const double across = static_cast<double>(std::max<long long>(1, picture.Records));
    const double span = picture.Top - picture.Bottom;
    // Maps a record number and a value to canvas pixels; y is turned round because pixels count
    // downwards. With Top 10 and Bottom 0, the value 7.5 lies (10 - 7.5) / 10, a quarter of the
    // height, below the upper edge.
    auto at = [&](double x, double y) {
        return QPointF(area.left() + x / across * area.width(), area.top() + (picture.Top - y) / span * area.height());
    };
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Axes: the values upwards with the plot's smallest and largest at their ends, the record
    // numbers across from 0 to the last record.
    const QColor ink(64, 64, 64);
    p.setPen(QPen(ink, 1));
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawLine(area.bottomLeft(), area.bottomRight());
    const QFontMetrics m(p.font());
    auto valueLabel = [&](double y, double value) {
        const QString text = toQt(platform::FormatGeneral(value));
        p.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
        p.drawText(QPointF(area.left() - 6 - m.horizontalAdvance(text), y + m.ascent() / 2.0 - 1), text);
    };
    valueLabel(area.top(), picture.Top);
    valueLabel(area.bottom(), picture.Bottom);
    auto recordLabel = [&](double x, long long record) {
        const QString text = QString::number(record);
        p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        p.drawText(QPointF(x - m.horizontalAdvance(text) / 2.0, area.bottom() + 6 + m.ascent()), text);
    };
    recordLabel(area.left(), 0);
    if (picture.Records > 0) recordLabel(area.right(), picture.Records);

    // The 3 pixels of slack keep lines and dots on the border of the plot from losing half their
    // thickness.
    p.setClipRect(area.adjusted(-3, -3, 3, 3));
    for (const PlotStroke& s : picture.Strokes) {
        const QColor c = ColorOfValue(s.Colour);
        if (s.Dot) {
            // Radius is in units of the value axis: 0.1 with a span of 10 and a height of 400
            // gives 4 pixels. Less than 2 pixels is raised to 2 so that the dot stays visible.
            const double r = std::max(2.0, s.Radius / span * area.height());
            p.setPen(QPen(c, 1));
            p.setBrush(c);
            p.drawEllipse(at(s.X1, s.Y1), r, r);
        } else {
            p.setPen(QPen(c, 2));
            p.setBrush(Qt::NoBrush);
            p.drawLine(at(s.X1, s.Y1), at(s.X2, s.Y2));
        }
    }
    // The legend in the plot's top right corner: each drawn column's name beside a piece of its line.
    p.setClipping(false);
    if (!picture.Legend.empty()) {
        const double lineH = m.height() + 2, sample = 18;
        double width = 0;
        for (const PlotLegendEntry& e : picture.Legend) width = std::max<double>(width, m.horizontalAdvance(toQt(e.Name)));
        // The box ends 2 pixels inside the right edge. Its width is the sample line, the widest
        // name and 14 pixels: 8 of them stand before the name and 6 after it.
        const QRectF box(area.right() - width - sample - 16, area.top() + 2, width + sample + 14,
                         lineH * static_cast<double>(picture.Legend.size()) + 6);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(box);
        double y = box.top() + 3;
        for (const PlotLegendEntry& e : picture.Legend) {
            const QColor c = ColorOfValue(e.Colour);
            p.setPen(QPen(c, 2));
            p.drawLine(QPointF(box.left() + 4, y + lineH / 2), QPointF(box.left() + 4 + sample, y + lineH / 2));
            p.setPen(QPen(ink, 1));
            p.drawText(QPointF(box.left() + 8 + sample, y + m.ascent() + 1), toQt(e.Name));
            y += lineH;
        }
    }
}

frmStatictics::frmStatictics(Program& program, std::string pictureFile, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      PictureFile(std::move(pictureFile)),
      program_(program),
      engine_(std::make_unique<numcore::NumCore>(program.Settings)) {
    using components::PlacedChild;
    using components::TwipsRect;
    setObjectName("frmStatictics");
    setWindowTitle(QString::fromUtf8("Статистика"));
    setWindowIcon(ProgramIcon());
    setFixedSize(TwipsRect(0, 0, 7080, 7440).size());
    tblMain_ = PlacedChild<QToolBar>(this, "tblMain", TwipsRect(0, 0, 7080, 420));
    tblMain_->setIconSize(QSize(20, 20));
    for (const char* key : {"DrawGraph", "BuildTable"}) {
        QAction* a = tblMain_->addAction(ToolbarIcon(key), {});
        a->setObjectName(key);
    }
    tblMain_->actions()[0]->setToolTip(QString::fromUtf8("Построить график"));
    tblMain_->actions()[1]->setToolTip(QString::fromUtf8("Составить таблицу"));
    connect(tblMain_->actions()[0], &QAction::triggered, this, &frmStatictics::DrawGraph);
    connect(tblMain_->actions()[1], &QAction::triggered, this, &frmStatictics::BuildTable);
    picGraphic_ = PlacedChild<QLabel>(this, "picGraphic", TwipsRect(120, 480, 6800, 6800));
    picGraphic_->setFrameShape(QFrame::StyledPanel);
    // The canvas has the label's pixel size, so painting and scanning need no scaling.
    canvas_ = QImage(picGraphic_->size(), QImage::Format_RGB32);

    RunPlotDialog = [](frmGraphPlot& d) { d.exec(); };
    RunBuildDialog = [](frmBuildTable& d) { d.exec(); };
    ChooseColor = &AskColor;

    LangLoad();
    // A new QImage holds undefined pixels, so it is filled before it can be shown, also when there
    // is no picture to load.
    ClearCanvas();
    // A picture that does not load is told when the build reads it.
    if (!PictureFile.empty()) LoadPicture(false);
    ShowCanvas();
    if (owner) components::CentreOnOwner(*this, *owner);
    else components::CentreOnScreen(*this);
}

// Defined here because the header only declares NumCore and QTemporaryFile, and the unique_ptr
// members need the complete types to delete them.
frmStatictics::~frmStatictics() = default;

// A missing caption keeps the built-in title. The tooltips are matched by the object names of the
// actions, so their order in the language file does not matter.
void frmStatictics::LangLoad() {
    auto& stat = *program_.Language.Statistic();
    if (const std::string caption = stat.Main()->Item(1); !caption.empty()) setWindowTitle(toQt(caption));
    const auto& tips = *stat.ToolBar();
    for (long long i = 1; i <= static_cast<long long>(tips.Count()); ++i)
        for (QAction* a : tblMain_->actions())
            if (a->objectName().toStdString() == tips.Key(i)) a->setToolTip(toQt(tips.Item(i)));
}

void frmStatictics::ClearCanvas() { canvas_.fill(palette().color(QPalette::Base)); }

// Clears the canvas first, so a failed load leaves it blank rather than showing the old content.
// No picture file counts as success with a blank canvas; tell decides whether a failure is
// reported.
bool frmStatictics::LoadPicture(bool tell) {
    ClearCanvas();
    if (PictureFile.empty()) return true;
    QImageReader reader(toQt(PictureFile));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (tell)
            Warn("gridpad_picture_not_loaded", "The picture %1 could not be loaded:\n%2",
                 {PictureFile, reader.errorString().toStdString()});
        return false;
    }
    // Drawn unscaled from the top left corner: a larger picture is cropped to the canvas, a
    // smaller one leaves the background colour around it.
    QPainter(&canvas_).drawImage(0, 0, picture);
    return true;
}

void frmStatictics::ShowCanvas() { picGraphic_->setPixmap(QPixmap::fromImage(canvas_)); }

// Show events also come when a minimised window is restored; activated_ keeps those from starting
// the action again.
void frmStatictics::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (activated_) return;
    activated_ = true;
    // The first showing runs its action once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (!PictureFile.empty()) BuildTable();
        else DrawGraph();
    });
}

// Resets the window for another showing, which then starts with the plot because PictureFile is
// empty. Done releases a waiting main window even though no table was built.
void frmStatictics::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    activated_ = false;
    PictureFile.clear();
    Done();
}

// The flag is set before the signal, so a slot that looks at BuildDone already finds it true.
void frmStatictics::Done() {
    BuildDone = true;
    emit BuildFinished();
}

// Passes on ownership, and a second call gives null. QTemporaryFile deletes its file when
// destroyed, so the receiver must keep the object for as long as it needs the file.
std::unique_ptr<QTemporaryFile> frmStatictics::TakeBuiltTable() { return std::move(built_); }

void frmStatictics::DrawGraph() {
    frmGraphPlot dialog(this, program_, ChooseColor);
    // Lets the dialog test the columns while it is still open; the range computed here is thrown
    // away. PlanPlot can still refuse afterwards, and then the previous plot stays on the canvas.
    dialog.Check = [this](const std::vector<PlotColumn>& columns) {
        double top = 0, bottom = 0;
        return PlotRange(*engine_, columns, top, bottom);
    };
    dialog.Form_Load();
    RunPlotDialog(dialog);
    if (dialog.PlotCancelled) return;
    PlotRefusal why = PlotRefusal::None;
    const auto picture = PlanPlot(program_.DataBase(), *engine_, dialog.Plot, why);
    if (!picture) {
        TellRefusal(why);
        return;
    }
    ClearCanvas();
    PaintPlot(canvas_, *picture);
    plotArea_ = PlotArea(canvas_, *picture);
    ShowCanvas();
}

// Reads the picture from its file again, so a plot drawn in the meantime is not scanned by
// mistake. Closing the dialog without confirming ends the build without calling Done, so a waiting
// window goes on waiting.
void frmStatictics::BuildTable() {
    if (!LoadPicture(true)) return;
    ShowCanvas();
    frmBuildTable dialog(this, program_, ChooseColor);
    dialog.Form_Load();
    RunBuildDialog(dialog);
    BuildCancelled = dialog.BuildCancelled;
    if (!dialog.BuildConfirmed) return;

    ScanSettings settings{dialog.BuildColumns, dialog.BuildColors, dialog.BeginValue, dialog.EndsValue,
                          dialog.StepValue};
    ScanRefusal why = ScanRefusal::None;
    const QImage& picture = canvas_;
    // The pixels are turned into 0x00BBGGRR, the form the dialog's colours have, so pure blue is
    // compared as 0xFF0000. The scan covers the whole canvas, including the background beside a
    // small picture.
    const auto table = ScanPicture(settings, picture.width(), picture.height(), [&picture](int x, int y) {
        return ValueOfColor(QColor(picture.pixel(x, y)));
    }, why);
    if (!table) {
        switch (why) {
            case ScanRefusal::NoColumns: Warn("gridpad_build_no_columns", "Add the columns of the new table first."); break;
            case ScanRefusal::NoStep: Warn("gridpad_build_no_step", "The step of the values must not be 0."); break;
            default: Warn("gridpad_build_no_range", "The end value must differ from the start value."); break;
        }
        return;
    }
    const auto bytes = WriteScannedTable(*table);
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tabdbXXXXXX.xml");
    // The chain stops at the first failure; without bytes no file is created. The flush brings out
    // write errors while they can still be reported.
    const bool written = bytes && file->open() &&
                         file->write(bytes->data(), static_cast<qint64>(bytes->size())) ==
                             static_cast<qint64>(bytes->size()) &&
                         file->flush();
    if (!written) {
        Warn("gridpad_build_not_written", "The table file could not be written in %1:\n%2",
             {QDir::tempPath().toStdString(), bytes ? file->errorString().toStdString() : commonkit::TableText("gridpad_reason_every_separator_used", "Every separator occurs in the table.")});
        return;
    }
    file->close();
    // Replacing an earlier result that nobody took deletes its file. The names are filled in
    // before Done, because its slots may read them at once.
    built_ = std::move(file);
    BuiltTableFile = built_->fileName().toStdString();
    BuiltTableName = dialog.NewTable;
    Done();
}

}  // namespace gridpad
