// The editor's messages about the skin list and what a skin's version keeps, in each language.
#include <gtest/gtest.h>

#include "skinforge/gui/EditorTexts.h"
#include "support/ComponentHome.h"

namespace {

struct Language {
    const char* file;
    const char* alreadyListed;  // the start of the second line of the "already listed" message
    const char* notKept;        // a word every "does not keep" message holds
};

class EditorTextsIn : public ::testing::TestWithParam<Language> {};

TEST_P(EditorTextsIn, TheSkinListAndVersionMessagesComeFromTheTable) {
    tallix_test::ComponentHome home("skinforge-texts", GetParam().file);
    skinforge::EditorTexts texts;
    texts.Load(*home.settings);
    const QString listed = texts(skinforge::txtAlreadyListedName).arg(QStringLiteral("Graphite"));
    EXPECT_TRUE(listed.startsWith(QString::fromUtf8(GetParam().alreadyListed))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Graphite")) && listed.contains(QStringLiteral("NameOf")));
    for (const auto n : {skinforge::txtPartNotKept, skinforge::txtPlacesNotKept, skinforge::txtPropertyNotKept}) {
        const QString text = texts(n).arg(5);
        EXPECT_TRUE(text.contains(QStringLiteral(" 5 ")) && text.contains(QString::fromUtf8(GetParam().notKept)))
            << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorTextsIn,
                         ::testing::Values(Language{"english.lng", "The skin list already holds", "version"},
                                           Language{"russian.lng", "В списке скинов уже есть", "версии"}));

}  // namespace
