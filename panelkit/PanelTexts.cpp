/*
 * Picks the text to show for a panel or button: the language table's entry if its key exists,
 * otherwise the text held by the panel itself. The public functions build the key and the
 * fallback, and TableText makes the choice.
 */
#include "panelkit/PanelTexts.h"

#include "commonkit/lang/LanguageTable.h"
#include "panelkit/ButtonItem.h"
#include "panelkit/GroupPanel.h"

namespace tallixp {

namespace {

std::string TableText(commonkit::LanguageTable* table, const std::string& key, const std::string& own) {
    if (!table) return own;
    const auto& texts = *table->PanelTexts();
    // Keys are compared one by one from 1, so Item is asked only for a key already found. An entry
    // that exists but is empty still wins over the panel's own text.
    for (std::size_t i = 1; i <= texts.Count(); ++i)
        if (texts.Key(static_cast<long long>(i)) == key) return texts.Item(key);
    return own;
}

// Button 3 of a panel named "Main" gives "Main,3"; its tooltip is looked up under "Main,3,tip".
std::string ButtonKey(const GroupPanel& panel, int index) { return panel.NameOf() + "," + std::to_string(index); }

}  // namespace

std::string PanelCaptionText(commonkit::LanguageTable* table, const std::string& panelName,
                             const std::string& fileCaption) {
    return panelName.empty() ? fileCaption : TableText(table, panelName, fileCaption);
}

std::string ButtonCaptionText(commonkit::LanguageTable* table, const GroupPanel& panel, int index) {
    const ButtonItem* item = panel.Item(index);
    const std::string own = item ? item->Caption() : std::string();
    // Without a panel name the key would be just ",3", so the table is not consulted.
    return panel.NameOf().empty() ? own : TableText(table, ButtonKey(panel, index), own);
}

std::string ButtonTipText(commonkit::LanguageTable* table, const GroupPanel& panel, int index) {
    const ButtonItem* item = panel.Item(index);
    const std::string own = item ? item->ToolTipText() : std::string();
    return panel.NameOf().empty() ? own : TableText(table, ButtonKey(panel, index) + ",tip", own);
}

}  // namespace tallixp
