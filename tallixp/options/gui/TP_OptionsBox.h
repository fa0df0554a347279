#pragma once
// The options editor both options dialogs embed: a page tree on the left and one page of
// controls beside it. The host calls ExecLoad before each showing and ExecOK on confirm; the
// pages keep their number boxes in range, show the pi and e previews and apply the few values
// that take effect at once (the last folder, the prime-number file, the key sounds, the pi and
// e texts, the two fonts).
//
// TP_OptionsBox.cpp holds the properties, ExecLoad and ExecOK; TP_OptionsBox_pages.cpp builds
// the pages; TP_OptionsBox_behaviour.cpp holds what the pages do while the user edits.
#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "panelkit/program/Global.h"
#include "tallixp/options/OptionRules.h"
#include "tallixp/options/OptionsValues.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace commonkit {
class CommonDialogExtention;
class MessageItem;
}
namespace imagectl {
class XPFrame;
}

namespace tallixp {

class UpDownButtons;

class TP_OptionsBox : public QWidget {
    Q_OBJECT
public:
    // Design size in twips.
    static constexpr int kDesignWidth = 9810;
    static constexpr int kDesignHeight = 6015;

    explicit TP_OptionsBox(Global& g, QWidget* parent = nullptr);
    ~TP_OptionsBox() override;

    QColor BackColor() const { return backColor_; }
    // The background of the surface and of every child but text boxes, lists and the tree.
    void BackColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }
    // The text colour of labels, check boxes and group frames (page captions stay blue).
    void ForeColor(const QColor& color);
    std::int16_t BorderStyle() const { return borderStyle_; }
    void BorderStyle(std::int16_t style);
    void Refresh() { update(); }

    // Captions from the language table, then every control from the settings; false always.
    bool ExecLoad();
    // Stores the edited values and saves the settings; true always.
    bool ExecOK();

    const QString& OKCaption() const { return okCaption_; }
    void OKCaption(const QString& text) { okCaption_ = text; }
    const QString& CancelCaption() const { return cancelCaption_; }
    void CancelCaption(const QString& text) { cancelCaption_ = text; }
    const QString& TitleCaption() const { return titleCaption_; }
    void TitleCaption(const QString& text) { titleCaption_ = text; }

    // Colours of the current skin that ExecLoad applies; unset, the controls keep their own.
    std::optional<QColor> SkinForeColor;
    std::optional<QColor> SkinBackColor;

    // What the control shows now, as the confirm takes it.
    OptionsValues Values() const;

    // The width, from `from` up, at which the tree and every page show their captions whole:
    // hosts widen by what it exceeds their design width (longer texts of another language).
    int WidthNeeded(int from);

    // Shows the page frame of that name alone.
    void ShowPage(const QString& frameName);
    // The name of the visible page frame.
    QString VisiblePage() const;

    // The calculator panel that the confirm hands its values to; none: skipped.
    std::function<std::unique_ptr<OptionsPanelLink>()> PanelLink;
    // Asks for a file (title, filter, start folder, save dialog); empty when cancelled.
    std::function<std::string(const std::string&, const std::string&, const std::string&, bool)> ChooseFile;
    // Asks for a font, preset from the given one; nothing when cancelled.
    std::function<std::optional<FontDescription>(const FontDescription&)> ChooseFont;
    // The millisecond clock of the speed measurement.
    std::function<std::uint32_t()> Clock;
    // The common dialogs the file and font choices use; its owner is the host window.
    commonkit::CommonDialogExtention& Dialogs();

    // ---- page behaviours (TP_OptionsBox_behaviour.cpp) ----
    void tvwOptions_NodeClick(QTreeWidgetItem* node);
    void cmdMultiUpdate_Click();
    void cmdMemList_Click();
    void cmdCloseEffectSound_Click();
    void cmdCalcFinishSound_Click();
    void cmdSimpleNumBrowse_Click();
    void cmdSoundKeySchemeBrowse_Click();
    void cmdCloseEffectSoundTest_Click();
    void cmdCalcFinishSoundTest_Click();
    void cmdFontSplash_Click();
    void cmdNumInfoFont_Click();
    void chkValuesInFiles_Click();
    void CheckCacheFiles();

signals:
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The tree as wide as its widest caption (at least its design width), the pages beside it.
    void Arrange();
    int TreeWidthNeeded() const;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A number box, its up-down and how the two are tied.
    struct NumberBox {
        std::unique_ptr<UpDownModel> model;
        std::unique_ptr<NumberBoxBinding> binding;
        QLineEdit* txt = nullptr;
        UpDownButtons* ud = nullptr;
    };

    void BuildControls();
    void BuildPages();
    imagectl::XPFrame* AddPage(const char* name, const char* caption);
    // The pages' blue title, lightened on a dark surface so it stays readable.
    static QColor PageTitleColor(const QColor& back);
    imagectl::XPFrame* AddGroup(QWidget* parent, const char* name, const char* caption);
    QLabel* AddLabel(QWidget* parent, const char* name, const char* text);
    QCheckBox* AddCheck(QWidget* parent, const char* name, const char* text);
    QLineEdit* AddText(QWidget* parent, const char* name, const char* text = "");
    QPushButton* AddButton(QWidget* parent, const char* name, const char* text);
    QComboBox* AddList(QWidget* parent, const char* name, std::initializer_list<const char*> entries);
    NumberBox& AddNumberBox(QWidget* parent, const char* txtName, const char* udName, std::int32_t min,
                            std::int32_t max, std::int32_t value, NumberBoxRule rule);
    void Wire();

    void LoadOptionsCaptions();
    void SetControlsForeColor(const QColor& color);
    void SetUpDown(NumberBox& box, std::int32_t value);
    // The enabled-state rules of the check boxes that govern other controls.
    void ApplyDelMoreState();
    void ApplyTrigonometryState();
    void ApplyCacheState();
    void ApplyEffectsState();
    void ApplyKeysSchemeState();
    void ShowPiDigits();
    void ShowExpnDigits();
    // A page-behaviour message of the language table; nothing when the table lacks it.
    std::shared_ptr<commonkit::MessageItem> Message(const std::string& key) const;
    std::string SettingsFolder() const;
    // The four file buttons that remember the folder: false when the user cancelled.
    bool ChoosePathInto(const std::string& messageKey, QLineEdit* box, bool save);
    void ChooseFontFor(FontDescription& font, QLabel* sample);
    void ShowFontSample(const FontDescription& font, QLabel* sample, const QString& sizeText);
    void PlayTest(QLineEdit* box);

    template <class W>
    W* Child(const char* name) const {
        return findChild<W*>(QString::fromLatin1(name));
    }

    Global& g_;
    std::unique_ptr<commonkit::CommonDialogExtention> dialogs_;
    QColor backColor_;
    QColor foreColor_ = Qt::black;
    std::int16_t borderStyle_ = 0;
    QString okCaption_ = QStringLiteral("0");
    QString cancelCaption_ = QStringLiteral("0");
    QString titleCaption_ = QStringLiteral("0");
    bool loading_ = false;

    QTreeWidget* tvwOptions_ = nullptr;
    std::map<std::string, imagectl::XPFrame*> pages_;
    std::map<std::string, NumberBox> numberBoxes_;
    std::unique_ptr<UpDownModel> trigonomExactModel_;
};

}  // namespace tallixp
