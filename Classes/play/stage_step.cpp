#include "play/play.h"

void doGame() {}
