/*
 * Checks how named values go into a PropertyBag and come back, first on the bag alone and then
 * through ImageXButtonCore. The button tests fill a bag either with WriteProperties from a
 * configured control or by hand with Set, then pass it to ReadProperties of a fresh control. Write
 * takes a value together with its default and leaves equal ones out, so Names() shows what
 * differed and in which order it was written. Failed conversions surface as runtime errors, which
 * RuntimeErrorOf turns into numbers to compare.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "support/RuntimeErrorOf.h"
#include "controls/imagectl/ImageXButtonCore.h"
#include "controls/imagectl/PropertyBag.h"

using namespace imagectl;

namespace {

// "A" is written as 5 with default 5, so no entry exists and the read gives the reader's own 9,
// not the 5. A value left out this way survives only if reader and writer use the same default.
TEST(PropertyBag, DefaultsAreLeftOutAndMissingNamesReadTheirDefault) {
    PropertyBag bag;
    bag.Write("A", 5, 5);
    bag.Write("B", 6, 5);
    bag.Write("C", std::string("x"), std::string("x"));
    EXPECT_EQ(bag.Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(bag.ReadLong("A", 9), 9);
    EXPECT_EQ(bag.ReadLong("B", 9), 6);
}

// 70000 is a valid number but lies past the 16-bit limit of 32767, so ReadInteger reports an
// overflow and not a mismatch, while a float holds it exactly.
TEST(PropertyBag, ValuesThatDoNotConvertAreATypeMismatch) {
    PropertyBag bag;
    bag.Set("Text", std::string("abc"));
    bag.Set("Big", 70000);
    bag.Set("Pic", EmptyPicture());
    EXPECT_EQ(RuntimeErrorOf([&] { bag.ReadLong("Text", 0); }), platform::errTypeMismatch);
    EXPECT_EQ(RuntimeErrorOf([&] { bag.ReadString("Pic", ""); }), 0 + platform::errTypeMismatch);
    EXPECT_EQ(RuntimeErrorOf([&] { bag.ReadInteger("Big", 0); }), platform::errOverflow);
    EXPECT_EQ(bag.ReadSingle("Big", 0), 70000.0f);
}

// Spelling counts here, VerticalAligment included: a name that ReadProperties does not look up
// would raise no error and fail the test that walks this list.
std::vector<std::string> ReadNames() {
    return {"Enabled", "Font", "Caption", "Picture", "PictureUp", "PictureState", "PictureDown", "Stretch",
            "CaptionTop", "CaptionLeft", "CaptionWidth", "CaptionHeight", "ImageTop", "ImageLeft", "ImageWidth",
            "ImageHeight", "CaptionColor", "TypeState", "HorizontalAlignment", "ToolTip", "ToolTipText",
            "VerticalAligment", "ViewState", "UseTransparentColor", "TransparentColor", "BackPicture", "BackVisible",
            "BackLeft", "BackTop", "BackWidth", "BackHeight", "BackStretch", "Style", "Value", "PageSelected",
            "PicturePage", "BackColor"};
}

TEST(ImageXButtonBag, EveryPropertyAwayFromItsDefaultIsWrittenInOrder) {
    ImageXButtonCore b;
    b.InitProperties();
    b.TypeState(cn_imbExactCoord);
    FontSpec f;
    f.Name = "Arial";
    b.Font(f);
    b.Caption("Go");
    b.Picture(EmptyPicture());
    b.ToolTip("tip");
    b.Stretch(false);
    b.CaptionColor(0x123456);
    // The eight coordinates get different numbers, so that two swapped fields show up in the
    // rectangles read back below.
    b.CaptionTop(1);
    b.CaptionLeft(2);
    b.CaptionWidth(3);
    b.CaptionHeight(4);
    b.ImageTop(5);
    b.ImageLeft(6);
    b.ImageWidth(7);
    b.ImageHeight(8);
    b.PictureDown(EmptyPicture());
    b.PictureUp(EmptyPicture());
    b.PictureState(EmptyPicture());
    b.TypeState(7);
    b.HorizontalAlignment(2);
    b.VerticalAligment(5);
    b.ViewState(-1);
    b.UseTransparentColor(true);
    b.TransparentColor(0xFF00FF);
    b.BackPicture(EmptyPicture());
    b.BackLeft(1);
    b.BackStretch(true);
    b.Style(2);
    b.Value(3);
    b.PageSelected(true);
    b.BackColor(0xFF);
    PropertyBag bag;
    b.WriteProperties(bag);
    // Enabled (True), ToolTip (the stored text, "") and the rectangle the new control keeps are defaults.
    EXPECT_EQ(bag.Names(),
              (std::vector<std::string>{"Font", "Caption", "Picture", "ToolTipText", "Stretch", "CaptionColor",
                                        "CaptionTop", "CaptionLeft", "CaptionWidth", "CaptionHeight", "ImageTop",
                                        "ImageLeft", "ImageWidth", "ImageHeight", "PictureDown", "PictureUp",
                                        "PictureState", "TypeState", "HorizontalAlignment", "ToolTipText",
                                        "VerticalAligment", "ViewState", "UseTransparentColor", "TransparentColor",
                                        "BackPicture", "BackVisible", "BackLeft", "BackTop", "BackWidth",
                                        "BackHeight", "BackStretch", "Style", "Value", "PageSelected", "PicturePage",
                                        "BackColor"}));

    ImageXButtonCore c;
    c.ReadProperties(bag);
    PropertyBag again;
    c.WriteProperties(again);
    // The control's own tooltip belongs to its host: only the caption's comes back.
    auto expected = bag.Names();
    // Index 3 is the first of the two ToolTipText entries, right after Font, Caption and Picture;
    // the second, after HorizontalAlignment, stays. A new property written ahead of it would shift
    // this index.
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(again.Names(), expected);
    EXPECT_EQ(c.Font(), f);
    EXPECT_EQ(c.Caption(), "Go");
    EXPECT_EQ(c.Picture(), b.Picture());
    EXPECT_EQ(c.PictureUp(), b.PictureUp());
    // Rect takes left before top, so CaptionTop 1 and CaptionLeft 2 appear as {2, 1, ...}.
    EXPECT_EQ(c.CaptionRect(), (Rect{2, 1, 3, 4}));
    EXPECT_EQ(c.MainRect(), (Rect{6, 5, 7, 8}));
    EXPECT_EQ(c.TypeState(), 7);
    EXPECT_EQ(c.ViewState(), -1);
    EXPECT_EQ(c.Value(), 3);
    EXPECT_EQ(c.ToolTipText(), "tip");
    EXPECT_EQ(c.TransparentColor(), 0xFF00FFu);
    EXPECT_EQ(c.BackColor(), 0xFFu);
    // CheckToggle has no name in the bag, so restoring Value 3 must leave it off.
    EXPECT_FALSE(c.CheckToggle());
}

// A read must neither lay out the caption nor report more than the Picture change, although the
// bag also holds a view state and a type. The caption stays at 400 by 400 until Resize, which then
// applies the layout and gives it the whole 900 by 300.
TEST(ImageXButtonBag, ReadingSetsFieldsWithoutLayoutOrFace) {
    PropertyBag bag;
    const PictureRef stored = EmptyPicture();
    bag.Set("Picture", stored);
    bag.Set("ViewState", 2);
    bag.Set("PictureDown", EmptyPicture());
    bag.Set("TypeState", 1);
    ImageXButtonCore b;
    EventLog log;
    log.Attach(b.Events);
    b.ReadProperties(bag);
    EXPECT_EQ(b.Picture(), stored);
    EXPECT_EQ(b.ViewState(), 2);
    EXPECT_EQ(b.CaptionRect(), (Rect{0, 0, 400, 400}));
    EXPECT_EQ(log.Changes(), std::vector<std::string>{"Picture"});
    b.Resize(900, 300);
    EXPECT_EQ(b.CaptionRect(), (Rect{0, 0, 900, 300}));
}

// Saved and restored, each value comes back as it was, black captions and disabled controls too.
TEST(ImageXButtonBag, BlackCaptionsAndDisabledControlsSurviveARoundTrip) {
    // Colour 0 is black and a real value, so neither writing nor reading may take it for a missing
    // one. kButtonText is the colour a new control already has.
    struct {
        OleColor colour;
        bool enabled;
    } const cases[] = {{0, false}, {0, true}, {kButtonText, false}, {0x00FF00, true}};
    for (const auto& c : cases) {
        ImageXButtonCore b;
        b.InitProperties();
        b.CaptionColor(c.colour);
        b.Enabled(c.enabled);
        PropertyBag bag;
        b.WriteProperties(bag);
        ImageXButtonCore r;
        r.ReadProperties(bag);
        EXPECT_EQ(r.CaptionColor(), c.colour);
        EXPECT_EQ(r.Enabled(), c.enabled);
        // The enabled state is visible in two places, and a read that restored just the property
        // would leave MainEnabled behind.
        EXPECT_EQ(r.MainEnabled(), c.enabled);
    }
}

// Reading goes property by property without undoing anything: Caption comes before the bad Stretch
// and keeps its new text, while CaptionColor comes after it and still has its initial colour.
// Moving a property in the read order changes what a failed read leaves behind.
TEST(ImageXButtonBag, ReadingStopsAtTheFirstValueThatDoesNotConvert) {
    PropertyBag bag;
    bag.Set("Caption", std::string("kept"));
    bag.Set("Stretch", std::string("not a Boolean"));
    bag.Set("CaptionColor", 0xFF);
    ImageXButtonCore b;
    EXPECT_EQ(RuntimeErrorOf([&] { b.ReadProperties(bag); }), platform::errTypeMismatch);
    EXPECT_EQ(b.Caption(), "kept");
    EXPECT_EQ(b.CaptionColor(), kButtonText);
}

TEST(ImageXButtonBag, EveryStoredNameIsRead) {
    // Each name in turn holds a value of the wrong kind: the read reaches it and fails.
    const auto order = ReadNames();
    for (std::size_t i = 0; i < order.size(); ++i) {
        PropertyBag bag;
        // Just entry i is set, so an error can come from that name alone.
        for (std::size_t j = 0; j < order.size(); ++j)
            if (j == i) bag.Set(order[j], FontSpec{.Name = "wrong"});
        ImageXButtonCore b;
        // A FontSpec is the right kind of value for Font, so this bag would read without an error.
        if (order[i] == "Font") continue;
        EXPECT_NE(RuntimeErrorOf([&] { b.ReadProperties(bag); }), 0) << order[i];
    }
}

}  // namespace
