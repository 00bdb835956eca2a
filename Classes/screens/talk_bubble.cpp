// The NPC talk prompt and the answer bubble along the bottom of the screen.
#include "screens/screens.h"
#include "engine/sprite.h"
#include "screens/layers.h"

eng::Sprite* btnNPCTalk;
eng::Sprite* imgTalkBG;
eng::Sprite* btnTalk[2];
eng::LabelBMFont* txtTalk[2];

void buildTalkPrompt() {
    btnNPCTalk = placeImg(layerGameUI, "btntalk0.png", 900, 500, eng::Vec2(0, 1), 1.4f);
}

void buildTalkBubble() {
    const eng::Vec2 centre(0.5f, 0.5f);
    // Rises from the bottom edge of the design.
    imgTalkBG = placeImg(layerGameUI, "textbox.png", 0, 740, eng::Vec2(0, 0), 2.0f);
    btnTalk[0] = placeImg(layerGameUI, "textbutton.png", 270, 620, centre, 2.0f);
    btnTalk[1] = placeImg(layerGameUI, "textbutton.png", 820, 620, centre, 2.0f);
    txtTalk[0] = placeText(layerGameUI, "YES", "obelix1.fnt", 270, 620, centre, 0.6f);
    txtTalk[1] = placeText(layerGameUI, "NO", "obelix1.fnt", 820, 620, centre, 0.6f);
}

static void setBubbleShown(bool shown) {
    setShown(imgTalkBG, shown);
    for (int i = 0; i < 2; ++i) {
        setShown(btnTalk[i], shown);
        setShown(txtTalk[i], shown);
    }
}

void showTalk(const std::string& first, const std::string& second) {
    setBubbleShown(true);
    if (txtTalk[0]) txtTalk[0]->setString(first);
    if (txtTalk[1]) txtTalk[1]->setString(second);
}

// The answers stay in the labels until the next showTalk.
void hideTalk() { setBubbleShown(false); }
