#pragma once
// SDL's software triangle rasteriser, drawn here straight into a 32-bit target: the same edge
// functions, top-left rule, texel stepping and colour modulation, so a triangle leaves the
// very pixels SDL_RenderGeometry gives, faster.

#include <SDL.h>

namespace rz {

// Within this distance of the target SDL's edge arithmetic for a triangle stays in an int.
constexpr float kTriangleReach = 4096.0f;

// A corner of a triangle as SDL's software renderer takes it from a vertex: the place
// truncated to whole pixels, the texel from the texture coordinate times the texture's size,
// truncated, and the colour.
struct Corner {
    int x, y;
    int u, v;
    SDL_Color c;
};

// The largest texel column and row the corners name lie one past what the interpolation may
// reach, and SDL pulls them in by one.
void PullInTexels(Corner k[3]);

// The two triangles SDL draws a quad as, one after the other, their corners taken as SDL's
// software renderer takes them from the vertices placed at scale and offset, texels pulled in.
void QuadTriangles(const SDL_Vertex v[4], int texW, int texH, float scaleX, float scaleY,
                   float offsetX, float offsetY, Corner triangles[2][3]);

// Whether SDL's own arithmetic for the triangle (its texels pulled in) stays in its ints: its
// edges within the reach, and the product of the area and the last corner's texel. Beyond
// that SDL reads texels from outside the texture.
bool SdlSteps(const Corner k[3]);

// Whether the triangle (its texels pulled in) is one BlitTriangle draws: every texel it
// reaches lies in the texture, its corners within the reach, and the steps across its box keep
// the values exact (see Fixed in TriangleRaster.cpp).
bool Rasterisable(const SDL_Surface* from, const Corner k[3], const SDL_Rect& bounds);

// Draws one triangle of a texture (its texels pulled in, Rasterisable) onto the target, cut
// by bounds (within the target), as SDL's software renderer rasterises it: the pixel centres
// inside the edges, an edge shared by the top-left rule, the texel and the colour at each
// pixel interpolated and truncated, the texel modulated by the colour and blended (or
// copied) with SDL's integer arithmetic. The texture and the target keep their colour bytes
// in the same places and alpha in the highest; byteChannel[b] is the channel (0 red, 1
// green, 2 blue) of byte b.
void BlitTriangle(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& bounds,
                  const Corner k[3], bool blend, const int byteChannel[3]);

// The same for any triangle with its corners within 2^24 pixels, its values taken exactly in
// wide arithmetic: the pixels SDL's rules give, and where SDL's own ints overflow, the pixels
// they would give if they did not. A triangle naming texels outside the texture is not drawn.
void BlitTriangleWide(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& bounds,
                      const Corner k[3], bool blend, const int byteChannel[3]);

// Whether SDL's software renderer may take the quad for an upright rectangle and draw it
// with its copy instead of as two triangles. It looks at the corners of the second triangle
// (the first, third and fourth) and asks for a right angle between them, so any quad whose
// three corners there lie on two columns and two rows in one colour, or whose two corners
// there meet, is left to it.
bool MayBeRectangle(const SDL_Vertex v[4]);

}  // namespace rz
