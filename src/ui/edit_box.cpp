/*
 * Implements the panel's multi-line text box and the conversions that let the editor work in
 * "\r\n" text and offsets while QPlainTextEdit holds "\n". Whole texts are converted with ToLf and
 * ToCrLf. Selection offsets go through CrLfOffsetToLf and LfOffsetToCrLf, each of which counts
 * over the text up to the offset. EditBox reports only user-made edits and focus moves through its
 * signals, hides its own textChanged during setCrLfText, and slows down auto-repeated keys.
 */
#include "ui/edit_box.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace sw {

// For "a\r\nb", offset 4 gives 3, because the '\r' at index 1 is skipped when a '\n' follows it.
// Offset 2, between '\r' and '\n', gives 1. A lone '\r' counts as one character, matching ToLf
// turning it into '\n'.
int CrLfOffsetToLf(const QString& crlfText, int offset)
{
    offset = qBound(0, offset, int(crlfText.size()));
    int lf = 0;
    for (int i = 0; i < offset; ++i) {
        // The "\r" of a pair has no place of its own in the widget's text.
        if (crlfText.at(i) == QLatin1Char('\r') && i + 1 < crlfText.size() && crlfText.at(i + 1) == QLatin1Char('\n'))
            continue;
        ++lf;
    }
    return lf;
}

// Each '\n' before the offset adds one character: in "a\nb", offset 2 gives 3. Offsets outside the
// text are clamped first.
int LfOffsetToCrLf(const QString& lfText, int offset)
{
    offset = qBound(0, offset, int(lfText.size()));
    int crlf = offset;
    for (int i = 0; i < offset; ++i)
        if (lfText.at(i) == QLatin1Char('\n'))
            ++crlf;
    return crlf;
}

QString ToCrLf(const QString& lfText)
{
    QString out = lfText;
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

QString ToLf(const QString& crlfText)
{
    QString out = crlfText;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // A lone "\r" would show as a box; it ends a line as it does in the layout.
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

EditBox::EditBox(int id, bool verticalScrollBar, QWidget* parent)
    : QPlainTextEdit(parent)
    , id_(id)
{
    setObjectName(QString::number(id));
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // settingText_ is true only inside setCrLfText, so text set by the program never emits
    // userEdited.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            emit userEdited(id_);
    });
}

QSize EditBox::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 22, fm.lineSpacing() * 4 + 2 * frameWidth() + 8};
}

QString EditBox::rawText() const
{
    QString raw = document()->toRawText();
    // Block breaks in the raw text appear as paragraph or line separators; both become '\n' so
    // offsets line up with ToLf's output.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return raw;
}

void EditBox::setCrLfText(const QString& text)
{
    const QString lf = ToLf(text);
    // An unchanged text is left alone, because setPlainText resets the document and clears the
    // undo history.
    if (lf != rawText()) {
        settingText_ = true;
        setPlainText(lf);
        settingText_ = false;
    }
    // The caret is moved to the end even when the text was unchanged.
    moveCursor(QTextCursor::End);
}

void EditBox::setCrLfSelection(int start, int end)
{
    const QString crlf = crLfText();
    // A negative start selects from the beginning.
    const int a = CrLfOffsetToLf(crlf, start < 0 ? 0 : start);
    // An end of -1 selects to the end of the text, as for a Windows edit box.
    const int b = end < 0 ? int(rawText().size()) : CrLfOffsetToLf(crlf, end);
    QTextCursor c(document());
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

int EditBox::crLfSelectionStart() const
{
    return LfOffsetToCrLf(rawText(), textCursor().selectionStart());
}

int EditBox::crLfSelectionEnd() const
{
    return LfOffsetToCrLf(rawText(), textCursor().selectionEnd());
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) {
        // Say a held key repeats every 30 ms. The first repeat passes, because a plain press
        // invalidated the timer. After that, only about one repeat per 400 ms passes; the rest are
        // accepted, so they are neither handled nor passed to the parent.
        if (lastRepeat_.isValid() && lastRepeat_.elapsed() < kSlowestRepeatMs) {
            event->accept();
            return;
        }
        lastRepeat_.restart();
    } else {
        lastRepeat_.invalidate();
    }
    QPlainTextEdit::keyPressEvent(event);
}

namespace {

bool MadeByTheUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

} // namespace

void EditBox::focusInEvent(QFocusEvent* event)
{
    // The base class runs first, then only focus moves made by mouse, Tab, Backtab or shortcut are
    // reported.
    QPlainTextEdit::focusInEvent(event);
    if (MadeByTheUser(event->reason()))
        emit focusChanged(id_, true);
}

void EditBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (MadeByTheUser(event->reason()))
        emit focusChanged(id_, false);
}

} // namespace sw
