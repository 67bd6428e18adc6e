#pragma once
// The frame styles a picture or colour box can carry, by SubImageFrameIndex.
// The frame list shows these names; the drawing gives each its colour and width.
namespace sw {

inline constexpr int kFrameStyleCount = 10;
inline constexpr const char* kFrameStyleNames[kFrameStyleCount] = {
    "None",      "Black Thin", "Black Med", "Black Wide", "White Thin",
    "White Med", "White Wide", "Grey Thin", "Grey Med",   "Grey Wide",
};

} // namespace sw
