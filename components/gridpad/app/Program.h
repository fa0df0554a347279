#pragma once
// What gridpad keeps for its whole run: the settings, the start-up values and dialog answers,
// the texts and the one table model (made on first use). main creates one and runs Main; tests
// create their own.
#include <memory>
#include <string>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "components/gridpad/lang/LangGridPad.h"
#include "components/gridpad/model/Session.h"
#include "components/gridpad/model/XDataBase.h"

namespace gridpad {

inline constexpr const char* kProKey = "Software\\Tallix\\Pro";
inline constexpr const char* kGridPadKey = "Software\\Tallix\\Settings\\Plugins\\GridPad";

struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings = nullptr);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the settings into the session, then the language texts (a failure is told and
    // start-up goes on).
    void Main();

    // The table model, made the first time it is asked for.
    XDataBase& DataBase();

    // The table options dialog's OK: keeps and stores the separator and the login choice. An
    // empty separator is refused (false) and nothing changes; a write that fails is told.
    bool StoreTableOptions(const std::string& separator, bool useLogin);

    std::shared_ptr<commonkit::Registries> Settings;
    Session State;
    LangApp Language;
    // The keyed messages of the same language file.
    std::shared_ptr<commonkit::LanguageTable> Messages;

private:
    std::unique_ptr<XDataBase> database_;
};

// The character whose code the stored text holds, rounded half to even; code 0 and codes
// outside 1 to 255 give the empty text.
std::string SeparatorOf(const std::string& stored);
// The stored text of a separator: the decimal code of its first character (its byte in
// Windows-1251 when the character lies outside ASCII).
std::string SeparatorCode(const std::string& separator);

}  // namespace gridpad
