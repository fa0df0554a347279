// Reads formulas and key sequences on stdin and prints what the calculator shows for each, one
// line out per line in. The program starts as a new user's first run does (an empty data folder,
// the shipped default settings), then:
//   F <mode> <unit> <formula>             the formula line in that number mode and angle unit
//   K <mode> <unit> <panel> <key>|<key>…  the buttons of a shipped panel, by action text; a key
//                                          of digits, "." and a leading "-" is typed on the digits
//   U <mode> <unit> <kind> <from> <to> <value>  the display converted as a unit chooser's
//                                          tunits.ini hands it back
//   P <mode> <unit> <pi> <e>              pi and e set as the options dialog sets them, for the
//                                          lines after it
//   T <mode> <unit> <on> <terms>          "calculate the trigonometric functions exactly" (on 0
//                                          or 1) and its count of series terms, as the options
//                                          dialog sets them, for the lines after it
//   R <mode> <unit> <begin> <end> <halvings> <polynomial>  the solver's polynomial roots, as its
//                                          wizard asks for them; the roots separated by ";"
//   S <mode> <unit> <power>               the sample plug-in's (1 + 1/n)^n
//   I <mode> <unit> <begin> <end> <step> <formula>  the integral window's sum of the formula in x
// Output: "OK <display>" or "ERR <message>" (line breaks of a message become blanks).
// A second argument names a folder of script files: they go into the data folder, and every
// function they declare ("/function Name") into the user's list of script functions.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "components/mathtools/integral/DefiniteIntegral.h"
#include "components/sampleplug/calc/ECalculation.h"
#include "components/shared/SettingNumber.h"
#include "components/solver/polynom/PolynomRoots.h"
#include "numcore/engine/CutPlaces.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/ScriptList.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelFile.h"
#include "panelkit/PanelGlobals.h"
#include "panelkit/PanelHost.h"
#include "panelkit/program/EngineLink.h"
#include "panelkit/program/Global.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"
#include "tallixp/app/DisplayTick.h"
#include "tallixp/app/PageMath.h"
#include "tallixp/app/Startup.h"

namespace fs = std::filesystem;

namespace {

std::string Flat(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

class Host : public tallixp::PanelHost {
public:
    void DisplayTimer(std::int32_t, bool) override {}
    void SetClipboardText(const std::string&) override {}
    platform::MessageAnswer ShowMessage(const platform::Message& m) override {
        messages.push_back(m.text);
        return platform::MessageAnswer::OK;
    }
    void PlaySound(const std::string&) override {}
    void ShowProgressWindow(tallixp::GroupPanel& panel, std::int32_t) override { panel.RunStartedCalculation(); }
    void ExitProgram() override {}
    std::vector<std::string> messages;
};

class NoWindows : public tallixp::StartupUi {};

// The script files of `folder` copied into the scripts folder of `home` (the shipped setting's
// "${DataDir}/Scripts"), and their functions listed in its fnc.lbf.
bool InstallScripts(const fs::path& folder, const fs::path& home) {
    std::vector<numcore::ScriptFunction> entries;
    std::error_code ec;
    fs::create_directories(home / "Scripts", ec);
    for (const auto& file : fs::directory_iterator(folder, ec)) {
        if (file.path().extension() != ".tds") continue;
        fs::copy_file(file.path(), home / "Scripts" / file.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("/function ")) continue;
            std::istringstream words(line.substr(10));
            std::string name;
            words >> name;
            entries.push_back({file.path().filename().string(), name});
        }
    }
    return !ec && numcore::ScriptList::Save(home / "fnc.lbf", entries,
                                            numcore::ScriptList::KeyFromSettings(*platform::SettingsStore::Shared()));
}

class Driver {
public:
    explicit Driver(const fs::path& resources) : resources_(resources) {
        g_.RegistrySettings = std::make_shared<commonkit::Registries>();
        g_.AttachEngine(std::make_shared<numcore::NumCore>(g_.RegistrySettings));
        panels_.Settings = g_.RegistrySettings;
        panels_.ProgramEngine = g_.Func;
        panels_.Program = &g_;
        panels_.Host = &host_;
        g_.Panels = &panels_;
        NoWindows ui;
        tallixp::Main(g_, ui);
    }

