#pragma once
// The template pictures an assistant searches for, cut from the demo game's own renders, so the
// pictures on disk and the pictures on screen always agree.
//
// Each picture id names the scene it is cut from and the rectangle (game-area coordinates): the
// emblem centred on the scene's anchor, or the icon on the scene's button.

#include <map>
#include <string>
#include <vector>

#include "demo/renderer.h"
#include "demo/scene.h"

namespace vanta {

struct PictureSource {
    int id = 0;
    Scene scene;
    Rect rect;  // inclusive, game-area coordinates
};

// Every picture the game provides, in id order: 157, 171-184, 186-189, 994-998.
std::vector<PictureSource> PictureSources();

// Renders each source scene's game area and cuts the pictures.
std::map<int, ImageBuffer> CutPictures(const Renderer& renderer);

// Where a picture lives in a templates folder: "<folder>/<id>.bmp".
std::string PictureFileName(const std::string& folder, int id);

}  // namespace vanta
