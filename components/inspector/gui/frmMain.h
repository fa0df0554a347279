#pragma once
// The symbolic analysis program's window: a formula simplified, and a formula derived or
// integrated by a variable, with the texts of the program's XML language file.
#include <QDialog>
#include <memory>

#include "components/inspector/analysis/FormulaAnalysis.h"
#include "components/inspector/lang/InspectorLanguages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace commonkit {
class Registries;
}

namespace inspector {

class frmMain : public QDialog {
    Q_OBJECT
public:
    explicit frmMain(std::shared_ptr<commonkit::Registries> settings = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    void Form_Load();
    // Puts the table's texts on the window (after loading).
    void ApplyTexts();
    void cmdSimp_Click();
    void cmdDiff_Click();
    void cmdOK_Click();

    InspectorLanguages& Languages() { return languages_; }

private:
    void Show(const AnalysisResult& result);

    std::shared_ptr<commonkit::Registries> settings_;
    InspectorLanguages languages_;
    FormulaAnalysis analysis_;

    QLabel* lblFormulaSimp_;
    QLineEdit* txtFormula_;
    QCheckBox* chkNumSimp_;
    QPushButton* cmdSimp_;
    QLineEdit* txtResult_;
    QLabel* lblDifferIntgr_;
    QLineEdit* txtFormulaDiff_;
    QPushButton* cmdDiff_;
    QLabel* lblActDiff_;
    QComboBox* cboActDiff_;
    QLabel* lblVariable_;
    QLineEdit* txtVariable_;
    QLabel* lblCountDiff_;
    QLineEdit* txtCountDiff_;
    QPushButton* cmdOK_;
};

}  // namespace inspector
