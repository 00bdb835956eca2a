// Stand-ins for what the stage step calls before its owners land: progress values and
// the other stage sections. Delete each one when its owner lands.
#include "play/play_needs.h"
#include "coop/coop.h"
#include "core/frame.h"
#include "core/media.h"
#include "core/obj.h"
#include "core/text_format.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "play/play.h"
#include "progress/progress.h"
#include "screens/layers.h"
#include "screens/screens.h"

// ---- other stage sections ----
int pauseX, pauseY;

// ---- progress ----
void updateInv() {}

