#pragma once
// Authored names of the tween settings that designer-made steps store (eases, loops, update phases, rotate
// modes, path kinds) come from the engine.

#include "engine/tween/ease_names.h"
