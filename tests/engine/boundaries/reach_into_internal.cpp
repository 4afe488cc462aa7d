// Links engine_render, yet must not see its private headers.
#include "engine/render/internal/software_raster.h"
