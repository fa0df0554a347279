#pragma once
// The formula calculator's window: the formula tree, one input frame per formula (one shown at
// a time), the result box with its 26-character view and scroll bar, and Calculate, OK, Cancel
// and Apply. The texts come from the language table (ApplyLanguage).
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "commonkit/strings/StringList.h"
#include "components/quickcalc/formulas/Formulas.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace quickcalc {

struct FrameDef;
struct Program;

class frmQuickCalc : public QWidget {
    Q_OBJECT
public:
    explicit frmQuickCalc(Program& program, QWidget* parent = nullptr);
    ~frmQuickCalc() override;

    // The load step: start-up, the tree, the texts, the circle frame.
    void Form_Load();

    void FillTree();
    void ShowFrame(const std::string& name);
    void tvwMain_NodeClick(QTreeWidgetItem* node);
    void cboLineThreeType_Click();
    void cboGraviSType_Click();
    void cboCountJarType_Click();
    void cmdCalc_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdVectorsFolder_Click();
    void tmrMain_Timer();

    const std::string& CurrentKey() const { return currentKey_; }
    QTreeWidgetItem* Node(const std::string& key) const;

    // Ends the process at once (OK, Cancel, the unload step); tests count instead.
    std::function<void()> EndProcess;
    // Asks the user for the folder of the vector files; empty when cancelled.
    std::function<QString(const QString& title, const QString& start)> ChooseFolder;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void BuildFrame(const FrameDef& def);
    void PlaceRightColumn(const FrameDef& def);
    void ApplyLanguage();
    // Widens the formula tree to its longest name, moving what lies right of it.
    void FitTreeToNames();
    void ApplyFrameList(const std::string& key, const commonkit::StringList& list);
    void SetTarget(const std::string& target, const std::string& text);
    void ShowVectorsFolder();
    bool Apply();
    void TellWriteError(const std::filesystem::path& file, const std::string& error);
    FormulaInputs ReadInputs() const;
    std::string Text(long long item, const char* fallback);
    template <class T>
    T* Control(const std::string& name) const;

    Program& p_;
    std::string currentKey_;
    bool calculating_ = false;

    std::string HypotenuseText, Leg1Text, Leg2Text;
    commonkit::StringList GravityTexts;
    std::array<commonkit::StringList, 4> SubstanceNames;
    commonkit::StringList HeatInputLabels;

    QTreeWidget* tvwMain_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QScrollBar* hscResult_ = nullptr;
    QPushButton* cmdCalc_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QTimer* tmrMain_ = nullptr;
    std::map<std::string, QGroupBox*> frames_;
    std::map<std::string, QWidget*> controls_;
};

}  // namespace quickcalc
