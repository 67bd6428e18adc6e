#pragma once
// The arithmetic of the "Size and Move" arrows: how long one step is, how a
// step is shortened so that it ends on the board's edge, and what one step
// does to a strip. Everything here is a pure function over a strip and the
// rectangles the last redraw recorded (window pixels); the commands around it
// push undo, redraw and refresh the panel.
#include "model/board.h"
#include "render/geometry.h"

#include <optional>

namespace sw {

// Which arrow was clicked, as far as the step length is concerned.
enum class StepKind {
    MoveHorizontal, // Move L / R
    MoveVertical,   // Move U / D
    SizeVertical,   // Size U / D
    SizeLeft,       // Size L (boxes only)
    SizeRight,      // Size R (boxes only)
};

// What the arrows act on: a text block (TEXT mode), a picture or colour box
// (PICTURE and BACKGROUND mode), or the whole group ("Move Group").
enum class StepTarget { Text, Box, Group };

// The keys and check boxes that choose the step length. The window folds Ctrl
// into Alt: window managers often keep Alt+click for themselves.
struct StepModifiers {
    bool Alt = false;
    bool Shift = false;
    bool Macro = false;
    bool Micro = false;
};

// The step length in strip widths (horizontal) or strip heights (vertical),
// or in ScaleFactor units for a text size step.
double StepLength(StepKind kind, StepTarget target, const StepModifiers& modifiers);

enum class StepDirection { Left, Right, Up, Down };

inline bool IsHorizontal(StepDirection d) { return d == StepDirection::Left || d == StepDirection::Right; }

// A step shortened to the room left before the board's edge.
struct ClampedStep {
    double Step = 0.0;
    bool Shortened = false;
};

// `step` (model units, positive) covers stripExtent x step pixels; `room` is
// the distance in pixels from the moving edge to the board's edge. No room:
// nothing (the command does nothing); less room than the step: the step is
// cut so that the edge ends exactly on the board's edge.
std::optional<ClampedStep> ClampStep(double step, double stripExtent, double room);

// How a step went.
enum class StepOutcome {
    Unchanged, // no room or already at a limit: nothing to commit or redraw
    Stepped,   // the whole step
    Limited,   // the step was cut to the board's edge or a size limit
};

inline bool Changed(StepOutcome o) { return o != StepOutcome::Unchanged; }

// The rectangles a box step is measured against (window pixels, as drawn).
struct BoxStepFrame {
    FloatRect Board; // PreviewImageRect
    FloatRect Strip; // the strip's cell: its width and height are the units
    FloatRect Box;   // the box as last drawn (PictureHitRect), else computed
    FloatRect Texts; // the strip's TextGroupRect; empty without texts
};

// The frame of `ref` from the geometry of the last redraw.
BoxStepFrame BoxFrameOf(const BoardGeometry& g, const MenuStrip& strip, StripRef ref);

// Moves the box with its texts (XOffsetFactor / YOffsetFactor). The box and
// its texts together stay on the board in every direction.
StepOutcome StepMoveBox(MenuStrip& strip, StepDirection direction, double step, const BoxStepFrame& frame);
// Size U / D of a box (YSizeFactor). Up stops at the board's bottom edge (a
// box already reaching past it is brought back to the edge); down stops at 0.
StepOutcome StepSizeBox(MenuStrip& strip, bool up, double step, const BoxStepFrame& frame);
// Size L / R of a box (XSizeFactor): left stops at 0, right at the board's
// right edge.
StepOutcome StepWidthBox(MenuStrip& strip, bool right, double step, const BoxStepFrame& frame);

// The rectangles a text step is measured against.
struct TextStepFrame {
    FloatRect Board;     // PreviewImageRect
    FloatRect Strip;     // the strip's cell
    FloatRect Reference; // the selected block's rectangle, or (All Text) the texts and the box
};

// Moves the active block (or, with allText, all three blocks; a vertical All
// Text move outside TEXT mode moves the strip's box instead).
StepOutcome StepMoveText(MenuStrip& strip, TextBlockKind active, StepDirection direction, double step,
                         const TextStepFrame& frame, bool allText, bool textMode);

// ScaleFactor limits of a text block.
inline constexpr double kMaxScaleFactor = 48.0;
inline constexpr double kMinScaleFactor = 0.1;

// Size U / D of a text block, kept within kMinScaleFactor..kMaxScaleFactor.
StepOutcome StepSizeText(TextBlock& block, bool up, double step);

// A block centred in its strip becomes a positioned one where it was drawn:
// CenterInStrip off and Xref (in strip widths from the box's left edge) set to
// the anchor of its alignment (prices are placed by their left edge). The
// rectangles are window pixels as last drawn. False when the block was not
// centred.
bool ReleaseCenteredBlock(TextBlock& block, TextBlockKind kind, const FloatRect& blockRect, const FloatRect& box,
                          const FloatRect& cell);

} // namespace sw
