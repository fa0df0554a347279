#pragma once
// The 16 x 16 glyphs of the themed menus, black on a transparent background: "checkmark",
// "arrow" and the window-command pictures "close", "maximize", "minimize", "restore", "next"
// and "previous". An unknown key gives a null image.
#include <QImage>
#include <QString>

namespace winbridge::gui {

QImage MenuGlyph(const QString& key);

}  // namespace winbridge::gui
