#pragma once
// The standard dialogs every program shows (open, save, colour, font, printer, folder, help),
// driven by properties that keep their values from one call to the next.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

class QPrinter;

namespace commonkit {

// What writing Action shows.
enum CdlgExt_Actions : std::int32_t {
    cdlgOpen = 1,
    cdlgSave = 2,
    cdlgColor = 3,
    cdlgFont = 4,
    cdlgPrinter = 5,
    cdlgHelp = 6,
    cdlgAbout = 7,
    cdlgFolder = 8,
    cdlgFormat = 9,
    cdlgIcon = 10,
    cdlgRestart = 12,
    cdlgRun = 13,
    cdlgShutDown = 14,
};

// Option bits of the flags property; each dialog reads the bits that concern it.
enum CdlgExt_Flags : std::int32_t {
    // open and save
    cdlOFNAllowMultiselect = 512,
    cdlOFNCreatePrompt = 8192,
    cdlOFNExplorer = 524288,
    cdlOFNExtensionDifferent = 1024,
    cdlOFNFileMustExist = 4096,
    cdlOFNHelpButton = 16,
    cdlOFNHideReadOnly = 4,
    cdlOFNLongNames = 2097152,
    cdlOFNNoChangeDir = 8,
    cdlOFNNoDereferenceLinks = 1048576,
    cdlOFNNoLongNames = 262144,
    cdlOFNNoReadOnlyReturn = -32768,
    cdlOFNNoValidate = 256,
    cdlOFNOverwritePrompt = 2,
    cdlOFNPathMustExist = 2048,
    cdlOFNReadOnly = 1,
    cdlOFNShareAware = 16384,
    // colour
    cdlCCFullOpen = 2,
    cdlCCHelpButton = 8,
    cdlCCPreventFullOpen = 4,
    cdlCCRGBInit = 1,
    // printer
    cdlPDAllPages = 0,
    cdlPDCollate = 16,
    cdlPDDisablePrintToFile = 524288,
    cdlPDHelpButton = 2048,
    cdlPDHidePrintToFile = 1048576,
    cdlPDNoPageNums = 8,
    cdlPDNoSelection = 4,
    cdlPDNoWarning = 128,
    cdlPDPageNums = 2,
    cdlPDPrintSetup = 64,
    cdlPDPrintToFile = 32,
    cdlPDReturnDC = 256,
    cdlPDReturnDefault = 1024,
    cdlPDReturnIC = 512,
    cdlPDSelection = 1,
    cdlPDUseDevModeCopies = 262144,
    // font
    cdlCFANSIOnly = 1024,
    cdlCFApply = 512,
    cdlCFBoth = 3,
    cdlCFEffects = 256,
    cdlCFFixedPitchOnly = 16384,
    cdlCFForceFontExist = 65536,
    cdlCFHelpButton = 4,
    cdlCFLimitSize = 8192,
    cdlCFNoFaceSel = 524288,
    cdlCFNoSimulations = 4096,
    cdlCFNoSizeSel = 2097152,
    cdlCFNoStyleSel = 1048576,
    cdlCFNoVectorFonts = 2048,
    cdlCFPrinterFonts = 2,
    cdlCFScalableOnly = 131072,
    cdlCFScreenFonts = 1,
    cdlCFTTOnly = 262144,
    cdlCFWYSIWYG = -32768,
    // exit
    Restart_Logoff = 0,
    Restart_ShutDown = 1,
    Restart_Reboot = 2,
    Restart_Force = 4,
    // run dialog
    Run_NoBrowse = 16,
    Run_NoDefault = 32,
    Run_CalcDir = 64,
    Run_NoLable = 128,
    // object properties
    ObjProp_System = 0,
    ObjProp_Printer = 256,
    ObjProp_File = 512,
    ObjProp_Mouse = 768,
    ObjProp_Locale = 1024,
    ObjProp_MMedia = 1280,
    ObjProp_TimeDate = 1536,
    ObjProp_Network = 1792,
    ObjProp_Screen = 2048,
    ObjProp_Internet = 2304,
    // folder browser
    Folder_COMPUTER = 4096,
    Folder_PRINTER = 8192,
    Folder_INCLUDEFILES = 16385,
};

enum CdlgEx_IconSize : std::int32_t { IconSizeSmall = 16, IconSizeLarge = 32 };

enum CdlgExt_HelpCommand : std::int32_t {
    HelpCommandHelp = 258,
    HelpContents = 3,
    HelpContext = 1,
    HelpContextPOPUP = 8,
    HelpForceFile = 9,
    HelpHelpOnHelp = 4,
    HelpIndex = 3,
    HelpKeyHelp = 257,
    HelpPartialKey = 261,
    HelpQuit = 2,
    HelpSetContents = 5,
    HelpSetIndex = 5,
    HelpMultiKey = 513,
    HelpSetWinPos = 515,
};

enum Reboot_Constanse : std::int32_t { EWX_LOGOFF = 0, EWX_SHUTDOWN = 1, EWX_REBOOT = 2 };

enum SystemType : std::int32_t { winVer9x = 0, winVerNT = 1 };

// Thrown by a cancelled open, save, colour, font or printer dialog when CancelError is set.
class DialogCancelled : public std::runtime_error {
public:
    DialogCancelled() : std::runtime_error("dialog cancelled") {}
};

class CommonDialogExtention {
public:
    CommonDialogExtention();
    ~CommonDialogExtention();
    CommonDialogExtention(const CommonDialogExtention&) = delete;
    CommonDialogExtention& operator=(const CommonDialogExtention&) = delete;

