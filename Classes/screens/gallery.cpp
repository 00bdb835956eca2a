// Gallery: a strip of nine pictures dragged sideways, gliding on after release.
#include "screens/screens.h"
#include "core/frame.h"
#include "core/media.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "screens/layers.h"
#include <cstdio>

// Slides a layer of pictures by one number, pageX, which follows the finger while a touch is held
// and then coasts on the last drag speed, slowing by a tenth each call.
eng::Sprite* btnBackGallery;
float pageX, pageOffsetX, pageVelX;

static const float kGalleryEnd = -8675;
// At the far end, -8675, the last picture's left edge rests at 25.
static const float kGalleryPictureX[9] = {20, 900, 2080, 3010, 3930, 5130, 6320, 7510, 8700};

void buildGallery() {
    const eng::Vec2 topLeft(0, 1);
    placeImg(layerGallery, "gallerybg.png", 0, 0, topLeft, 2.0f);
    btnBackGallery = placeImg(layerGallery, "btnback.png", 10, 40, topLeft);
    for (int i = 0; i < 9; ++i) {
        char name[32];
        snprintf(name, sizeof name, "gallery%d.png", i);
        placeImg(layerGalleryContent, name, kGalleryPictureX[i], 140, topLeft, 1.33f);
    }
}

void doGallery() {
    if (actionFrame == 1) {
        pageX = 10;
        pageOffsetX = 0;
    }
    if (touchFrame == frameCountAll) pageOffsetX = pageX - float(touchX);
    if (touchFrame > releaseFrame) {
        // The speed must be taken before pageX moves, or the difference would be zero. With pageX
        // -300 and a touch at 500 the offset is -800; dragging to 450 gives a speed of -40 and
        // pageX -350.
        pageVelX = float(0.8 * double(float(touchX) + pageOffsetX - pageX));
        pageX = float(touchX) + pageOffsetX;
    } else {
        pageX = pageX + pageVelX;
        pageVelX = float(0.9 * double(pageVelX));
    }
    if (pageX > 0) pageX = 0;
    if (pageX < kGalleryEnd) pageX = kGalleryEnd;
    if (layerGalleryContent) layerGalleryContent->setPositionX(pageX);
    if (hitButton(btnBackGallery)) setState(SCREEN_TITLE, layerTitle);
}
