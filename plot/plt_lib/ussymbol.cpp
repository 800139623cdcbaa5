/*
 * Draws the current plot symbol at each given point. The device radius is taken as half of
 * plt2blk.symbolsize converted by lengthcm2de. shape_of builds one symbol_shape for the absolute
 * type, and it is reused for every point. Each centre alone is mapped with us2de. The outline,
 * when there is one, is offset into the shared plot buffer and drawn with depolygon for a negative
 * type or deline otherwise. Each stroke then follows as its own two-point deline.
 */
#include "plot/plt_lib/ussymbol.h"

#include <cmath>
#include <cstdlib>

#include "math/angles.h"
#include "plot/device.h"
#include "plot/plt_lib/maps.h"
#include "plotbuff_inc.h"
#include "plotparam_inc.h"

namespace {

// A symbol as offsets from its centre, in device units: an optional closed
// outline (polygon, circle or square, the only part a negative type fills),
// then open two-point strokes drawn one by one in order.
struct symbol_shape {
    // Twenty points cover the circle; polygons need at most ten (type 9 plus the closing vertex)
    // and the square five.
    static constexpr int max_outline = 20;
    // Type 17 adds five rays, the most of any type; add_stroke does not check this bound.
    static constexpr int max_strokes = 5;
    struct stroke {
        float x1, y1, x2, y2;
    };

    float dx[max_outline] = {};
    float dy[max_outline] = {};
    std::int32_t outline = 0;  // points of the closed outline; 0 when there is none
    stroke strokes[max_strokes] = {};
    std::int32_t nstrokes = 0;

    void add_stroke(float x1, float y1, float x2, float y2) { strokes[nstrokes++] = {x1, y1, x2, y2}; }
};

// t vertices on the circle of radius r, the first straight up; vertex t+1
// closes the path on vertex 1.
void add_polygon(symbol_shape& shape, std::int32_t t, float r)
{
    // Example with t = 3: the step is 120°, giving vertices at 90°, 210°, 330° and 450°, the last
    // one landing back on the first.
    const float step = rad(360.0f / static_cast<float>(t));
    const float up = rad(90.0f);
    for (std::int32_t k = 0; k <= t; ++k) {
        const float angle = step * static_cast<float>(k) + up;
        shape.dx[k] = std::cos(angle) * r;
        shape.dy[k] = std::sin(angle) * r;
    }
    shape.outline = t + 1;
}

// 19 equal steps of 360/19 degrees, so point 20 falls on point 1.
void add_circle(symbol_shape& shape, float r)
{
    // At k = 19 the angle reaches 360°, so point 20 repeats point 1 and closes the path.
    const float step = rad(18.947369f);
    for (std::int32_t k = 0; k < symbol_shape::max_outline; ++k) {
        const float angle = step * static_cast<float>(k);
        shape.dx[k] = std::cos(angle) * r;
        shape.dy[k] = std::sin(angle) * r;
    }
    shape.outline = symbol_shape::max_outline;
}

void add_square(symbol_shape& shape, float r)
{
    // Dividing by √2 puts each corner at distance r from the centre; with r = 1.4142135 the
    // corners land on (±1, ±1).
    const float a = r / 1.4142135f;
    const float x[] = {a, -a, -a, a, a};
    const float y[] = {a, a, -a, -a, a};
    for (std::int32_t k = 0; k < 5; ++k) {
        shape.dx[k] = x[k];
        shape.dy[k] = y[k];
    }
    shape.outline = 5;
}

void add_dot(symbol_shape& shape) { shape.add_stroke(0.0f, 0.0f, 0.0f, 0.0f); }
void add_horizontal_bar(symbol_shape& shape, float r) { shape.add_stroke(-r, 0.0f, r, 0.0f); }
void add_vertical_bar(symbol_shape& shape, float r) { shape.add_stroke(0.0f, -r, 0.0f, r); }
void add_ray(symbol_shape& shape, float x, float y) { shape.add_stroke(0.0f, 0.0f, x, y); }

// c, h and half are r·cos 45°, r·cos 30° and r·sin 30°, the offsets of strokes at 45°, 30° and
// 150°.
symbol_shape shape_of(std::int64_t t, float r)
{
    symbol_shape shape;
    const float c = 0.70710677f * r;
    const float h = 0.8660254f * r;
    const float half = 0.5f * r;
    // Types 3..9 are polygons with that many vertices.
    if (t >= 3 && t <= 9) {
        add_polygon(shape, static_cast<std::int32_t>(t), r);
        return shape;
    }
    switch (t) {
        case 10: add_dot(shape); break;
        case 11: add_horizontal_bar(shape, r); break;
        case 12: add_vertical_bar(shape, r); break;
        case 13:
            add_horizontal_bar(shape, r);
            add_vertical_bar(shape, r);
            break;
        case 14:
            shape.add_stroke(c, c, -c, -c);
            shape.add_stroke(-c, c, c, -c);
            break;
        case 15:
            // Three lines through the centre, at 30°, 90° and 150°.
            shape.add_stroke(h, half, -h, -half);
            shape.add_stroke(0.0f, r, 0.0f, -r);
            shape.add_stroke(-h, half, h, -half);
            break;
        case 16:
            // Three rays from the centre, 120° apart: at -30°, 90° and 210°.
            add_ray(shape, h, -half);
            add_ray(shape, 0.0f, r);
            add_ray(shape, -h, -half);
            break;
        case 17: {
            const float cos54 = std::cos(rad(54.0f)), sin54 = std::sin(rad(54.0f));
            const float cos18 = std::cos(rad(18.0f)), sin18 = std::sin(rad(18.0f));
            // Five rays 72° apart, at -54°, 18°, 90°, 162° and 234°.
            add_ray(shape, cos54 * r, -sin54 * r);
            add_ray(shape, cos18 * r, sin18 * r);
            add_ray(shape, 0.0f, r);
            add_ray(shape, -cos18 * r, sin18 * r);
            add_ray(shape, -cos54 * r, -sin54 * r);
            break;
        }
        case 20:
            add_circle(shape, r);
            add_dot(shape);
            break;
        case 21:
            add_circle(shape, r);
            add_horizontal_bar(shape, r);
            break;
        case 22:
            add_circle(shape, r);
            add_vertical_bar(shape, r);
            break;
        case 23:
            add_circle(shape, r);
            // Drawn vertical first, the reverse of type 13's order.
            add_vertical_bar(shape, r);
            add_horizontal_bar(shape, r);
            break;
        case 40: add_square(shape, r); break;
        // Every other type, including 0, 1, 2, 18, 19, 24..39 and above 40, draws a plain circle.
        default: add_circle(shape, r); break;
    }
    return shape;
}

}  // namespace

