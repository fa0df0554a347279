#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "commonkit/registry/Registries.h"
#include "components/rozovez/app/Program.h"
#include "components/rozovez/draw/FieldGeometry.h"
#include "components/rozovez/model/SquareSettings.h"
#include "platform/settings/SettingsStore.h"

using namespace rozovez;
namespace fs = std::filesystem;

namespace {

class Geometry : public ::testing::Test {
protected:
    Geometry() {
        home = fs::temp_directory_path() / ("rozovez-geo-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
    }
    ~Geometry() override { fs::remove_all(home); }
    fs::path home;
    std::shared_ptr<commonkit::Registries> settings;
};

constexpr double kInner = 8295;  // the picture's inner width in twips

}  // namespace

// RULED: ticks stand at round values.
TEST_F(Geometry, TicksOfAFieldFromMinusHundredToHundredStandAtRoundValues) {
    const auto ticks = FieldTicks(kInner, kInner, 200, 200);
    // The least step 500 twips apart is 200 * 500 / 8295 = 12.06: the step is 20, 829.5 twips.
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].label, "20");
    EXPECT_EQ(ticks[1].label, "40");
    EXPECT_EQ(ticks[2].label, "60");
    EXPECT_DOUBLE_EQ(ticks[0].x1, kInner / 2 + 829.5);
    EXPECT_DOUBLE_EQ(ticks[0].y1, kInner / 2 - 100);
    EXPECT_DOUBLE_EQ(ticks[0].textX, kInner / 2 + 779.5);
    std::size_t right = 0;
    while (right < ticks.size() && ticks[right].x1 > kInner / 2 && ticks[right].y1 == kInner / 2 - 100) ++right;
    EXPECT_EQ(right, 5u);  // 20 .. 100, the last at the edge
    EXPECT_EQ(ticks[right - 1].label, "100");
    EXPECT_EQ(ticks[right + 1].label, "-40");
    EXPECT_DOUBLE_EQ(ticks[right + 1].textX, kInner / 2 - 1659 + 50);
    EXPECT_EQ(ticks.size(), 4 * right);
}

