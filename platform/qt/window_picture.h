// A picture of a window as a person sees it: with its frame and caption where the desktop draws
// them, else (the offscreen platform) with a caption drawn by the style.
#pragma once

#include <QImage>
#include <QWidget>

namespace platform::qt {

QImage PictureOf(QWidget* window);

}  // namespace platform::qt