    std::string Line(const std::string& line) {
        std::istringstream in(line);
        std::string kind;
        int mode = 0, unit = 0;
        in >> kind >> mode >> unit;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        Mode(mode, unit);
        engineMessages_.Clear();
        host_.messages.clear();
        if (kind == "F") return Formula(rest);
        if (kind == "K") return Keys(rest);
        if (kind == "U") return Units(rest);
        if (kind == "P") return Constants(rest);
        if (kind == "T") return Trigonometry(rest);
        if (kind == "R") return Roots(mode, rest);
        if (kind == "S") return SamplePlugin(mode, rest);
        if (kind == "I") return Integral(mode, unit, rest);
        return "ERR bad input line";
    }

private:
    // As the options dialog applies a number mode and an angle unit.
    void Mode(int mode, int unit) {
        g_.TypeNum = mode;
        g_.DegreezType = unit;
        panels_.TypeNum = mode;
        if (g_.Engine) g_.Engine->NumberType(mode);
    }

    std::string Formula(const std::string& text) {
        if (!formula_) formula_ = std::make_unique<numcore::EquationCalc>(nullptr, nullptr);
        const tallixp::FormulaOutcome out = tallixp::EvaluateFormula(*formula_, g_, text);
        if (out.Display) return "OK " + *out.Display;
        std::string why = out.Error.empty() ? out.ErrorResult : out.Error;
        if (out.Message) why += " | " + out.Message->text;
        return "ERR " + Flat(why);
    }

    tallixp::GroupPanel* Panel(const std::string& file) {
        auto it = loaded_.find(file);
        if (it != loaded_.end()) return it->second.get();
        auto r = tallixp::ReadPanelFile(resources_ / "Panels" / file, panels_,
                                        [](const std::string&) { return false; }, false);
        if (!r.Panel) return nullptr;
        return (loaded_[file] = std::move(r.Panel)).get();
    }

    bool Click(tallixp::GroupPanel& p, const std::string& action) {
        for (std::int32_t i = 0; i <= p.UpperButton(); ++i) {
            tallixp::ButtonItem* b = p.Item(i);
            if (b && b->ActionName() == action) {
                b->ActivateButton(i);
                return true;
            }
        }
        return false;
    }

    std::string Keys(const std::string& rest) {
        const std::size_t space = rest.find(' ');
        tallixp::GroupPanel* p = Panel(rest.substr(0, space));
        if (!p) return "ERR no panel";
        std::vector<std::string> keys;
        std::string keyText = space == std::string::npos ? "" : rest.substr(space + 1);
        for (std::size_t at = 0; at <= keyText.size();) {
            std::size_t bar = keyText.find('|', at);
            if (bar == std::string::npos) bar = keyText.size();
            if (bar > at) keys.push_back(keyText.substr(at, bar - at));
            at = bar + 1;
        }
        Click(*p, "Text.Clear");
        Click(*p, "Mems.Clear");
        for (const std::string& k : keys) {
            if (!k.empty() && k.find_first_not_of("-0123456789.") == std::string::npos) {
                const bool negative = k[0] == '-';
                for (char c : negative ? k.substr(1) : k)
                    if (!Click(*p, std::string("Text.Add ") + c)) return "ERR no digit key";
                if (negative && !Click(*p, "Text.ChangeSign")) return "ERR no sign key";
            } else if (!Click(*p, k)) {
                return "ERR no key " + k;
            }
        }
        std::string why;
        for (const auto& m : host_.messages) why += m + " ";
        for (const auto& m : engineMessages_.Messages()) why += m.text + " ";
        if (!why.empty() || p->LastRunStatus() != tallixp::GroupPanel::RunStatus::Ok) return "ERR " + Flat(why);
        return "OK " + panels_.DisplayText;
    }

    std::string Constants(const std::string& rest) {
        std::istringstream in(rest);
        std::string pi, e;
        in >> pi >> e;
        g_.PiValue = pi;
        g_.ExpValue = e;
        if (g_.Engine) {
            g_.Engine->PiValue(pi);
            g_.Engine->ExpValue(e);
        }
        return "OK " + pi + " " + e;
    }

    std::string Trigonometry(const std::string& rest) {
        std::istringstream in(rest);
        int on = 0;
        std::int32_t terms = 0;
        if (!(in >> on >> terms)) return "ERR bad trigonometry line";
        g_.UsingTrigonometryExact = on != 0;
        g_.TrigonometryExact = terms;
        for (auto& [file, panel] : loaded_) {
            panel->UsingTrigonometryExact(on != 0);
            panel->TrigonometryExact(terms);
        }
        return "OK " + std::to_string(on) + " " + std::to_string(terms);
    }

    std::string Units(const std::string& rest) {
        std::istringstream in(rest);
        std::string kind, from, to, value;
        in >> kind >> from >> to >> value;
        std::ofstream(g_.DataFolder / "tunits.ini") << from << "\r\n" << to << "\r\n" << kind << "\r\n";
        std::string problem;
        const auto converted =
            tallixp::PickUpUnits(g_.DataFolder, value, *g_.Func, [&](const std::string& why) { problem = why; });
        if (!problem.empty()) return "ERR " + Flat(problem);
        return "OK " + converted.value_or(value);
    }