    std::uint8_t FontCharSet() const { return fontCharSet_; }
    void FontCharSet(std::uint8_t value) { fontCharSet_ = value; }
    // Shows the dialog of a CdlgExt_Actions value; other values do nothing.
    void Action(std::int32_t value);
    bool CancelError() const { return cancelError_; }
    void CancelError(bool value) { cancelError_ = value; }
    QWidget* hOwner() const { return owner_; }
    void hOwner(QWidget* value) { owner_ = value; }
    std::int32_t flags() const { return flags_; }
    void flags(std::int32_t value) { flags_ = value; }
    const std::string& DialogTitle() const { return dialogTitle_; }
    void DialogTitle(std::string value) { dialogTitle_ = std::move(value); }
    const std::string& DialogPrompt() const { return dialogPrompt_; }
    void DialogPrompt(std::string value) { dialogPrompt_ = std::move(value); }
    const std::string& AppName() const { return appName_; }
    void AppName(std::string value) { appName_ = std::move(value); }
    std::intptr_t hIcon() const { return hIcon_; }
    void hIcon(std::intptr_t value) { hIcon_ = value; }
    bool Bold() const { return bold_; }
    void Bold(bool value) { bold_ = value; }
    const std::string& FontName() const { return fontName_; }
    void FontName(std::string value) { fontName_ = std::move(value); }
    std::int32_t FontSize() const { return fontSize_; }
    void FontSize(std::int32_t value) { fontSize_ = value; }
    bool Italic() const { return italic_; }
    void Italic(bool value) { italic_ = value; }
    bool StrikeThru() const { return strikeThru_; }
    void StrikeThru(bool value) { strikeThru_ = value; }
    bool Underline() const { return underline_; }
    void Underline(bool value) { underline_ = value; }
    const std::string& DefaultExt() const { return defaultExt_; }
    void DefaultExt(std::string value) { defaultExt_ = std::move(value); }
    const std::string& FileName() const { return fileName_; }
    void FileName(std::string value) { fileName_ = std::move(value); }
    const std::string& FileTitle() const { return fileTitle_; }
    void FileTitle(std::string value) { fileTitle_ = std::move(value); }
    const std::string& Filter() const { return filter_; }
    void Filter(std::string value) { filter_ = std::move(value); }
    std::int32_t FilterIndex() const { return filterIndex_; }
    void FilterIndex(std::int32_t value) { filterIndex_ = value; }
    // Open and save: files ending in "." + suffix show `name` as their type (FileTypeNames).
    void TypeName(std::string suffix, std::string name) { typeNames_.emplace_back(std::move(suffix), std::move(name)); }
    const std::string& InitDir() const { return initDir_; }
    void InitDir(std::string value) { initDir_ = std::move(value); }
    // 16 or 32; any other value reads and is stored as 32.
    std::int32_t IconSize();
    void IconSize(std::int32_t value);
    std::int32_t HelpCommand() const { return helpCommand_; }
    void HelpCommand(std::int32_t value) { helpCommand_ = value; }
    const std::string& HelpFile() const { return helpFile_; }
    void HelpFile(std::string value) { helpFile_ = std::move(value); }
    std::int32_t HelpKey() const { return helpKey_; }
    void HelpKey(std::int32_t value) { helpKey_ = value; }
    std::int32_t RGBResult() const { return rgbResult_; }
    void RGBResult(std::int32_t value) { rgbResult_ = value; }

