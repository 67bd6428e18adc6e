/*
 * Checks the names that screen readers and tool tips give the panel's picture buttons: the step
 * arrows and the plus and minus buttons listed in ControlTable. One test walks every visible
 * picture button. It checks that StepButtonName gives each one a non-empty, unique name that
 * carries the direction of its picture and differs from its group's caption, and that the same
 * name reaches the accessibility bridge and begins the tool tip. Table cases pin exact names.
 * Recaption cases set a group's caption through MainWindow::setCaption and check that the arrow's
 * name, tip and accessible name follow it.
 */
#include "editor/control_table.h"
#include "support/fixture.h"
#include "ui/main_window.h"
#include "ui/step_button_names.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QSet>

using namespace sw;

namespace {

class StepButtonNames : public SwTest { };

// The word a name must carry for the picture its button shows, so a name can
// never say the opposite of the arrow the user sees.
QRegularExpression DirectionOf(StepImage image)
{
    // Plus and Minus let the word sit mid-name when a space or the end follows, so "Zoom in
    // horizontally" passes Plus through " in ". The arrows need their word last, as in "Size
    // picture wider".
    switch (image) {
    case StepImage::ArrowUp:
        return QRegularExpression(QStringLiteral(" up$"));
    case StepImage::ArrowDown:
        return QRegularExpression(QStringLiteral(" down$"));
    case StepImage::ArrowLeft:
        return QRegularExpression(QStringLiteral(" (left|narrower)$"));
    case StepImage::ArrowRight:
        return QRegularExpression(QStringLiteral(" (right|wider)$"));
    case StepImage::Plus:
        return QRegularExpression(QStringLiteral("( up| in)( |$)"));
    case StepImage::Minus:
        return QRegularExpression(QStringLiteral("( down| out)( |$)"));
    case StepImage::None:
        break;
    }
    // StepImage::None falls through to here, and this pattern matches only an empty name.
    return QRegularExpression(QStringLiteral("^$"));
}

TEST_F(StepButtonNames, EveryPictureButtonSaysWhatItDoesToScreenReaders)
{
    MainWindow w;
    QSet<QString> seen;
    int buttons = 0;
    for (const ControlSpec& spec : ControlTable()) {
        // Buttons with no picture and controls in the Hidden section are skipped, so only visible
        // picture buttons are counted and checked.
        if (spec.Image == StepImage::None || spec.Section == ControlSection::Hidden)
            continue;
        SCOPED_TRACE(spec.Id);
        ++buttons;
        QWidget* button = w.control(spec.Id);
        ASSERT_NE(button, nullptr);
        const QString name = StepButtonName(spec.Id);
        EXPECT_FALSE(name.isEmpty());
        // seen holds every name met so far, so a second button with the same name fails here and
        // the message prints that name.
        EXPECT_FALSE(seen.contains(name)) << name.toStdString() << " names two buttons";
        seen.insert(name);
        EXPECT_TRUE(DirectionOf(spec.Image).match(name).hasMatch()) << name.toStdString();
        // This check runs only when spec.ParentGroup resolves to a control. A name equal to the
        // group's caption would not say which way the button steps.
        if (const ControlSpec* group = FindControl(spec.ParentGroup))
            EXPECT_NE(name, QString::fromUtf8(group->Caption));
        // What the accessibility bridge hands to screen readers and AT-SPI.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        // The interface must exist before its Name text can be compared with StepButtonName.
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
        // The check is startsWith and not equality because a tip may add the board key after the
        // name, as the recaption cases show with "(Up on the board)".
        EXPECT_TRUE(button->toolTip().startsWith(name)) << button->toolTip().toStdString();
    }
    // A table where every entry is skipped would pass every check in the loop, so at least one
    // checked button is required.
    EXPECT_GT(buttons, 0);
}

// Every control a user can act on says what it does when hovered.
TEST_F(StepButtonNames, EveryControlOfThePanelHasAToolTip)
{
    MainWindow w;
    for (const ControlSpec& spec : ControlTable()) {
        if (spec.Section == ControlSection::Hidden)
            continue;
        // Only these kinds count as controls a user acts on, and every other kind is skipped.
        const bool acts = spec.Kind == ControlKind::PushButton || spec.Kind == ControlKind::CheckBox
            || spec.Kind == ControlKind::EditBox || spec.Kind == ControlKind::ComboBox
            || spec.Kind == ControlKind::FontComboBox || spec.Kind == ControlKind::PaletteBox;
        if (!acts)
            continue;
        SCOPED_TRACE(spec.Id);
        ASSERT_NE(w.control(spec.Id), nullptr);
        const QString tip = w.control(spec.Id)->toolTip();
        // An empty tip fails, and so does a tip equal to the trimmed caption. Trimming keeps
        // padding in the table's caption from letting a plain repeat pass.
        EXPECT_FALSE(tip.isEmpty());
        // Not the caption again: a tip that repeats the button says nothing.
        EXPECT_NE(tip, QString::fromUtf8(spec.Caption).trimmed());
    }
}

// One table case: a control id and the exact name StepButtonName must give for it.
struct Named {
    int id;
    const char* name;
};

class StepButtonNameCases : public SwTest, public ::testing::WithParamInterface<Named> { };

TEST_P(StepButtonNameCases, SaysWhatItDoes)
{
    EXPECT_EQ(StepButtonName(GetParam().id), QString::fromUtf8(GetParam().name));
}

// The SaveLayout case expects an empty string. MoveUp and SizeDown expect "text" in the name with
// no caption set first.
INSTANTIATE_TEST_SUITE_P(Panel, StepButtonNameCases,
                         ::testing::Values(Named{ctl::MoveUp, "Move text up"}, Named{ctl::SizeDown, "Size text down"},
                                           Named{ctl::ZoomHorizRight, "Zoom in horizontally"},
                                           Named{ctl::PanDown, "Pan up"}, Named{ctl::BrightnessDown, "Brightness down"},
                                           Named{ctl::SaveLayout, ""}));

// One recaption case: the caption set on group, then the expected accessible name and the exact
// tool tip of one of its buttons.
struct Recaptioned {
    int group;
    const char* caption;
    int button;
    const char* name;
    const char* tip; // with the key that does the same on the board
};

class StepButtonsFollowTheirGroup : public SwTest, public ::testing::WithParamInterface<Recaptioned> { };

// The editor recaptions the size and move groups by mode; their arrows then
// say what they act on, through the same port the editor uses.
TEST_P(StepButtonsFollowTheirGroup, NameWhatTheGroupActsOn)
{
    // Each case builds its own MainWindow, so a caption set in one case cannot reach the next.
    const Recaptioned& c = GetParam();
    MainWindow w;
    w.setCaption(c.group, QString::fromUtf8(c.caption));
    QWidget* button = w.control(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.name));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), QString::fromUtf8(c.name));
}