    std::string Roots(int mode, const std::string& rest) {
        std::istringstream in(rest);
        std::string begin, end, halvings, formula;
        in >> begin >> end >> halvings >> formula;
        if (!solverEngine_) solverEngine_ = std::make_unique<numcore::NumCore>(g_.RegistrySettings);
        const auto type = static_cast<numcore::fnNumberType>(mode);
        solverEngine_->NumberType(type);
        const solver::PolynomRootsResult r =
            solver::PolynomRoots(formula, begin, end, solver::HalvingsOf(halvings), type, *solverEngine_);
        if (r.status != solver::PolynomStatus::Solved) return "ERR status " + std::to_string(static_cast<int>(r.status));
        std::string out = "OK";
        for (std::size_t i = 0; i < r.roots.size(); ++i) out += (i ? ";" : " ") + r.roots[i];
        return out;
    }

    // A component's engine as its program sets it up: the calculator's settings, then the mode.
    numcore::NumCore& ComponentEngine(int mode) {
        if (!componentEngine_) {
            componentEngine_ = std::make_unique<numcore::NumCore>(g_.RegistrySettings);
            components::TakeProSettings(*g_.RegistrySettings, *componentEngine_);
        }
        componentEngine_->NumberType(static_cast<numcore::fnNumberType>(mode));
        componentEngine_->Active("");
        return *componentEngine_;
    }

    std::string SamplePlugin(int mode, const std::string& power) {
        const sampleplug::Calculation c = sampleplug::CalculateE(ComponentEngine(mode), power);
        if (c.outcome != sampleplug::Outcome::Result) return "ERR outcome " + std::to_string(static_cast<int>(c.outcome));
        return "OK " + c.text;
    }

    std::string Integral(int mode, int unit, const std::string& rest) {
        std::istringstream in(rest);
        std::string begin, end, step, formula;
        in >> begin >> end >> step >> formula;
        numcore::NumCore& sum = ComponentEngine(mode);
        numcore::EquationCalc evaluator;
        components::TakeProSettings(*g_.RegistrySettings, evaluator);
        evaluator.ExpExact(components::WholeSetting(components::ProSetting(*g_.RegistrySettings, "ExpCount")));
        evaluator.TypeNum(static_cast<numcore::fnNumberType>(mode));
        evaluator.DegrType(static_cast<numcore::fnDegreezType>(unit));
        mathtools::DefiniteIntegral integral(evaluator, sum, mode != 0);
        const mathtools::IntegralRange x{"x", platform::Val(begin), platform::Val(end), platform::Val(step), begin, step};
        const mathtools::IntegralResult r = integral.One(formula, x);
        if (r.status != mathtools::IntegralStatus::Ok) return "ERR status " + std::to_string(static_cast<int>(r.status));
        return "OK " + r.text;
    }

    fs::path resources_;
    tallixp::Global g_;
    tallixp::PanelGlobals panels_;
    Host host_;
    platform::MessageRecorder engineMessages_{platform::MessageAnswer::Cancel};
    std::unique_ptr<numcore::EquationCalc> formula_;
    std::unique_ptr<numcore::NumCore> solverEngine_;
    std::unique_ptr<numcore::NumCore> componentEngine_;
    std::map<std::string, std::unique_ptr<tallixp::GroupPanel>> loaded_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: calc_driver <resources folder> [<scripts folder>] < cases\n";
        return 2;
    }
    // A new user: an empty data folder, the shipped machine-wide defaults.
    std::string pattern = (fs::temp_directory_path() / "tallix-difftest-XXXXXX").string();
    const fs::path home = ::mkdtemp(pattern.data());
    ::setenv("TALLIX_HOME", home.c_str(), 1);
    ::setenv("TALLIX_PROGRAM_DIR", argv[1], 1);
    platform::SetYieldHook(nullptr);
    platform::SetSleeper([](std::uint32_t) {});
    if (argc > 2 && !InstallScripts(argv[2], home)) {
        std::cerr << "calc_driver: the scripts of " << argv[2] << " cannot be installed\n";
        return 2;
    }
    {
        Driver driver(argv[1]);
        std::string line;
        while (std::getline(std::cin, line)) {
            if (line.empty()) continue;
            std::string out;
            try {
                out = driver.Line(line);
            } catch (const std::exception& e) {
                out = std::string("ERR exception ") + Flat(e.what());
            }
            std::cout << out << '\n' << std::flush;
        }
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return 0;
}
