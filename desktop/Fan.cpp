/*
 * Splits a polygon into triangles sharing corner 0: four corners give 0-1-2 and 0-2-3.
 */
#include "desktop/Fan.h"

namespace desktop {

void AppendFan(std::vector<SDL_Vertex>& out, const SDL_Vertex* polygon, int count) {
    for (int i = 1; i + 1 < count; ++i) {
        out.push_back(polygon[0]);
        out.push_back(polygon[i]);
        out.push_back(polygon[i + 1]);
    }
}

}  // namespace desktop