// Caption words come out in lower case, so "Picture" gives "picture", and "Bgnd" is written out as
// "background". Move arrows' tips add the plain arrow key, size arrows' tips add Shift with the
// arrow, and the zoom tip has no key suffix.
INSTANTIATE_TEST_SUITE_P(
    Panel, StepButtonsFollowTheirGroup,
    ::testing::Values(Recaptioned{ctl::MoveGroup, "Move Picture", ctl::MoveUp, "Move picture up",
                                  "Move picture up (Up on the board)"},
                      Recaptioned{ctl::MoveGroup, "Move Bgnd", ctl::MoveLeft, "Move background left",
                                  "Move background left (Left on the board)"},
                      Recaptioned{ctl::SizeGroup, "Size Picture", ctl::SizeRight, "Size picture wider",
                                  "Size picture wider (Shift+Right on the board)"},
                      Recaptioned{ctl::SizeGroup, "Size Bgnd", ctl::SizeDown, "Size background down",
                                  "Size background down (Shift+Down on the board)"},
                      Recaptioned{ctl::SizeGroup, "Size Text", ctl::SizeUp, "Size text up",
                                  "Size text up (Shift+Up on the board)"},
                      Recaptioned{ctl::ZoomGroup, "Zoom", ctl::ZoomVertDown, "Zoom out vertically",
                                  "Zoom out vertically"}));

} // namespace
