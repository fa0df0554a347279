#pragma once
// The formula line of both main windows: a line edit that keeps a formula of any length up to
// its bound (kFormulaLineLimit, one character past it so that a longer one is told) without laying
// out millions of characters. A formula longer than kShownWhole characters is kept whole beside
// the line, which shows its start and its length, read-only: typing and pasting add at its end,
// Backspace takes its last character back, Delete or Backspace with everything selected clears
// it, copying copies the whole formula, Enter calculates it. A shorter one is edited as in any
// line edit.
#include <QLineEdit>
#include <QString>


namespace tallixp {

class FormulaLine : public QLineEdit {
    Q_OBJECT
public:
    // The longest formula the line shows and edits whole.
    static constexpr int kShownWhole = 1 << 14;
    // How much of a longer formula's start the line shows.
    static constexpr int kShownStart = 40;

    explicit FormulaLine(QWidget* parent = nullptr);

    // The whole formula, as typed, pasted or set.
    QString Formula() const { return cut_ ? whole_ : text(); }
    void SetFormula(const QString& formula);
    // Whether the line shows a long formula's start and length in place of the formula.
    bool Cut() const { return cut_; }
    // Puts `inserted` where the cursor is (at the end of a formula shown cut), selected text kept.
    void InsertAtCursor(const QString& inserted);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The clipboard's text (or the selection's) put in as a paste: at the end of a formula shown
    // cut, over the selection or at the cursor of one shown whole.
    void PasteText(const QString& pasted);
    // What the line shows of a long formula: its start and its length, from the language table.
    QString CutView() const;

    QString whole_;
    bool cut_ = false;
    // The line's text is being set to the cut view: no edit of the user's.
    bool showing_ = false;
};

}  // namespace tallixp
