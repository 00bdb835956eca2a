#include "play/play.h"

bool isPaused;

void doGame() {}
