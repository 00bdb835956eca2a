// The game's state as JSON, for the desktop program's --dump and for tests.
#pragma once
#include <json/value.h>

Json::Value dumpGameState();
