#pragma once
// The language chooser: the language tables of the languages folder by their English names, the
// selected one's own name beside the list. OK asks whether to take the new language; Yes writes its
// file as the language of the suite and sets ChangeLanguage, which tells the opener to restart the
// program (the language is read only at start). No keeps the dialog open; Cancel closes it.
#include <QDialog>
#include <memory>
#include <vector>

#include "tallixp/dialogs/LanguageFiles.h"

class QLabel;
class QListWidget;

namespace commonkit {
class LanguageTable;
class Registries;
}  // namespace commonkit

namespace tallixp {

class frmLanguages : public QDialog {
    Q_OBJECT
public:
    frmLanguages(QWidget* owner, std::shared_ptr<commonkit::Registries> settings,
                 commonkit::LanguageTable* language);

    bool ChangeLanguage() const { return changeLanguage_; }
    void ChangeLanguage(bool value) { changeLanguage_ = value; }
    const std::vector<LanguageFile>& Files() const { return files_; }

    void Form_Load();
    void lstLanguages_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    // The selected entry, -1 while none is.
    int SelectedRow() const;

    std::shared_ptr<commonkit::Registries> settings_;
    commonkit::LanguageTable* language_;
    std::vector<LanguageFile> files_;
    bool changeLanguage_ = false;
    QListWidget* lstLanguages_ = nullptr;
    QLabel* lblInfo_ = nullptr;
};

}  // namespace tallixp
