#pragma once

#include <SDL.h>

#include <vector>

namespace desktop {

// Appends a convex polygon (or one star-shaped about its first point) as a fan of triangles.
void AppendFan(std::vector<SDL_Vertex>& out, const SDL_Vertex* polygon, int count);

}  // namespace desktop
