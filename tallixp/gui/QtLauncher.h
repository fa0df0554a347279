#pragma once
// Starting programs and opening documents the desktop's way: a program with an argument list
// (never through a shell), a document or address with the desktop's viewer.
#include "tallixp/app/FileTypes.h"

namespace tallixp {

class QtLauncher : public Launcher {
public:
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool OpenDocument(const std::string& fileOrUrl) override;
};

}  // namespace tallixp
