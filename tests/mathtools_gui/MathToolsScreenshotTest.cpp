// Pictures of the windows on a virtual X server.
#include <QCheckBox>
#include <QGuiApplication>
#include <QTreeWidget>

#include "MathToolsFixture.h"
#include "components/mathtools/gui/frmDecNumConverter.h"
#include "components/mathtools/gui/frmFractals.h"
#include "components/mathtools/gui/frmIntegrals.h"
#include "components/mathtools/gui/frmXML.h"
#include "components/mathtools/gui/frmXMLAssociate.h"
#include "components/mathtools/gui/frmXMLVariables.h"
#include "components/mathtools/xml/XmlAssociation.h"
#include "platform/EventLoop.h"
#include "support/Screenshot.h"

using namespace mathtools_test;

namespace {

class MathToolsScreenshot : public MathToolsTest {
protected:
    explicit MathToolsScreenshot(const char* language = "english.lng") : MathToolsTest(language) {}
    // Shows the window, waits until the window system has exposed it, and gives painting another
    // 100 ms before the picture is taken. The names in filled are child widgets handed on to
    // CheckScreenshot.
    void Save(QWidget* w, const char* name, std::initializer_list<const char*> filled = {}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(100);
        tallix_test::CheckScreenshot(*w, name, filled);
    }
};

TEST_F(MathToolsScreenshot, ThreeWindows) {
    // On any platform plugin but xcb the test is skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    mathtools::frmFractals fractals(*program);
    fractals.Form_Load();
    fractals.show();
    // The drawing is done within this click, so the picture shows a finished fractal.
    Click(&fractals, "cmdBegin");
    Save(&fractals, "mathtools-fractals.png");

    mathtools::frmIntegrals integrals(*program);
    integrals.Form_Load();
    Click(&integrals, "cmdCalculateOne");
    Save(&integrals, "mathtools-integrals.png", {"txtResult"});

    mathtools::frmDecNumConverter converter(*program);
    converter.Form_Load();
    Type(&converter, "txtNumTo", "485");
    Find<QCheckBox>(&converter, "chkConvertTo")->setChecked(true);
    Click(&converter, "cmdConvert");
    // Both boxes are named as filled although only txtNumTo was typed into; the other has its text
    // from the conversion.
    Save(&converter, "mathtools-converter.png", {"txtNumTo", "txtNumFrom"});
}

}  // namespace

namespace {

// The XML editor with a document open: a tag's attributes, a text node, and its two dialogs.
TEST_F(MathToolsScreenshot, XmlEditor) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    // The fixtures of the logic tests lie in a sibling tree, hence two folders up and down again.
    program->StartFile =
        (std::filesystem::path(TALLIX_TEST_FIXTURES).parent_path().parent_path() / "mathtools/fixtures/nested.xml").string();
    // Both values must be set before Form_Load, which opens the waiting file.
    program->StartFilePending = true;
    mathtools::frmXML editor(*program);
    editor.Form_Load();
    editor.show();
    Save(&editor, "mathtools-xml-start.png");
    // The wildcard together with the recursive flag matches the items at every depth, so the whole
    // tree is unfolded for the pictures.
    for (QTreeWidgetItem* item : editor.findChild<QTreeWidget*>("tvwTags")->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
        item->setExpanded(true);
    // A key is a path of positions counted from 1: the first tag inside the first tag inside the
    // top-level tag. A last part in angle brackets, as in the click further down, names a text
    // node of that tag.
    editor.tvwTags_NodeClick("x1\\x1\\x1");
    Save(&editor, "mathtools-xml-attributes.png");
    editor.tvwTags_NodeClick("x1\\x1\\x2\\<cdata>");
    Save(&editor, "mathtools-xml-text.png");
    // The clicks changed nothing in the document, so closing asks no question.
    editor.close();

    mathtools::AttrExchange x{"isbn", "978-5", true, false};
    mathtools::frmXMLVariables variables(*program, x);
    variables.Form_Load();
    Save(&variables, "mathtools-xml-attribute-dialog.png");

    // All three places lie in the private home, so the dialog works without the desktop's own
    // association files.
    mathtools::AssociationPlaces places{home / "apps/tallix-xmleditor.desktop", home / "cfg/mimeapps.list",
                                        home / "cfg/tallix/xml_ass.lst"};
    // The lookup answers with one fixed type for each extension, so the picture does not depend on
    // the types known to the machine.
    mathtools::XmlAssociation association(*settings, places, "/usr/bin/mathtools",
                                          [](const std::string&) { return std::string("application/xml"); });
    // The list is filled directly, before the dialog loads it.
    association.List().Add("xml");
    association.List().Add("xsd");
    mathtools::frmXMLAssociate associate(*program, association);
    associate.Form_Load();
    Save(&associate, "mathtools-xml-associate.png");
}

// The editor in Russian: before a click (one caption on the right) and with a mixed-content
// template shown.
class MathToolsScreenshotRussian : public MathToolsScreenshot {
protected:
    MathToolsScreenshotRussian() : MathToolsScreenshot("russian.lng") {}
};

TEST_F(MathToolsScreenshotRussian, XmlEditor) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    program->StartFile =
        (std::filesystem::path(TALLIX_TEST_FIXTURES).parent_path().parent_path() / "mathtools/fixtures/mixed-lf.xml").string();
    program->StartFilePending = true;
    mathtools::frmXML editor(*program);
    editor.Form_Load();
    editor.show();
    Save(&editor, "mathtools-xml-start-ru.png");
    for (QTreeWidgetItem* item : editor.findChild<QTreeWidget*>("tvwTags")->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
        item->setExpanded(true);
    // This key names the first piece of text lying between the child tags of x1. Such a node
    // exists here because the fixture has mixed content.
    editor.tvwTags_NodeClick("x1\\<bintext>1");
    Save(&editor, "mathtools-xml-bintext-ru.png");
    editor.tvwTags_NodeClick("x1");
    Save(&editor, "mathtools-xml-attributes-ru.png");
    editor.close();
}

}  // namespace
