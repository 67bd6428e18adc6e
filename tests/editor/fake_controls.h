#pragma once
// DialogControls that only records: every control starts as the control table
// says, and tests read back what the editor did to it.
#include "editor/control_table.h"
#include "editor/dialog_controls.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::test {

class FakeControls : public DialogControls {
public:
    struct State {
        bool Enabled = true;
        bool Visible = true;
        bool Checked = false;
        QString Caption;
        QString Text;
        int SelStart = 0;
        int SelEnd = 0;
        QStringList Items;
        int ComboIndex = -1;
        bool ReadOnly = false;
        QString Placeholder;
        QRect Rect;
    };

    std::map<int, State> controls;
    int focus = 0;
    // The title as the window shows it: the change mark placeholder "[*]"
    // becomes "*" while the window is marked modified and goes otherwise.
    QString title;
    QString rawTitle;
    bool modified = false;
    QSize client{1280, 760};
    double ratio = 1.0; // device pixels per window pixel
    int invalidations = 0;
    std::vector<QRect> invalidatedAreas; // partial repaints asked for
    int clickDiscards = 0;
    int afterPaintPosts = 0;
    DragCursor dragCursor = DragCursor::None;
    // Every status line message, oldest first.
    QStringList statuses;
    QStringList recentLayouts; // as File > Open Recent lists them
    // Commands asked for after a quiet moment, by id: the wait asked for last.
    std::map<int, int> scheduled;

    FakeControls()
    {
        for (const ControlSpec& c : ControlTable()) {
            State s;
            s.Enabled = c.Enabled;
            s.Visible = c.Visible;
            s.Checked = c.Checked;
            s.Caption = QString::fromUtf8(c.Caption);
            s.Items = ComboItems(c.Id);
            controls[c.Id] = s;
        }
        // The board takes the focus like a control, though the table has no entry for it.
        controls[ctl::BoardView] = State{};
        // A palette box of the size the swatch arithmetic is easiest to check with.
        controls[1017].Rect = QRect(10, 500, 186, 140);
        controls[1000].Rect = QRect(10, 10, 200, 60);
    }

    // Unknown ids are a bug in the editor: fail loudly in tests.
    State& at(int id)
    {
        auto it = controls.find(id);
        if (it == controls.end())
            throw std::out_of_range("no control " + std::to_string(id));
        return it->second;
    }
    const State& at(int id) const { return const_cast<FakeControls*>(this)->at(id); }

    void enable(int id, bool on) override { at(id).Enabled = on; }
    bool isEnabled(int id) const override { return at(id).Enabled; }
    void show(int id, bool visible) override { at(id).Visible = visible; }
    bool isVisible(int id) const override { return at(id).Visible; }
    void check(int id, bool on) override { at(id).Checked = on; }
    bool isChecked(int id) const override { return at(id).Checked; }
    void setCaption(int id, const QString& caption) override { at(id).Caption = caption; }
    QString caption(int id) const override { return at(id).Caption; }
    void setText(int id, const QString& text) override
    {
        auto& s = at(id);
        s.Text = text;
        s.SelStart = s.SelEnd = int(text.size());
    }
    QString text(int id) const override { return at(id).Text; }
    void setReadOnly(int id, bool readOnly) override { at(id).ReadOnly = readOnly; }
    bool isReadOnly(int id) const override { return at(id).ReadOnly; }
    void setPlaceholder(int id, const QString& text) override { at(id).Placeholder = text; }
    QString placeholder(int id) const override { return at(id).Placeholder; }
    void setSelection(int id, int start, int end) override
    {
        at(id).SelStart = start;
        at(id).SelEnd = end;
    }
    int selectionStart(int id) const override { return at(id).SelStart; }
    int selectionEnd(int id) const override { return at(id).SelEnd; }
    void setFocus(int id) override
    {
        at(id);
        focus = id;
    }
    int focusedControl() const override { return focus; }
    void setComboItems(int id, const QStringList& items) override { at(id).Items = items; }
    QStringList comboItems(int id) const override { return at(id).Items; }
    // As the window does: an index outside the entries selects nothing.
    void setComboSelection(int id, int index) override
    {
        State& s = at(id);
        s.ComboIndex = index >= 0 && index < s.Items.size() ? index : -1;
    }
    int comboSelection(int id) const override { return at(id).ComboIndex; }
    QRect controlRect(int id) const override { return at(id).Rect; }
    QSize clientSize() const override { return client; }
    void showStatus(const QString& text) override { statuses << text; }
    QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.back(); }
    void setWindowTitle(const QString& t) override
    {
        rawTitle = t;
        title = ShownTitle(rawTitle, modified);
    }
    void setRecentLayouts(const QStringList& paths) override { recentLayouts = paths; }
    void setWindowModified(bool on) override
    {
        modified = on;
        title = ShownTitle(rawTitle, modified);
    }
    // Qt's rule: a single "[*]" is the mark, a doubled one a literal "[*]".
    static QString ShownTitle(const QString& raw, bool modified)
    {
        const QString mark = QStringLiteral("[*]");
        QString out;
        for (qsizetype i = 0; i < raw.size();) {
            if (raw.mid(i, 6) == mark + mark) {
                out += mark;
                i += 6;
            } else if (raw.mid(i, 3) == mark) {
                if (modified)
                    out += QLatin1Char('*');
                i += 3;
            } else {
                out += raw.at(i++);
            }
        }
        return out;
    }
    double clientPixelRatio() const override { return ratio; }
    void invalidate() override { ++invalidations; }
    void invalidate(const QRect& area) override { invalidatedAreas.push_back(area); }
    void postAfterPaint() override { ++afterPaintPosts; }
    // Timers asked for and not yet fired by the test (id -> milliseconds).
    std::map<int, int> timers;
    int timerPosts = 0;
    void postTimer(int timerId, int milliseconds) override
    {
        timers[timerId] = milliseconds;
        ++timerPosts;
    }
    void discardQueuedClicks() override { ++clickDiscards; }
    void setDragCursor(DragCursor cursor) override { dragCursor = cursor; }
    void scheduleCommand(int id, int milliseconds) override { scheduled[id] = milliseconds; }
};

} // namespace sw::test
