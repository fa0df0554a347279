#pragma once
// What the about windows show: the program's icon, its version, the edition's description, the
// maker's contact e-mail and two web links (the web site and the product's page). Both about
// dialogs embed it; the skinned one recolours it to the skin. A link whose address is empty is
// not shown; a link opens only through the desktop's URL handler.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "tallixp/dialogs/AboutLinks.h"

class QLabel;
class QTextEdit;
class QUrl;

namespace commonkit {
class LanguageTable;
}
namespace edition {
class EditionDLL;
}

namespace tallixp {

class TP_AboutBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 6315;
    static constexpr int kDesignHeight = 4470;
    // The top of the etched separator under the links (twips): the about windows put their OK
    // button below it.
    static constexpr int kSeparatorTop = 3120;
    // From the separator to the top of an about window's OK button (twips).
    static constexpr int kButtonGap = 240;

    // The edition library and the language may be missing: the version and description then
    // keep their design texts, the tooltips stay empty.
    TP_AboutBox(const edition::EditionDLL* edition, commonkit::LanguageTable* language, AboutLinks links,
                QWidget* parent = nullptr);

    QColor BackColor() const { return backColor_; }
    // The background of every child and of the surface.
    void BackColor(const QColor& color);
    // The skin's standard text colour when one is set, else the stored colour.
    QColor ForeColor() const { return SkinForeColor ? *SkinForeColor : foreColor_; }
    // The text colour of the labels and the description box.
    void ForeColor(const QColor& color);
    bool Enabled() const { return enabled_; }
    // Stored only: nothing is enabled or disabled by it.
    void Enabled(bool value) { enabled_ = value; }
    const QFont& Font() const { return font_; }
    // Stored only: the children keep their fonts.
    void Font(const QFont& value) { font_ = value; }
    void Refresh() {}

    // The skin's standard text colour, which ForeColor reports when set.
    std::optional<QColor> SkinForeColor;

    // Hands an address to the desktop; the default is its URL handler. Tests record here.
    std::function<bool(const QUrl&)> OpenUrl;

    // A click on lblURL or lblURLcl.
    void lblURL_Click();
    void lblURLcl_Click();

signals:
    void MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Initialize(const edition::EditionDLL* edition, commonkit::LanguageTable* language);
    void ShowLink(QLabel* link, bool hot);
    void Open(const QLabel* link);

    QColor backColor_;
    QColor foreColor_ = Qt::black;
    bool enabled_ = false;
    QFont font_;
    QLabel* imgMain_;
    QLabel* lblVersion_;
    QTextEdit* txtDescription_;
    QLabel* lblWWW_;
    QLabel* lblURL_;
    QLabel* lblEMail_;
    QLabel* lblEMailName_;
    QLabel* lblURLcl_;
};

}  // namespace tallixp
