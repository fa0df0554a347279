#pragma once
// Small hand-made skins for the layout tests: a version 5 or 6 file from view lines and region
// blocks, or a version 2 file from global lines, loaded into a model and handed to a layout.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SkinHome.h"
#include "skinkit/layout/SkinCoordinates.h"
#include "skinkit/layout/UpdateSkin.h"

namespace commonkit_test {

inline std::string SkinLines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// A region block of a version 5 or 6 file.
inline std::string RegionBlock(const std::string& name, std::initializer_list<std::string> regions,
                               std::initializer_list<std::string> combine) {
    std::string s = SkinLines({"/Region " + name, "/Regions"});
    for (const auto& l : regions) s += l + "\r\n";
    s += SkinLines({"\\Regions", "/Arifmetics"});
    for (const auto& l : combine) s += l + "\r\n";
    return s + SkinLines({"\\Arifmetics", "\\Region"});
}

class SkinLayoutHome : public SkinHome {
protected:
    // Loads a version 5 or 6 skin; global holds lines such as "SkinView=1".
    std::shared_ptr<commonkit::TallixSkins> LoadV56(int version, const std::vector<std::string>& view,
                                                    const std::string& regions, const std::string& global = {}) {
        std::string text = SkinLines({"Tallix Skin", "Version=" + std::to_string(version), "Name=L", "Caption=L",
                                      "/Global"}) +
                           global + SkinLines({"\\Global", "/WindowMain", "/View"});
        for (const auto& l : view) text += l + "\r\n";
        text += SkinLines({"\\View", "/ViewRegions"}) + regions +
                SkinLines({"\\ViewRegions", "\\WindowMain", "/Info", "\\Info"});
        return Load("L", text);
    }
    // Loads a version 2 skin from its global lines.
    std::shared_ptr<commonkit::TallixSkins> LoadV2(std::initializer_list<std::string> global) {
        std::string text = SkinLines({"Tallix Skin", "Version=2", "Name=Old", "/Global"});
        for (const auto& l : global) text += l + "\r\n";
        return Load("Old", text);
    }
    std::shared_ptr<commonkit::TallixSkins> Load(const std::string& name, const std::string& text) {
        WriteSkin(name, name + ".tsk", text);
        std::shared_ptr<commonkit::TallixSkins> m = NewModel();
        m->LoadSkin(name);
        EXPECT_TRUE(m->ErrorsLoad()) << m->ErrorsMessage();
        return m;
    }
    // A layout of the skin at tpp twips per pixel on both axes, for a panel of that size in twips.
    static commonkit::UpdateSkin Layout(std::shared_ptr<commonkit::TallixSkins> skin, double panelWidth,
                                        double panelHeight, double tpp = 15) {
        commonkit::UpdateSkin layout(std::move(skin));
        layout.TwipsPerPixel(tpp, tpp);
        SetPanel(layout, panelWidth, panelHeight);
        return layout;
    }
    static void SetPanel(commonkit::UpdateSkin& layout, double width, double height) {
        layout.PanelsSize()->x(commonkit::SkinNumberText(width));
        layout.PanelsSize()->Y(commonkit::SkinNumberText(height));
    }
};

// The outputs with some of them changed.
inline std::map<std::string, std::string> With(std::map<std::string, std::string> outputs,
                                               std::initializer_list<std::pair<const std::string, std::string>> changes) {
    for (const auto& [name, value] : changes) outputs[name] = value;
    return outputs;
}

// Every output of a layout as "x,Y" by name, and the two line lists joined with "|".
inline std::map<std::string, std::string> Outputs(commonkit::UpdateSkin& layout) {
    std::map<std::string, std::string> all;
#define TALLIX_TEST_OUTPUT(Name) all[#Name] = layout.Name()->All();
    TALLIX_UPDATE_SKIN_POSITIONS(TALLIX_TEST_OUTPUT)
#undef TALLIX_TEST_OUTPUT
    all["Regions"] = layout.Regions()->GetTextExpression("|");
    all["Arifmetics"] = layout.Arifmetics()->GetTextExpression("|");
    return all;
}

}  // namespace commonkit_test
