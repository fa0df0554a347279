/*
 * Attach hooks lambdas into a control's events that append to one shared vector, so events and
 * property notices keep their common order. Events and Changes then split that vector by the
 * "changed " prefix.
 */
#pragma once
// Records what a picture control raises, as short texts in order: "MouseDown 1 0 70 70",
// "Click", "changed ViewState".
#include <sstream>
#include <string>
#include <vector>

#include "controls/imagectl/ControlTypes.h"

struct EventLog {
    std::vector<std::string> entries;

    // The lambdas hold this, so the log must stay alive and in place while the control can raise
    // events. Handlers assigned earlier are replaced, and a test may replace one of these
    // afterwards.
    void Attach(imagectl::ControlEvents& ev) {
        ev.Click = [this] { entries.push_back("Click"); };
        ev.DblClick = [this] { entries.push_back("DblClick"); };
        ev.KeyDown = [this](std::int16_t&, std::int16_t&) { entries.push_back("KeyDown"); };
        ev.KeyPress = [this](std::int16_t&) { entries.push_back("KeyPress"); };
        ev.KeyUp = [this](std::int16_t&, std::int16_t&) { entries.push_back("KeyUp"); };
        ev.MouseDown = [this](imagectl::MouseArgs& a) { Mouse("MouseDown", a); };
        ev.MouseMove = [this](imagectl::MouseArgs& a) { Mouse("MouseMove", a); };
        ev.MouseUp = [this](imagectl::MouseArgs& a) { Mouse("MouseUp", a); };
        ev.PropertyChanged = [this](const std::string& name) { entries.push_back("changed " + name); };
    }
    void Mouse(const char* what, const imagectl::MouseArgs& a) {
        std::ostringstream s;
        // Default stream formatting prints a whole coordinate such as 70.0f as "70".
        s << what << ' ' << a.Button << ' ' << a.Shift << ' ' << a.X << ' ' << a.Y;
        entries.push_back(s.str());
    }
    // The entries without the property notices.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.rfind("changed ", 0) != 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        // The prefix is eight characters long, so "changed Value" comes back as "Value".
        for (const auto& e : entries)
            if (e.rfind("changed ", 0) == 0) out.push_back(e.substr(8));
        return out;
    }
};
