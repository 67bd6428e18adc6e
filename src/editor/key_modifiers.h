#pragma once
// The modifier keys held at an input, passed with every click and key.

namespace sw {

struct KeyModifiers {
    bool Shift = false;
    bool Control = false;
    bool Alt = false;

    // Desktop window managers often take Alt+click for themselves, so Ctrl
    // counts as Alt wherever a command reads Alt (large steps, fine steps,
    // the moving drag).
    bool AltOrControl() const { return Alt || Control; }
};

} // namespace sw
