/*
 * Turns the control table into widgets and arranges them. MakeWidget makes one widget per spec
 * according to its kind, keeping the table's caption in a property and applying tooltip, enabled
 * and visible state. BuildControlPanel runs it over the shown sections into `byId`, and the layout
 * helpers then reach those widgets by id through Panel, nesting them into group boxes, the left
 * panel's two columns and the top row's grid. Every id a helper looks up must have a widget, since
 * map::at throws otherwise. The top row's pieces are kept in ControlWidgets so SetTextRowNarrow
 * can re-place them at any later time.
 */
#include "ui/control_panel.h"

#include "ui/control_tips.h"
#include "ui/edit_box.h"
#include "ui/icons.h"
#include "ui/step_button_names.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace sw {

// Bitmap and private families are left out, and duplicates are compared case-insensitively, so the
// first spelling met is kept. Example: "Sans [X]" has " [" at index 4 and ends in ']', so it is
// cut to "Sans". Because the test is bracket > 0, a name that starts with " [" is left whole.
QStringList InstalledFontFamilies()
{
    QStringList families;
    for (const QString& f : QFontDatabase::families()) {
        if (!QFontDatabase::isScalable(f) || QFontDatabase::isPrivateFamily(f))
            continue;
        // fontconfig lists a family once per foundry as "Family [Foundry]":
        // the layout names the family alone, and so does the list.
        QString name = f;
        const qsizetype bracket = name.indexOf(QLatin1String(" ["));
        if (bracket > 0 && name.endsWith(QLatin1Char(']')))
            name.truncate(bracket);
        if (!families.contains(name, Qt::CaseInsensitive))
            families.append(name);
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

void FillFontCombo(QComboBox& combo)
{
    // Without this, clearing and refilling would emit index changes as though the user had picked
    // a family.
    const QSignalBlocker block(&combo);
    // Read before clear(), which empties the editable text.
    const QString shown = combo.currentText();
    combo.clear();
    for (const QString& family : InstalledFontFamilies()) {
        combo.addItem(family);
        // Each family drawn in its own face.
        combo.setItemData(combo.count() - 1, QFont(family), Qt::FontRole);
    }
    // MatchFixedString matches case-insensitively. A family that is not installed gives index -1,
    // and setEditText then still shows the layout's name.
    combo.setCurrentIndex(combo.findText(shown, Qt::MatchFixedString));
    combo.setEditText(shown);
}

namespace {

// Dynamic property holding the table's caption. WidgetCaption reads it and SetWidgetCaption
// rewrites it; for step buttons, which show a picture, it is the only place the caption lives.
constexpr const char* kCaptionProperty = "swCaption";
// Fixed size of every step button. Cross also widens its middle column from this width.
constexpr int kStepButtonWidth = 28;
constexpr int kStepButtonHeight = 24;

// Every ControlKind must have a case below, because `w` is used without a check once the switch
// ends.
QWidget* MakeWidget(const ControlSpec& spec, QWidget* parent)
{
    const QString caption = QString::fromUtf8(spec.Caption);
    QWidget* w = nullptr;
    switch (spec.Kind) {
    case ControlKind::PushButton: {
        auto* b = new QPushButton(parent);
        // A push button with a picture is a step button. Its name goes only into the tooltip and
        // the accessible name, and the "stepButton" property tells SetWidgetCaption to leave its
        // text empty.
        if (spec.Image != StepImage::None) {
            b->setIcon(StepIcon(spec.Image));
            b->setIconSize(QSize(16, 16));
            b->setFixedSize(kStepButtonWidth, kStepButtonHeight);
            b->setToolTip(StepButtonToolTip(spec.Id, StepButtonName(spec.Id)));
            b->setAccessibleName(StepButtonName(spec.Id));
            b->setProperty("stepButton", true);
        } else {
            b->setText(caption);
        }
        b->setAutoDefault(false);
        // With TabFocus a click does not take the focus, so clicking a button leaves the keyboard
        // focus where it was, such as on the board.
        b->setFocusPolicy(Qt::TabFocus);
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        // The check box shows the caption trimmed, while the property keeps it untrimmed;
        // SetWidgetCaption trims it the same way.
        auto* c = new QCheckBox(caption.trimmed(), parent);
        c->setChecked(spec.Checked);
        c->setFocusPolicy(Qt::TabFocus);
        w = c;
        break;
    }
    case ControlKind::GroupBox:
        w = new PanelGroupBox(caption, parent);
        break;
    case ControlKind::PaletteBox: {
        auto* g = new PanelGroupBox(caption, parent);
        // The swatches are painted by the editor into the client surface under
        // this box, and clicks on them belong to the client area's hit test.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setProperty("paletteBox", true);
        w = g;
        break;
    }
    case ControlKind::EditBox:
        w = new EditBox(spec.Id, spec.VerticalScrollBar, parent);
        break;
    case ControlKind::ComboBox: {
        auto* c = new QComboBox(parent);
        c->addItems(ComboItems(spec.Id));
        // Unlike the buttons, a combo takes the focus on a click as well as by Tab.
        c->setFocusPolicy(Qt::StrongFocus);
        w = c;
        break;
    }
    case ControlKind::FontComboBox: {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        // A typed name picks an installed family or nothing: it never becomes an entry.
        c->setInsertPolicy(QComboBox::NoInsert);
        FillFontCombo(*c);
        // Refills the combo whenever the application's font database changes. Because the
        // connection's context is the combo, the connection ends when the combo is destroyed.
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, c, [c] { FillFontCombo(*c); });
        c->setMaxVisibleItems(16);
        c->setMinimumContentsLength(8);
        // Sized from eight characters rather than from the longest family, so long names do not
        // widen the panel.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w = c;
        break;
    }
    case ControlKind::Static: {
        auto* l = new QLabel(caption, parent);
        // Captions are always shown as literal text, never as rich text.
        l->setTextFormat(Qt::PlainText);
        w = l;
        break;
    }
    case ControlKind::ListBox: {
        auto* l = new QListWidget(parent);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // Wrapping with no eliding shows each long item in full. Per-pixel scrolling keeps tall
        // wrapped rows from jumping a whole item at a time.
        l->setWordWrap(true);
        l->setTextElideMode(Qt::ElideNone);
        l->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        l->setAlternatingRowColors(true);
        l->setSpacing(3);
        w = l;
        break;
    }
    }
    w->setObjectName(QString::number(spec.Id));
    w->setProperty(kCaptionProperty, caption);
    // Step buttons already have their tooltip, so only the other controls take the table's.
    if (w->toolTip().isEmpty())
        w->setToolTip(ControlToolTip(spec.Id));
    // A group box greys only its caption, so the controls it frames keep their own enabled state.
    if (auto* g = qobject_cast<PanelGroupBox*>(w))
        g->setCaptionEnabled(spec.Enabled);
    else
        w->setEnabled(spec.Enabled);
    // Controls the editor shows and hides keep their place, so the panel does
    // not jump while modes change.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
    // Hidden only after the size policy is set, so the hidden control still holds its space.
    if (!spec.Visible)
        w->hide();
    return w;
}

// Read-only lookup of made widgets by id. An id without a widget, such as one from the hidden
// section, makes at() throw std::out_of_range. group() casts without a check.
class Panel {
public:
    explicit Panel(ControlWidgets& out)
        : out_(out)
    {
    }
    QWidget* operator[](int id) const { return out_.byId.at(id); }
    QGroupBox* group(int id) const { return static_cast<QGroupBox*>(out_.byId.at(id)); }

private:
    ControlWidgets& out_;
};

// A 3×3 grid with the buttons at the four points of a cross and an optional centre widget. The
// middle column is at least 28 + 4 = 32 px wide, so the up and down buttons keep a column even
// with no centre.
QGridLayout* Cross(QWidget* up, QWidget* left, QWidget* right, QWidget* down, QWidget* centre = nullptr)
{
    auto* g = new QGridLayout;
    g->setSpacing(2);
    g->addWidget(up, 0, 1, Qt::AlignCenter);
    g->addWidget(left, 1, 0, Qt::AlignCenter);
    if (centre)
        g->addWidget(centre, 1, 1, Qt::AlignCenter);
    g->addWidget(right, 1, 2, Qt::AlignCenter);
    g->addWidget(down, 2, 1, Qt::AlignCenter);
    g->setColumnMinimumWidth(1, kStepButtonWidth + 4);
    return g;
}

// The trailing stretch pushes the widgets to the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretchAfter = true)
{
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    for (QWidget* w : widgets)
        r->addWidget(w);
    if (stretchAfter)
        r->addStretch(1);
    return r;
}

// Installs the layout on `owner`, so `owner` must not have one yet; Qt ignores a second layout set
// on the same widget.
QVBoxLayout* Column(QWidget* owner)
{
    auto* v = new QVBoxLayout(owner);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(3);
    return v;
}

void LayOutSizeAndMove(const Panel& p)
{
    using namespace ctl;
    auto* sizeValue = static_cast<QLabel*>(p[SizeValue]);
    sizeValue->setAlignment(Qt::AlignCenter);
    // At least 36 px (28 + 8), so the value shown in the cross's centre does not squeeze the
    // buttons.
    sizeValue->setMinimumWidth(kStepButtonWidth + 8);
    auto* size = new QVBoxLayout(p[SizeGroup]);
    size->setContentsMargins(6, 4, 6, 6);
    size->addLayout(Cross(p[SizeUp], p[SizeLeft], p[SizeRight], p[SizeDown], sizeValue));
    auto* move = new QVBoxLayout(p[MoveGroup]);
    move->setContentsMargins(6, 4, 6, 6);
    move->addLayout(Cross(p[MoveUp], p[MoveLeft], p[MoveRight], p[MoveDown]));

    auto* outer = Column(p[SizeMoveGroup]);
    auto* both = new QHBoxLayout;
    both->setSpacing(6);
    // Equal stretch, so the size and move boxes share the width evenly.
    both->addWidget(p[SizeGroup], 1);
    both->addWidget(p[MoveGroup], 1);
    outer->addLayout(both);
    outer->addLayout(Row({p[Micro], p[Macro]}));
}

void LayOutEditText(const Panel& p)
{
    using namespace ctl;
    Column(p[TextToMoveGroup])->addLayout(Row({p[SelectedText], p[AllText]}));
    Column(p[TextStyleGroup])->addLayout(Row({p[Bold], p[Italics]}));
    Column(p[AlignmentGroup])->addLayout(Row({p[AlignLeftCheck], p[AlignCenterCheck], p[AlignRightCheck]}));

    auto* v = Column(p[EditTextGroup]);
    v->addWidget(p[TextToMoveGroup]);
    auto* styleRow = new QHBoxLayout;
    styleRow->setSpacing(6);
    // A 2:3 split gives the three alignment boxes more room than the two style boxes.
    styleRow->addWidget(p[TextStyleGroup], 2);
    styleRow->addWidget(p[AlignmentGroup], 3);
    v->addLayout(styleRow);
    v->addWidget(p[DropShadowColor]);
    v->addWidget(p[CenterInStrip]);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(p[LineSpacingLabel], 0, 0);
    grid->addLayout(Row({p[LineSpacingDown], p[LineSpacingUp]}), 0, 1);
    grid->addWidget(p[FontLabel], 1, 0);
    grid->addWidget(p[FontCombo], 1, 1);
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
}

void LayOutEditPicture(const Panel& p)
{
    using namespace ctl;
    // The pan buttons sit where their pictures point (1074 "D" shows the up arrow).
    auto* pan = Column(p[PanGroup]);
    pan->addLayout(Cross(p[PanDown], p[PanRight], p[PanLeft], p[PanUp]));

    auto* zoom = new QGridLayout(p[ZoomGroup]);
    zoom->setContentsMargins(8, 6, 8, 8);
    zoom->setSpacing(3);
    // Each row is a label and then its two buttons. Column 0 stretches, so the buttons stay at the
    // right.
    const std::array<std::array<int, 3>, 3> rows{{{ZoomFullLabel, ZoomFullUp, ZoomFullDown},
                                                  {ZoomHorizLabel, ZoomHorizRight, ZoomHorizLeft},
                                                  {ZoomVertLabel, ZoomVertUp, ZoomVertDown}}};
    for (int r = 0; r < 3; ++r) {
        zoom->addWidget(p[rows[r][0]], r, 0);
        zoom->addWidget(p[rows[r][1]], r, 1);
        zoom->addWidget(p[rows[r][2]], r, 2);
    }
    zoom->setColumnStretch(0, 1);

    Column(p[BrightnessGroup])->addLayout(Row({p[BrightnessUp], p[BrightnessDown]}));
    // The FrameLabel widget gets a layout of its own holding the frame combo, so the combo is
    // drawn inside it.
    Column(p[FrameLabel])->addWidget(p[FrameCombo]);

    auto* v = Column(p[EditPictureGroup]);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(p[PanGroup], 1);
    top->addWidget(p[ZoomGroup], 1);
    v->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(p[BrightnessGroup], 1);
    middle->addWidget(p[FrameLabel], 1);
    v->addLayout(middle);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(p[LoadPicture], 0, 0);
    buttons->addWidget(p[DeletePicture], 0, 1);
    buttons->addWidget(p[PhotoEditor], 1, 0);
    v->addLayout(buttons);
}

// The columns are a QBoxLayout rather than a QHBoxLayout, so the direction can be changed later.
// It is handed back through `columnsOut` for that purpose.
QWidget* BuildLeftPanel(const Panel& p, QWidget* client, QBoxLayout*& columnsOut)
{
    using namespace ctl;
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("leftPanel"));

    // First column: the file commands, moving and sizing, strip commands and
    // the colours.
    auto* first = new QVBoxLayout;
    first->setSpacing(4);
    for (int id : {OpenLayout, SaveLayout, Print})
        first->addWidget(p[id]);
    first->addWidget(p[WhitePrint]);
    first->addWidget(p[VerticalGrid]);
    first->addWidget(p[HelpVideos]);
    first->addWidget(p[Exit]);
    first->addSpacing(4);
    LayOutSizeAndMove(p);
    first->addWidget(p[SizeMoveGroup]);
    first->addSpacing(2);
    for (int id : {EditBackground, DeleteStrip})
        first->addWidget(p[id]);
    auto* history = new QHBoxLayout;
    history->setSpacing(4);
    history->addWidget(p[Undo], 1);
    history->addWidget(p[Redo], 1);
    first->addLayout(history);
    first->addSpacing(2);
    // Room for 7 rows of swatches below the caption.
    auto* palette = p[Palette];
    // 164 px in all: seven rows of 20 plus 24.
    palette->setFixedHeight(16 + 7 * 20 + 8);
    first->addWidget(palette);
    first->addStretch(1);

    // Second column: the text and picture panels, then group mode.
    auto* second = new QVBoxLayout;
    second->setSpacing(6);
    LayOutEditText(p);
    LayOutEditPicture(p);
    second->addWidget(p[EditTextGroup]);
    second->addWidget(p[EditPictureGroup]);
    auto* group = p[GroupModeBox];
    auto* g = new QGridLayout(group);
    g->setContentsMargins(8, 6, 8, 8);
    g->setSpacing(4);
    g->addWidget(p[GroupInstructions], 0, 0);
    g->addWidget(p[SpaceEvenly], 0, 1);
    g->addWidget(p[MoveGroupButton], 1, 0);
    g->addWidget(p[DeleteGroup], 1, 1);
    second->addWidget(group);
    second->addStretch(1);

    auto* columns = new QBoxLayout(QBoxLayout::LeftToRight, panel);
    columns->setContentsMargins(6, 6, 4, 6);
    columns->setSpacing(6);
    columns->addLayout(first, 0);
    columns->addLayout(second, 0);
    columnsOut = columns;
    // With a fixed horizontal policy the panel keeps its size-hint width, and the client area's
    // remaining width goes elsewhere.
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return panel;
}

// Builds the top row's pieces and sets its column stretches, but places none of them in the grid.
// SetTextRowNarrow does the placing from the layouts stored in `out`.
QWidget* BuildTopRow(const Panel& p, QWidget* client, ControlWidgets& out)
{
    using namespace ctl;
    auto* row = new QWidget(client);
    row->setObjectName(QStringLiteral("topRow"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(4, 6, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);

    const std::array<std::array<int, 3>, 3> boxes{{{MainItemLabel, MainItemActive, MainItemEdit},
                                                  {SubItemLabel, SubItemActive, SubItemEdit},
                                                  {PricesLabel, PricesActive, PricesEdit}}};
    for (int c = 0; c < 3; ++c) {
        auto* label = static_cast<QLabel*>(p[boxes[c][0]]);
        label->setProperty("entryLabel", true);
        auto* marker = static_cast<QLabel*>(p[boxes[c][1]]);
        marker->setProperty("activeMarker", true);
        marker->setAlignment(Qt::AlignCenter);
        out.entryCaptions[std::size_t(c)] = Row({label, marker});
        // Stretches of 4:5:4 make the sub-item column the widest.
        grid->setColumnStretch(c, c == 1 ? 5 : 4);
    }
    auto* mode = static_cast<QLabel*>(p[ModeLabel]);
    mode->setProperty("modeLabel", true);

    auto* spacing = new QGridLayout;
    spacing->setHorizontalSpacing(4);
    spacing->setVerticalSpacing(4);
    const std::array<std::array<int, 4>, 2> spacers{{{TabSpacingLabel, TabSpacingValue, TabSpacingDown, TabSpacingUp},
                                                    {CalSpacingLabel, CalSpacingValue, CalSpacingDown, CalSpacingUp}}};
    for (int r = 0; r < 2; ++r) {
        spacing->addWidget(p[spacers[r][0]], r, 0);
        auto* value = static_cast<QLabel*>(p[spacers[r][1]]);
        value->setProperty("valueDisplay", true);
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(40);
        spacing->addWidget(value, r, 1);
        spacing->addWidget(p[spacers[r][2]], r, 2);
        spacing->addWidget(p[spacers[r][3]], r, 3);
    }
    // The instructions take a third row, spanning all four columns of the spacing grid.
    spacing->addWidget(p[TabInstructions], 2, 0, 1, 4);
    out.topRowGrid = grid;
    out.spacingControls = spacing;

    return row;
}

} // namespace

void PanelGroupBox::setCaptionEnabled(bool on)
{
    // Nothing is repainted when the state is unchanged.
    if (captionEnabled_ == on)
        return;
    captionEnabled_ = on;
    update();
}

// Paints the group box as if disabled while the widget itself stays enabled. Disabling the widget
// would also disable every child inside it.
void PanelGroupBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (!captionEnabled_) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        option.textColor = option.palette.color(QPalette::Disabled, QPalette::WindowText);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

QString WidgetCaption(const QWidget* w)
{
    // A null widget gives an empty caption.
    return w ? w->property(kCaptionProperty).toString() : QString();
}

void SetWidgetCaption(QWidget* w, const QString& caption)
{
    if (!w)
        return;
    w->setProperty(kCaptionProperty, caption);
    // The property is always updated. What is shown depends on the type: step buttons keep their
    // picture, check boxes take the trimmed text, group boxes take a title, labels take text and
    // docks take a window title. Any other widget shows no caption.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (!b->property("stepButton").toBool())
            b->setText(qobject_cast<QCheckBox*>(w) ? caption.trimmed() : caption);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(caption);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(caption);
    } else if (auto* d = qobject_cast<QDockWidget*>(w)) {
        d->setWindowTitle(caption);
    }
}

// Exposed so the check panel can make its controls exactly as this panel does.
QWidget* MakeControlWidget(const ControlSpec& spec, QWidget* parent) { return MakeWidget(spec, parent); }

ControlWidgets BuildControlPanel(QWidget* client)
{
    ControlWidgets out;
    for (const ControlSpec& spec : ControlTable()) {
        // The check section is made by BuildCheckPanel into its own map.
        if (spec.Section == ControlSection::Hidden || spec.Section == ControlSection::CheckPanel)
            continue;
        out.byId[spec.Id] = MakeWidget(spec, client);
    }
    const Panel panel(out);
    out.leftPanel = BuildLeftPanel(panel, client, out.panelColumns);
    out.topRow = BuildTopRow(panel, client, out);
    // Starts with the wide arrangement. This first call also puts the top row's pieces into the
    // grid for the first time.
    SetTextRowNarrow(out, false);
    return out;
}

// Example: wide places captions in row 0, boxes in row 1 and the mode label in row 2 across
// columns 0–2, with the spacing controls in column 3 spanning rows 0–2. Narrow puts the spacing
// controls in row 0 across columns 0–2 and shifts captions, boxes and mode down to rows 1, 2 and
// 3.
void SetTextRowNarrow(const ControlWidgets& widgets, bool narrow)
{
    using namespace ctl;
    QGridLayout* grid = widgets.topRowGrid;
    const int boxes[3] = {MainItemEdit, SubItemEdit, PricesEdit};
    QWidget* mode = widgets.byId.at(ModeLabel);
    // removeItem and removeWidget only detach the items, without deleting them. This lets the same
    // objects be added back below and keeps any item from sitting in the grid twice.
    for (QLayout* caption : widgets.entryCaptions)
        grid->removeItem(caption);
    for (int id : boxes)
        grid->removeWidget(widgets.byId.at(id));
    grid->removeWidget(mode);
    grid->removeItem(widgets.spacingControls);

    const int first = narrow ? 1 : 0;
    for (int c = 0; c < 3; ++c) {
        grid->addLayout(widgets.entryCaptions[std::size_t(c)], first, c);
        grid->addWidget(widgets.byId.at(boxes[c]), first + 1, c);
    }
    grid->addWidget(mode, first + 2, 0, 1, 3);
    if (narrow)
        grid->addLayout(widgets.spacingControls, 0, 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
    else
        grid->addLayout(widgets.spacingControls, 0, 3, 3, 1, Qt::AlignTop);
    // The column of the spacing controls is empty while they sit above.
    grid->setColumnStretch(3, 0);
    // Makes the grid recompute its geometry with the new positions.
    grid->invalidate();
}

} // namespace sw
