#pragma once
// Window pictures of the screenshot tests: saved as build/screenshots/<name>.png, and checked to
// show more than a blank surface, a result box that shows its text, and no design caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace tallix_test {

inline std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    return out;
}

inline std::string PngName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 ? name : name + ".png";
}

// name may carry its ".png" or not.
inline bool SaveScreenshot(QWidget& window, const std::string& name) {
    return window.grab().toImage().save(QString::fromStdString((ScreenshotFolder() / PngName(name)).string()));
}

// The picture of the window, saved under name.
inline QImage SavedShot(QWidget& window, const std::string& name) {
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString((ScreenshotFolder() / PngName(name)).string()))) << name;
    return shot;
}

// The colours of every other pixel: a blank window has one or two.
inline std::size_t DistinctColours(const QImage& shot) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) colours.insert(shot.pixel(x, y));
    return colours.size();
}

// How many pixels of `area` are lighter than `lightness`: text drawn light on a dark ground.
inline int LightPixels(const QImage& shot, const QRect& area, int lightness = 180) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += shot.pixelColor(x, y).lightness() > lightness;
    return n;
}

// Pixels of `area` clearly unlike its most common colour: what is drawn on its ground.
inline int InkPixels(const QImage& shot, const QRect& area) {
    const QRect a = area.intersected(shot.rect());
    QMap<QRgb, int> counts;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    const int g = QColor(ground).lightness();
    int n = 0;
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) n += std::abs(shot.pixelColor(x, y).lightness() - g) > 60;
    return n;
}

// Where a child lies in the picture of its window.
inline QRect AreaOf(const QWidget& window, const QWidget& child, const QImage& shot) {
    const double ratio = shot.devicePixelRatio();
    // Inside the frame, which a box draws whatever it holds.
    const QRect r = QRect(child.mapTo(&window, QPoint(0, 0)), child.size()).adjusted(3, 3, -3, -3);
    return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
}

// What a box shows as text; nothing for a widget that is no text box (a drawing).
inline std::optional<QString> ShownText(const QWidget& w) {
    if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(&w)) return l->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(&w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(&w)) return t->toPlainText();
    if (auto* list = qobject_cast<const QListWidget*>(&w)) return list->count() ? list->item(0)->text() : QString();
    return std::nullopt;
}

// A caption left from the window's design: a control's default or own name, a size marker, an
// argument never filled in.
inline bool IsPlaceholder(const QString& caption, const QString& objectName) {
    static const QRegularExpression designName(
        QStringLiteral("^(Label|Command|Text|Frame|Check|Option|Combo|List|Form|Picture)\\d+$"));
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    const QString c = caption.trimmed();
    return designName.match(c).hasMatch() || argument.match(c).hasMatch() || c == QLatin1String("SIZE") ||
           (!objectName.isEmpty() && c == objectName);
}

inline void ExpectNoPlaceholderCaptions(const QWidget& window, const std::string& name) {
    EXPECT_FALSE(window.windowTitle().isEmpty()) << name;
    EXPECT_FALSE(IsPlaceholder(window.windowTitle(), window.objectName())) << name;
    auto check = [&](const QWidget* w, const QString& caption) {
        if (w->isVisibleTo(&window))
            EXPECT_FALSE(IsPlaceholder(caption, w->objectName()))
                << name << ": " << w->objectName().toStdString() << " shows \"" << caption.toStdString() << "\"";
    };
    for (auto* b : window.findChildren<QAbstractButton*>()) check(b, b->text());
    for (auto* l : window.findChildren<QLabel*>()) check(l, l->text());
    for (auto* g : window.findChildren<QGroupBox*>()) check(g, g->title());
}

// Saves the picture of a shown window and checks it: more than a blank surface, no design
// caption, and the boxes named in `filled` holding text (or a drawing) that the picture shows.
inline QImage CheckScreenshot(QWidget& window, const std::string& name, std::initializer_list<const char*> filled = {}) {
    const QImage shot = SavedShot(window, name);
    EXPECT_GT(DistinctColours(shot), 8u) << name << " looks blank";
    ExpectNoPlaceholderCaptions(window, name);
    for (const char* box : filled) {
        const QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(box));
        if (!w) {
            ADD_FAILURE() << name << ": no " << box;
            continue;
        }
        const auto text = ShownText(*w);
        if (text) EXPECT_FALSE(text->trimmed().isEmpty()) << name << ": " << box << " is empty";
        EXPECT_GT(InkPixels(shot, AreaOf(window, *w, shot)), 10) << name << ": " << box << " shows nothing";
    }
    return shot;
}

}  // namespace tallix_test
