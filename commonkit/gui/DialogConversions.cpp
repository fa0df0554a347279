#include "commonkit/gui/DialogConversions.h"

#include <vector>

#include <QRegularExpression>

#include "commonkit/strings/ModuleHelpers.h"
#include "platform/Conversions.h"
#include "platform/gui/SystemColors.h"

namespace commonkit {

namespace {

std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto pos = text.find(sep, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

// A description that ends in a group of patterns, "Text (*.txt;*.doc)": the text before the
// group and the group's content. Groups without a wildcard ("(Tallix Pro)") are part of the name.
bool SplitPatternGroup(const QString& description, QString& before, QString& group) {
    static const QRegularExpression re(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    const auto m = re.match(description);
    if (!m.hasMatch()) return false;
    const QString inner = m.captured(2);
    if (!inner.contains(u'*') && !inner.contains(u'?')) return false;
    before = m.captured(1);
    group = inner;
    return true;
}

QStringList PatternList(const QString& text) {
    static const QRegularExpression sep(QStringLiteral("[;\\s]+"));
    return text.split(sep, Qt::SkipEmptyParts);
}

}  // namespace

std::string DeriveDefaultExt(const std::string& Filter, std::int32_t FilterIndex) {
    const auto elements = SplitAt(Filter, '|');
    std::string element;
    if (elements.size() == 1) {
        element = elements[0];
    } else if (FilterIndex <= 0) {
        element = elements[1];
    } else {
        const auto index = 2 * static_cast<std::size_t>(FilterIndex) - 1;
        element = index < elements.size() ? elements[index] : elements.back();
    }
    // The last pattern after any ";", read back to front up to its last "."; a "." that is the
    // pattern's first character is kept, as the scanner keeps a delimiter at the very end.
    std::string reversed(element.rbegin(), element.rend());
    reversed = reversed.substr(0, reversed.find(';'));
    std::size_t begins = 1;
    const std::string tail = ReadToDelimiter(reversed, begins, ".", true, 0);
    std::string ext(tail.rbegin(), tail.rend());
    if (!ext.empty() && ext.back() == ')') ext.pop_back();
    return ext;
}

QStringList ToQtNameFilters(const std::string& Filter) {
    const auto elements = SplitAt(Filter, '|');
    QStringList result;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        const QString description = QString::fromStdString(elements[i]).trimmed();
        QStringList patterns;
        if (i + 1 < elements.size()) patterns = PatternList(QString::fromStdString(elements[i + 1]));
        QString before, group;
        const bool hasGroup = SplitPatternGroup(description, before, group);
        if (patterns.isEmpty() && hasGroup) patterns = PatternList(group);
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        for (auto& p : patterns) {
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        }
        QString name = (hasGroup ? before : description).trimmed();
        const QString joined = patterns.join(u' ');
        result << (name.isEmpty() ? joined : name + QStringLiteral(" (") + joined + u')');
    }
    return result;
}

std::string FromQtNameFilters(const QStringList& filters) {
    QStringList elements;
    for (const QString& f : filters) {
        QString before, group;
        const bool hasGroup = SplitPatternGroup(f, before, group);
        QStringList patterns = PatternList(hasGroup ? group : f);
        for (auto& p : patterns) {
            if (p == QLatin1String("*")) p = QStringLiteral("*.*");
        }
        const QString list = patterns.isEmpty() ? QStringLiteral("*.*") : patterns.join(u';');
        elements << (hasGroup ? before + u'(' + list + u')' : f) << list;
    }
    return elements.join(u'|').toStdString();
}

QColor ColorFromRGB(std::int32_t rgb) {
    return *platform::ColorFromSetting(static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb) & 0x00FFFFFFu), {});
}

std::int32_t RGBFromColor(const QColor& color) {
    const QColor c = color.toRgb();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.red()) |
                                     (static_cast<std::uint32_t>(c.green()) << 8) |
                                     (static_cast<std::uint32_t>(c.blue()) << 16));
}

LogicalFont MakeLogicalFont(const std::string& FontName, std::int32_t FontSize, bool Bold,
                            bool Italic, bool Underline, bool StrikeThru, std::uint8_t FontCharSet,
                            int dpiY) {
    LogicalFont lf;
    // FontSize * dpi is exact in a double, so a true half (e.g. 3 pt at 108 dpi) rounds to even.
    lf.Height = platform::ToInt32(static_cast<double>(FontSize) * dpiY / 72.0);
    lf.PointSize10 = platform::ToInt32(static_cast<double>(FontSize) * 10.0);
    lf.Weight = Bold ? 700 : 0;
    lf.Italic = Italic;
    lf.Underline = Underline;
    lf.StrikeOut = StrikeThru;
    lf.CharSet = FontCharSet;
    lf.FaceName = QString::fromUtf8(FontName.c_str(), static_cast<qsizetype>(FontName.size()))
                      .left(31)
                      .toStdString();
    return lf;
}

}  // namespace commonkit
