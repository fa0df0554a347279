#pragma once
// Starting programs and opening documents the desktop's way: a program with an argument list
// (never through a shell), a document or address with the desktop's viewer.
#include <QtGlobal>
#include <filesystem>

#include "tallixp/app/FileTypes.h"

namespace tallixp {

class Global;

// The folder the calculator starts the component programs from: that of the program folder
// (the settings' one, else the executable's own), lib/tallix/bin when installed.
std::filesystem::path ProgramFolderOf(const Global& g);

class QtLauncher : public Launcher {
public:
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool OpenDocument(const std::string& fileOrUrl) override;
    // The process id of the last start.
    qint64 StartedProcess = 0;
};

}  // namespace tallixp
