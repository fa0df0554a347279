#pragma once
// The colours of the classic window: the window background, the display's background and text,
// the memory labels and the buttons. Each colour shows as the face of its button, which opens the
// colour dialog; OK copies the five colours into the settings in memory (they are written with the
// other settings when the options are next confirmed), Cancel forgets them.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace commonkit {
class CommonDialogExtention;
class LanguageTable;
}  // namespace commonkit

namespace tallixp {

struct ColorSettings;

class frmColors : public QDialog {
    Q_OBJECT
public:
    frmColors(QWidget* owner, ColorSettings& colors, commonkit::LanguageTable* language);
    ~frmColors() override;

    // The colour dialog, starting from the given colour; nothing when cancelled. Replaced by tests.
    std::function<std::optional<std::int32_t>(std::int32_t current)> ChooseColor;

    void Form_Load();
    void cmdColor_Click(QPushButton* button);
    void cmdNull_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The colour a colour button shows, as the settings keep it.
    static std::int32_t ButtonColor(const QPushButton* button);
    static void SetButtonColor(QPushButton* button, std::int32_t color);

private:
    void ShowColors(const ColorSettings& colors);

    ColorSettings& colors_;
    commonkit::LanguageTable* language_;
    std::unique_ptr<commonkit::CommonDialogExtention> dialogs_;
    QPushButton* cmdMainIn_ = nullptr;
    QPushButton* cmdBackgroundText_ = nullptr;
    QPushButton* cmdLabelText_ = nullptr;
    QPushButton* cmdMemory_ = nullptr;
    QPushButton* cmdBackgroundButtons_ = nullptr;
};

// The colours the reset button gives, the shipped ones: button face for the window, the memory
// labels and the buttons, the window background and text for the display, all system colours.
ColorSettings ResetColors();

}  // namespace tallixp
