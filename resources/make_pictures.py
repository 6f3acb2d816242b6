#!/usr/bin/env python3
"""Draws the six 32 x 32 pictures of the game and the editor, and small versions of three
of them for the icons, and writes them as XPM files.

Run from anywhere: python3 resources/make_pictures.py. The XPM files beside this script are
its output and are compiled into both programs; rerun it after changing a drawing (a test
checks that they match). python3 resources/make_pictures.py FOLDER writes them there.
"""

import math
import os
import sys

SIZE = 32

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# The three greens of the player; player two's picture is made by replacing exactly these.
LIGHT_GREEN = (153, 255, 0)
MID_GREEN = (0, 153, 0)
DARK_GREEN = (0, 72, 0)


def canvas(colour, size=SIZE):
    return [[colour] * size for _ in range(size)]


def fill(grid, colour, inside):
    """Paints every pixel whose centre satisfies inside(x, y). The shapes are given in the
    coordinates of a 32 x 32 picture, so the same drawing comes out at any size."""
    size = len(grid)
    unit = SIZE / size
    for y in range(size):
        for x in range(size):
            if inside((x + 0.5) * unit, (y + 0.5) * unit):
                grid[y][x] = colour


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, inner, outer):
    return lambda x, y: inner <= math.hypot(x - cx, y - cy) <= outer


def segment(x0, y0, x1, y1, width):
    """Pixels within width / 2 of the line segment from (x0, y0) to (x1, y1)."""

    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)
        t = max(0.0, min(1.0, t))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2

    return inside


def polygon(points):
    """Even-odd rule point-in-polygon test."""

    def inside(x, y):
        result = False
        for i in range(len(points)):
            ax, ay = points[i]
            bx, by = points[i - 1]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                result = not result
        return result

    return inside


def outline(grid, colour, background):
    """Draws colour on every background pixel that touches a non-background pixel."""
    size = len(grid)
    edge = []
    for y in range(size):
        for x in range(size):
            if grid[y][x] != background:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < size and 0 <= ny < size and grid[ny][nx] not in (background, colour):
                    edge.append((x, y))
                    break
    for x, y in edge:
        grid[y][x] = colour


def draw_empty():
    return canvas(BLACK)


