#pragma once
// The tariff dialog: the time bands of one tariff on three pages (week days, rest days,
// holidays) with the price of the selected band, and its holiday dates. It works on a copy of
// the tariff; OK puts the copy into the tariff list and the store, Cancel forgets it.
#include <QDialog>
#include <array>
#include <string>

#include "components/fracto/tariffs/TarifItem.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace fracto {

struct TarifSession;

class frmAddTarif : public QDialog {
    Q_OBJECT
public:
    frmAddTarif(TarifSession& session, QWidget* owner);

    // 1 after OK, 0 otherwise.
    int RetValue = 0;

    void Form_Load();
    void tabMain_Click();
    void cmdAdd_Click(DayKind kind);
    void cmdEdit_Click(DayKind kind);
    void cmdDel_Click(DayKind kind);
    void CopyBands(DayKind from, DayKind to);
    void cmdAddGoodDay_Click();
    void cmdEditGoodDay_Click();
    void cmdDelGoodDay_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    struct Page {
        QFrame* frame;
        QGroupBox *fraTime, *fraBuy;
        QListWidget* list;
        QLineEdit* price;
        QPushButton *add, *del, *edit;
    };
    void SetCaptions();
    // The Yes/No question of a message; true for Yes.
    bool Ask(const char* key);
    // The holiday-date input; empty when cancelled.
    std::string AskDate();
    Page MakePage(int index, const char* frame, const char* suffix, int width);
    void ListBand(DayKind kind, std::size_t i);
    void BandDialog(DayKind kind, const char* mode);
    Page& PageOf(DayKind kind) { return pages_[static_cast<int>(kind)]; }

    TarifSession& s_;
    QTabBar* tabMain_;
    std::array<Page, 3> pages_;
    QPushButton *cmdCopyWeekToRest_, *cmdCopyWeekToHoly_, *cmdCopyRestToHoly_;
    QGroupBox* fraGoodDay_;
    QListWidget* lstGoodDay_;
    QPushButton *cmdAddGoodDay_, *cmdDelGoodDay_, *cmdEditGoodDay_;
    QPushButton *cmdOK_, *cmdCancel_;
};

}  // namespace fracto
