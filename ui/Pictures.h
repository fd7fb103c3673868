#pragma once
// The pictures compiled into the program: the logo and the window icon.

class QPixmap;

namespace ui {

/** Makes the compiled-in pictures readable (":/res/…"). Call once, after the application object
    exists. */
void LoadPictures();

/** The logo: a glass prism splitting a white ray into a spectrum, 184 × 120, 24-bit colour. */
QPixmap Logo();

}  // namespace ui
