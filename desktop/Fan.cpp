#include "desktop/Fan.h"

namespace desktop {

void AppendFan(std::vector<SDL_Vertex>& out, const SDL_Vertex* polygon, int count, bool textured) {
    if (count < 3) {
        return;
    }
    if (!textured) {
        for (int i = 1; i + 1 < count; ++i) {
            out.push_back(polygon[0]);
            out.push_back(polygon[i]);
            out.push_back(polygon[i + 1]);
        }
        return;
    }
    SDL_Vertex centre{};
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    for (int i = 0; i < count; ++i) {
        centre.position.x += polygon[i].position.x;
        centre.position.y += polygon[i].position.y;
        centre.tex_coord.x += polygon[i].tex_coord.x;
        centre.tex_coord.y += polygon[i].tex_coord.y;
        r += polygon[i].color.r;
        g += polygon[i].color.g;
        b += polygon[i].color.b;
        a += polygon[i].color.a;
    }
    const float n = static_cast<float>(count);
    centre.position.x /= n;
    centre.position.y /= n;
    centre.tex_coord.x /= n;
    centre.tex_coord.y /= n;
    centre.color = {static_cast<Uint8>(r / n + 0.5f), static_cast<Uint8>(g / n + 0.5f),
                    static_cast<Uint8>(b / n + 0.5f), static_cast<Uint8>(a / n + 0.5f)};
    for (int i = 0; i < count; ++i) {
        out.push_back(centre);
        out.push_back(polygon[i]);
        out.push_back(polygon[(i + 1) % count]);
    }
}

}  // namespace desktop
