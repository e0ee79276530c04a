#include "game/TesrC.h"
