#pragma once
// The number list generator's window: two pages on a tab strip, one writing a list of random
// numbers, the other the consecutive numbers between two limits.
#include <QDialog>
#include <memory>

#include "commonkit/gui/CommonDialogExtention.h"
#include "commonkit/strings/StringList.h"
#include "components/randomizer/lists/NumberLists.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace commonkit {
class Registries;
}
namespace imagectl {
class XPFrame;
}

namespace randomizer {

class frmRandomizer : public QDialog {
    Q_OBJECT
public:
    explicit frmRandomizer(std::shared_ptr<commonkit::Registries> settings = nullptr, QWidget* parent = nullptr);
    ~frmRandomizer() override;

    void Form_Load();
    void tabMain_Click(int tab);
    void cmdBrowseNumber_Click();
    void cmdBrowseStep_Click();
    void cmdGenerate_Click();
    void cmdGenerationStep_Click();
    // Hides every "frx" page but the one named, then shows it.
    void ShowPage(const QString& name);

    commonkit::CommonDialogExtention& Dialog() { return dialog_; }

private:
    // The folder of the last file chosen in a file dialog; empty before the first.
    std::string lastFolder_;
    QString Text(long long n, const char* fallback) const;
    void Browse(QLineEdit* box);
    // Writes the list; tells the user of a failure, or of the success with doneText.
    void WriteList(const std::vector<std::int64_t>& numbers, const QString& file, const QString& doneText);
    void Problem(const QString& text);
    // Whether the box holds a number; an empty box or one without a number is named by its label.
    bool FieldIsNumber(const QLineEdit* box, const QLabel* label);
    // Whether a file to save to is chosen; told where not.
    bool FileChosen(const QLineEdit* box);
    // The list does not fit in memory: nothing is written.
    void NoMemory(const QString& file);

    std::shared_ptr<commonkit::Registries> settings_;
    commonkit::StringList texts_;
    commonkit::CommonDialogExtention dialog_;
    RandomSequence sequence_;

    QTabBar* tabMain_;
    imagectl::XPFrame* frxNumbers_;
    QLineEdit* txtBrowseNumber_;
    QPushButton* cmdBrowseNumber_;
    QLabel* lblNumCount_;
    QLineEdit* txtNumCount_;
    QLabel* lblMaxDegree_;
    QLineEdit* txtMaxDegree_;
    QPushButton* cmdGenerate_;
    imagectl::XPFrame* frxStep_;
    QLabel* lblSaveFileDegree_;
    QLineEdit* txtBrowseStep_;
    QPushButton* cmdBrowseStep_;
    QLabel* lblLimit_;
    QLabel* lblFrom_;
    QLineEdit* txtFrom_;
    QLabel* lblTo_;
    QLineEdit* txtTo_;
    QLabel* lblNavigation_;
    QComboBox* cboNavigation_;
    QPushButton* cmdGenerationStep_;
};

}  // namespace randomizer