void ussymbol(const float* xu, const float* yu, std::int32_t n)
{
    const std::int32_t type = plt2blk.symboltype;
    float diameter = 0.0f;
    // symbolsize is the diameter. A negative size gives a negative radius, which mirrors the shape
    // through its centre, so a triangle points down. A size of 0 collapses every point onto the
    // centre.
    lengthcm2de(diameter, plt2blk.symbolsize);
    // Widening to 64 bits before std::abs keeps the absolute value of the most negative 32-bit
    // type representable.
    const symbol_shape shape = shape_of(std::abs(std::int64_t{type}), 0.5f * diameter);
    const bool filled = type < 0;
    // The shared plot buffer is overwritten for each point and each stroke, after the previous
    // call has already received its contents.
    float* const xb = pltbuff1.xdevbuff;
    float* const yb = pltbuff1.ydevbuff;
    // With n of 0 or below the loop never runs, so no device call is made.
    for (std::int32_t i = 0; i < n; ++i) {
        float xc = 0.0f, yc = 0.0f;
        // Only the centre goes through the subplot map; the offsets are added afterwards, already
        // in device units.
        us2de(&xc, &yc, &xu[i], &yu[i], 1);
        if (shape.outline > 0) {
            for (std::int32_t k = 0; k < shape.outline; ++k) {
                xb[k] = xc + shape.dx[k];
                yb[k] = yc + shape.dy[k];
            }
            // Only the closed outline is ever filled; strokes always go to deline.
            if (filled) {
                depolygon(xb, yb, shape.outline);
            } else {
                deline(xb, yb, shape.outline);
            }
        }
        for (std::int32_t s = 0; s < shape.nstrokes; ++s) {
            const symbol_shape::stroke& stroke = shape.strokes[s];
            xb[0] = xc + stroke.x1;
            yb[0] = yc + stroke.y1;
            xb[1] = xc + stroke.x2;
            yb[1] = yc + stroke.y2;
            deline(xb, yb, 2);
        }
    }
}
