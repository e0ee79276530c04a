#pragma once

#include <SDL.h>

#include <vector>

namespace desktop {

// Appends a convex (or star-shaped about its first point) polygon as triangles. A textured one
// is fanned about its centre instead: SDL takes two textured triangles that make an upright
// rectangle for a scaled copy and then reads their texture corners wrongly for some vertex
// orders, so such a polygon must never reach it as a pair.
void AppendFan(std::vector<SDL_Vertex>& out, const SDL_Vertex* polygon, int count, bool textured);

}  // namespace desktop