def draw_wall(size=SIZE):
    mortar = (92, 92, 92)
    brick = (150, 150, 150)
    light = (196, 196, 196)
    shade = (118, 118, 118)
    grid = canvas(mortar, size)
    # Four rows of bricks two bricks wide, whatever the size.
    brick_height = size // 4
    brick_width = size // 2
    for row in range(size // brick_height):
        top = row * brick_height
        offset = 0 if row % 2 == 0 else brick_width // 2
        for start in range(-brick_width, size, brick_width):
            left = start + offset
            # One pixel of mortar on the right and bottom of every brick.
            for y in range(top, top + brick_height - 1):
                for x in range(left, left + brick_width - 1):
                    if not 0 <= x < size:
                        continue
                    if y == top or x == left:
                        grid[y][x] = light
                    elif y == top + brick_height - 2 or x == left + brick_width - 2:
                        grid[y][x] = shade
                    else:
                        grid[y][x] = brick
    return grid


def draw_player(size=SIZE):
    grid = canvas(WHITE, size)
    fill(grid, LIGHT_GREEN, ellipse(16, 16, 14, 14))
    # Shadow on the lower right of the face.
    face = ellipse(16, 16, 14, 14)
    lit = ellipse(14.5, 14.5, 12.5, 12.5)
    fill(grid, MID_GREEN, lambda x, y: face(x, y) and not lit(x, y))
    fill(grid, DARK_GREEN, ring(16, 16, 13.2, 14.6))
    fill(grid, BLACK, ellipse(11.5, 12.5, 2, 3.2))
    fill(grid, BLACK, ellipse(20.5, 12.5, 2, 3.2))
    mouth = ring(16, 16, 7, 8.6)
    fill(grid, DARK_GREEN, lambda x, y: mouth(x, y) and y > 19)
    return grid


def draw_enemy():
    legs = (40, 24, 16)
    shell = (176, 32, 24)
    shell_dark = (112, 16, 16)
    spot = (40, 24, 16)
    eye = (255, 214, 0)
    grid = canvas(WHITE)
    # Three legs on each side, bent backwards, and two antennae.
    for y0, y1 in ((13, 9), (18, 18), (23, 27)):
        grid_line(grid, legs, 16, y0, 5, y1, 1.6)
        grid_line(grid, legs, 16, y0, 27, y1, 1.6)
    grid_line(grid, legs, 14, 7, 10, 2, 1.3)
    grid_line(grid, legs, 18, 7, 22, 2, 1.3)
    fill(grid, shell, ellipse(16, 19, 8, 9.5))
    fill(grid, shell_dark, segment(16, 10, 16, 28.5, 1.2))
    for cx, cy in ((12.5, 16), (19.5, 16), (12, 23), (20, 23)):
        fill(grid, spot, ellipse(cx, cy, 1.6, 1.6))
    fill(grid, BLACK, ellipse(16, 9, 4.5, 3.5))
    grid[8][14] = eye
    grid[8][17] = eye
    outline(grid, BLACK, WHITE)
    return grid


def grid_line(grid, colour, x0, y0, x1, y1, width):
    fill(grid, colour, segment(x0, y0, x1, y1, width))


def draw_ball():
    deep = (0, 0, 128)
    blue = (0, 64, 224)
    light = (96, 160, 255)
    gleam = (208, 232, 255)
    grid = canvas(WHITE)
    fill(grid, deep, ellipse(16, 16, 10, 10))
    fill(grid, blue, ellipse(15, 15, 8.5, 8.5))
    fill(grid, light, ellipse(13, 13, 4.5, 4.5))
    fill(grid, gleam, ellipse(12, 12, 1.8, 1.8))
    return grid


def draw_eraser(size=SIZE):
    pink = (240, 128, 150)
    pink_side = (200, 88, 110)
    blue = (48, 96, 200)
    blue_side = (24, 56, 140)
    grid = canvas(WHITE, size)
    # A block lying at a slant: the top face, then the side face below it.
    top = [(4, 20), (20, 6), (28, 12), (12, 26)]
    side = [(4, 20), (12, 26), (12, 30), (4, 24)]
    front = [(12, 26), (28, 12), (28, 16), (12, 30)]
    fill(grid, pink, polygon(top))
    fill(grid, pink_side, polygon(side))
    fill(grid, pink_side, polygon(front))
    # The far end wears a blue sleeve.
    split = lambda x, y: y - 0.75 * x < -4.0
    fill(grid, blue, lambda x, y: polygon(top)(x, y) and split(x, y))
    fill(grid, blue_side, lambda x, y: polygon(front)(x, y) and split(x, y))
    outline(grid, BLACK, WHITE)
    return grid


PICTURES = [
    ("img_empty", draw_empty),
    ("img_vegg", draw_wall),
    ("img_spiller", draw_player),
    ("img_fiende", draw_enemy),
    ("img_ball", draw_ball),
    ("img_visk", draw_eraser),
    # The same drawings at the small sizes of the program and file-type icons, where an
    # enlarged 32 x 32 picture would not fit.
    ("img_spiller_16", lambda: draw_player(16)),
    ("img_spiller_24", lambda: draw_player(24)),
    ("img_visk_16", lambda: draw_eraser(16)),
    ("img_visk_24", lambda: draw_eraser(24)),
    ("img_vegg_16", lambda: draw_wall(16)),
    ("img_vegg_24", lambda: draw_wall(24)),
]

# One printable character per colour; '"' and '\\' are left out so the rows stay plain C strings.
SYMBOLS = " .#+@$%&*=-;:>,<1234567890abcdefghijklmnopqrstuvwxyz"


def to_xpm(name, grid):
    colours = []
    for row in grid:
        for colour in row:
            if colour not in colours:
                colours.append(colour)
    symbol = {colour: SYMBOLS[i] for i, colour in enumerate(colours)}
    lines = ["/* XPM */", "static const char* const %s_xpm[] = {" % name]
    lines.append('"%d %d %d 1",' % (len(grid[0]), len(grid), len(colours)))
    for colour in colours:
        lines.append('"%s c #%02X%02X%02X",' % ((symbol[colour],) + colour))
    rows = ['"%s"' % "".join(symbol[c] for c in row) for row in grid]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    # The pictures go beside this script, or into the folder given (to compare them).
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw in PICTURES:
        with open(os.path.join(folder, name + ".xpm"), "w") as out:
            out.write(to_xpm(name, draw()))


if __name__ == "__main__":
    main()
