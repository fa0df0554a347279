#pragma once
// What the options control shows, control by control, and how a confirmed set of those values
// reaches the settings, the number engine and the calculator panel.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "panelkit/program/Global.h"

namespace tallixp {

class GroupPanel;

// The calculator panel's share of the options.
class OptionsPanelLink {
public:
    virtual ~OptionsPanelLink() = default;
    virtual void UseCache(bool value) = 0;
    virtual void UseQuickRadical(bool value) = 0;
    virtual void UsingTrigonometryExact(bool value) = 0;
    virtual void TrigonometryExact(std::int32_t value) = 0;
    virtual void CacheSize(std::int32_t value) = 0;
    virtual void LoadCache() = 0;
};

// The current panel behind the seam.
class GroupPanelOptionsLink : public OptionsPanelLink {
public:
    explicit GroupPanelOptionsLink(GroupPanel& panel) : panel_(panel) {}
    void UseCache(bool value) override;
    void UseQuickRadical(bool value) override;
    void UsingTrigonometryExact(bool value) override;
    void TrigonometryExact(std::int32_t value) override;
    void CacheSize(std::int32_t value) override;
    void LoadCache() override;

private:
    GroupPanel& panel_;
};

// Check box states as the boxes hold them.
enum CheckState : std::int32_t { Unchecked = 0, Checked = 1, Grayed = 2 };

// The value of every control that the confirm takes, named after the control.
struct OptionsValues {
    // Page 1
    std::string txtMemList;
    bool chkMemListUpdate = false;
    std::int32_t cboNumType = 0;
    std::int32_t chkMenuXP = Unchecked;
    bool chkMinTray = false;
    bool chkQuickSkin = false;
    bool chkPageOrient = false;
    bool chkCalcFormula = false;
    // Page 2
    std::int32_t udDev = 0;
    std::int32_t udRadical = 0;
    std::int32_t udLog = 0;
    bool chkDelMore = false;
    std::int32_t udDelMoreMuch = 0;
    std::int32_t udDelMoreStep = 0;
    // Page 3
    std::int32_t udExpn = 2;
    std::string txtNumExpn;
    std::int32_t udPi = 2;
    std::string txtPiNum;
    bool chkValuesInFiles = false;
    // Page 4
    std::string txtSimpleNum;
    bool chkIsHistoryWrite = false;
    bool chkIsShowMove = false;
    bool chkScreenSaverNoExist = false;
    bool chkCalcSave = false;
    bool chkStartLog = false;
    std::string txtTablo = "65";
    // Page 5
    std::int32_t cboTrigonometryUnits = 0;
    std::int32_t cboAreaFunc = 0;
    bool chkTrigonomExact = false;
    std::string txtTrigonomExact;
    // Page 6
    std::int32_t udOptimizationSum = 100;
    std::int32_t udOptimizationMulti = 100;
    std::int32_t fsbProcessor = 100;
    bool chkUseCache = false;
    std::int32_t udCacheSize = 2;
    bool chkConvertCache = false;
    bool chkQuickRadical = false;
    // Page 8
    bool chkEffects = false;
    std::int32_t cboCloseEffect = 0;
    std::string txtCloseEffectSound;
    std::string txtCalcFinishSound;
    bool chkKeysScheme = false;
    std::string txtKeyScheme;
    // Page 9: the selected theme file; empty when the list has none.
    std::string cboToolbar;

    bool operator==(const OptionsValues&) const = default;
};

// The toolbar theme files (names ending in "xml", any case) of the Toolbar folder below the
// settings folder, together with the shipped ones, sorted; none when there is no such folder.
std::vector<std::string> ToolbarThemes(const std::string& settingsFolder);
// The entry to select: the saved theme when the list has it, else the first; -1 for none.
int ToolbarSelection(const std::vector<std::string>& themes, const std::string& saved);

// The confirm: stores the values in the settings, writes the number mode at once, hands the
// engine and the panel (when there is one) their values and saves every setting.
void ApplyOptions(const OptionsValues& v, Global& g, OptionsPanelLink* panel);

}  // namespace tallixp