    // Desktop-shell dialogs of the original platform: they have no counterpart here and no
    // caller, so they do nothing and return their neutral value.
    void ShowShutDown() {}
    void ShowRestart() {}
    void ShowRun() {}
    std::int32_t ShowFormat(std::int32_t iDrive = 0, std::int32_t iCapacity = 0,
                            std::int32_t iFormatType = 0);
    void ShowIcon() {}
    void ShowObjectProp(const std::string& sObjectName = {}, const std::string& sTab = {});
    void ShowAbout() {}
    void ShowFindFiles() {}

    // Folder browser: a chosen folder becomes InitDir; returns InitDir (unchanged when cancelled).
    std::string ShowFolder();
    // Open and save: fail with error 5 for an over-long FileName and 9 for an empty Filter.
    // Confirmed: FileName, FileTitle and FilterIndex (1-based) take the choice. Cancelled:
    // FileName is emptied, then DialogCancelled is thrown when CancelError is set.
    void ShowOpen();
    void ShowSave();
    // Opens HelpFile in the desktop's viewer (HelpQuit does nothing).
    void ShowHelp();
    void ShowColor();
    void ShowFont();
    // Sets up Printer(); says "Printer Error" through the message sink when it is unusable.
    void ShowPrinter();
    // Logging off or shutting the machine down is not this suite's business: does nothing.
    bool CrazyReBoot(std::int32_t Index, bool Force);
    void StopCrazyReBoot() {}
    // The family test of the environment: winVerNT when "OS=Windows_NT" is among its first
    // 33 entries, else winVer9x.
    std::int32_t GetWindowsType() const;
    // Opens FileName in the desktop's viewer, Topic as the fragment; returns at once.
    void ShowWebHelp(const std::string& Topic = {});
    // There is no Windows folder: empty text.
    std::string GetWindowsPath() const { return {}; }

    // The program's current printer, which ShowPrinter sets up. The class keeps one of its
    // own unless the program hands in the printer its print code uses.
    QPrinter& Printer();
    void SetPrinter(QPrinter* printer);

    // Longest FileName accepted before a file dialog (the platform's path limit).
    static constexpr std::size_t kMaxFileName = 4095;

private:
    void RunFileDialog(bool save);
    int OwnerDpiY() const;

    std::uint8_t fontCharSet_ = 0;
    bool cancelError_ = false;
    QPointer<QWidget> owner_;
    std::int32_t flags_ = 0;
    std::string dialogTitle_;
    std::string dialogPrompt_;
    std::string appName_;
    std::intptr_t hIcon_ = 0;
    bool bold_ = false;
    std::string fontName_;
    std::int32_t fontSize_ = 0;
    bool italic_ = false;
    bool strikeThru_ = false;
    bool underline_ = false;
    std::string defaultExt_;
    std::string fileName_;
    std::string fileTitle_;
    std::string filter_;
    std::vector<std::pair<std::string, std::string>> typeNames_;
    std::int32_t filterIndex_ = 0;
    std::string initDir_;
    std::int32_t iconSize_ = 0;
    std::int32_t helpCommand_ = 0;
    std::string helpFile_;
    std::int32_t helpKey_ = 0;
    std::int32_t rgbResult_ = 0;

    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_ = nullptr;
};

}  // namespace commonkit