TEST_F(Geometry, RoundStepsAndTheirLabels) {
    const struct {
        double span;
        bool degrees;
        double step;
        std::vector<std::string> labels;
    } cases[] = {
        {30, false, 2, {"2", "4", "6", "8", "10", "12", "14", "16"}},
        {2, false, 0.2, {"0.2", "0.4", "0.6", "0.8", "1"}},  // sin's peak on a label
        {2.4, false, 0.2, {"0.2", "0.4", "0.6", "0.8", "1", "1.2"}},
        {720, true, 90, {"90", "180", "270", "360"}},  // sin over -360..360 in degrees
        {720, false, 50, {"50", "100", "150"}},
        {200, true, 20, {"20", "40"}},  // a narrower axis of degrees keeps decimal steps
        {0.4, false, 0.05, {"0.05", "0.1", "0.15"}},
        {0.0004, false, 5e-5, {"0.00005", "0.0001"}},
        // A step of 0.1: 3 * 0.1 is 0.30000000000000004 in doubles, the tick reads 0.3.
        {1.2, false, 0.1, {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6"}},
        {0.12, false, 0.01, {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06"}},
        // More than 15 whole digits take the exponent form, as the ordinary mode shows them.
        {4e20, false, 5e19, {"5E+19", "1E+20", "1.5E+20", "2E+20"}},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TickStep(c.span, kInner, c.degrees), c.step) << c.span;
        const auto ticks = FieldTicks(kInner, kInner, c.span, c.span, c.degrees);
        for (std::size_t k = 0; k < c.labels.size(); ++k) EXPECT_EQ(ticks[k].label, c.labels[k]) << c.span << " " << k;
        // The upper half of the vertical axis keeps decimal steps and round labels too.
        const double stepY = TickStep(c.span, kInner);
        EXPECT_EQ(ticks.back().label.find_first_not_of("0123456789.E+-"), std::string::npos) << c.span;
        EXPECT_GT(stepY, 0);
    }
}

TEST_F(Geometry, AFlatSpanLabelsItsMarksZero) {
    // A span of 0 (Begin or Ends no number): every label is "0" with the sign of its half.
    const auto flat = FieldTicks(kInner, kInner, 0, 0);
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat[0].label, "0");
    EXPECT_EQ(flat.back().label, "0");
    EXPECT_DOUBLE_EQ(flat[0].x1, kInner / 2 + 500);
}

TEST_F(Geometry, TheScaleIsRealValuedSoPointsMeetTheirTicks) {
    EXPECT_EQ(ScaleText(kInner, 200), "41.475");
    EXPECT_FALSE(ScaleText(kInner, 0));
    SquareSettings field;
    field.Begin()->X("-100");
    field.Ends()->X("100");
    field.Begin()->Y("-1");
    field.Ends()->Y("1");
    EXPECT_EQ(FieldSpans(field), std::make_pair(200.0, 2.0));
    const auto map = FieldMapping::Of(kInner, kInner, *ScaleText(kInner, 200), *ScaleText(kInner, 2));
    // The tick 500 twips right of the centre has the value 500 / W * span; a point plotted at that
    // value lands on the tick, and the readout of the tick gives the value back.
    const double value = 500 / kInner * 200;
    EXPECT_NEAR(map.ToPicture(value, 0).first, kInner / 2 + 500, 1e-9);
    for (double x : {-100.0, -12.5, 0.0, 3.25, 100.0})
        for (double y : {-1.0, 0.0, 0.5}) {
            const auto [px, py] = map.ToPicture(x, y);
            const auto [fx, fy] = map.ToField(px, py);
            EXPECT_NEAR(fx, x, 1e-9);
            EXPECT_NEAR(fy, y, 1e-9);
        }
    EXPECT_EQ(map.ToField(kInner / 2, kInner / 2), std::make_pair(0.0, 0.0));
    const auto unscaled = FieldMapping::Of(kInner, kInner, "", "0");
    EXPECT_EQ(unscaled.ToField(100, 100), std::make_pair(0.0, 0.0));
}

TEST_F(Geometry, NumberTextIsPlainDigits) {
    EXPECT_EQ(NumberText(0.0241109f), "0.0241109");
    EXPECT_EQ(NumberText(-12.5f), "-12.5");
    EXPECT_EQ(NumberText(0), "0");
}

TEST_F(Geometry, PointLinesSetting) {
    const char* key = "Software\\Tallix\\Pro\\Rozovez";
    EXPECT_FALSE(LoadPointLines(*settings));
    for (const char* stored : {"2", "-1", "1"}) {
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, "PointLines", stored);
        EXPECT_TRUE(LoadPointLines(*settings)) << stored;
    }
    SavePointLines(*settings, false);
    EXPECT_EQ(settings->GetSettingString(commonkit::HKEY_CURRENT_USER, key, "PointLines"), "0");
    EXPECT_FALSE(LoadPointLines(*settings));
}

TEST_F(Geometry, DocumentTypeRegistrationIsStableAcrossStarts) {
    RegisterDocumentType(*settings, "/opt/tallix/bin");
    RegisterDocumentType(*settings, "/opt/tallix/bin");
    const auto get = [&](const char* k) { return settings->GetSettingString(commonkit::HKEY_CLASSES_ROOT, k, ""); };
    EXPECT_EQ(get(".gdt"), "RozovezFile");
    EXPECT_EQ(get(".gdt\\open"), "RozovezFile");
    EXPECT_EQ(get("RozovezFile"), "Rozovez Document");
    EXPECT_EQ(get("RozovezFile\\shell"), "open");
    EXPECT_EQ(get("RozovezFile\\shell\\open"), "Open Rozovez Document");
    EXPECT_EQ(get("RozovezFile\\shell\\open\\command"), "\"/opt/tallix/bin/rozovez\"%1");
    EXPECT_EQ(get("RozovezFile\\defaulticon"), "/opt/tallix/bin/rozovez,1");
}
