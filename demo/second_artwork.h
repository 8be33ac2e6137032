#pragma once
// A second artwork set of the demo game: other emblems and buttons of the same sizes, so that the
// assistant can be taught a game whose pictures it does not have built in.
//
// Every picture keeps its size and place; its fill colour is the first set's fill with the
// channels turned round (red takes green's value, green blue's, blue red's), which keeps every
// two fills at least 70 apart in some channel, and its outline is a dark red instead of the first
// set's near-black, so no picture of the first set matches any of the second.

#include "picture/geometry.h"
#include "picture/image_buffer.h"

namespace vanta {

// The artwork sets the game can show (the command line's --artwork).
inline constexpr int kFirstArtwork = 1;
inline constexpr int kSecondArtwork = 2;

inline constexpr Color kSecondOutline = MakeColor(84, 18, 22);

// Draws the picture of the set with its top-left corner at the point; unknown ids draw nothing.
void DrawArtworkPicture(int artwork, ImageBuffer& image, int id, Point topLeft);

}  // namespace vanta
